#pragma once

#include "dsp/models/CurveTable.h"

#include <optional>

namespace Quarnel {

// The slopes of a curve at its first and last knot, per segment, where they are known.
struct EndSlopes {
    std::optional<double> first{}, last{};
};

// The cubics with the given values and slopes at the knots. The last segment is straight, and so is the first where
// the curve can be left through it, so that an argument far outside the table meets a line and not a cubic.
template <class Axis, int Count>
constexpr CurveTable<Axis, Count> FitHermite(Axis axis, const double (&knots)[Count], const double (&slopes)[Count],
                                             bool straightStart) {
    CurveTable<Axis, Count> curve{axis, Count / axis.range, {}};
    for (int i = 0; i < Count; ++i) {
        double c[5]{knots[i], slopes[i]};
        if (i < Count - 1 && !(i == 0 && straightStart)) {
            const double rise = knots[i + 1] - knots[i];
            c[2] = 3 * rise - 2 * slopes[i] - slopes[i + 1];
            c[3] = slopes[i] + slopes[i + 1] - 2 * rise;
        }
        for (int power = 0; power < 4; ++power)
            curve.segments[i].c[power] = {static_cast<float>(c[power]),
                                          static_cast<float>((power + 1) * c[power + 1] * curve.scale)};
    }
    return curve;
}

// The cubic spline through the knots. An end whose slope is not given has no curvature.
template <class Axis, int Count>
constexpr CurveTable<Axis, Count> FitSpline(Axis axis, EndSlopes ends, const double (&knots)[Count]) {
    // Equal curvature on both sides of knot i means s[i-1] + 4 s[i] + s[i+1] = 3 (y[i+1] - y[i-1]). Elimination leaves
    // each slope in terms of the next, s[i] = slopes[i] - share[i] s[i+1].
    constexpr int Last = Count - 1;
    double slopes[Count]{ends.first.value_or(1.5 * (knots[1] - knots[0]))};
    double share[Count]{ends.first ? 0 : 0.5};
    for (int i = 1; i < Last; ++i) {
        share[i] = 1 / (4 - share[i - 1]);
        slopes[i] = (3 * (knots[i + 1] - knots[i - 1]) - slopes[i - 1]) * share[i];
    }
    slopes[Last] = ends.last.value_or((3 * (knots[Last] - knots[Last - 1]) - slopes[Last - 1]) / (2 - share[Last - 1]));
    for (int i = Last - 1; i >= 0; --i)
        slopes[i] -= share[i] * slopes[i + 1];
    return FitHermite(axis, knots, slopes, ends.first.has_value());
}

// A fit that never overshoots its knots: the slope at each is the harmonic mean of the rises beside it, and zero where
// they disagree. An end whose slope is not given takes the rise next to it.
template <class Axis, int Count>
constexpr CurveTable<Axis, Count> FitMonotone(Axis axis, EndSlopes ends, const double (&knots)[Count]) {
    constexpr int Last = Count - 1;
    double slopes[Count]{ends.first.value_or(knots[1] - knots[0])};
    for (int i = 1; i < Last; ++i) {
        const double before = knots[i] - knots[i - 1], after = knots[i + 1] - knots[i];
        slopes[i] = before * after > 0 ? 2 * before * after / (before + after) : 0;
    }
    slopes[Last] = ends.last.value_or(knots[Last] - knots[Last - 1]);
    return FitHermite(axis, knots, slopes, true);
}

} // namespace Quarnel
