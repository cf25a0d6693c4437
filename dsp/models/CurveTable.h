#pragma once

#include "dsp/models/Line.h"
#include "dsp/models/Pair.h"
#include "dsp/models/Quad.h"

#include <array>
#include <type_traits>

namespace Quarnel {

// A curve's knots are evenly spaced over `range`, starting at `from`.
struct PlainAxis {
    double from;
    float range;

    Pair Distance(Pair x) const { return x - from; }
    static Pair Signed(Pair value, Pair) { return value; }
};

// The knots start at zero, and f(-x) = -f(x).
struct OddAxis {
    float range;

    static Pair Distance(Pair x) { return Abs(x); }
    static Pair Signed(Pair value, Pair x) { return TimesSignOf(value, x); }
};

// A curve as cubic segments in single precision. Each is c0 + c1 t + c2 t^2 + c3 t^3, for t from 0 at its own knot to
// 1 at the next.
template <class Axis, int Count>
struct CurveTable {
    Axis axis;
    double scale; // segments per volt
    alignas(Quad) float segments[Count][4];
};

// Beyond its knots, a curve either goes on along its end segments or holds the values of its end knots.
enum class Ends { Extending, Holding };

// Where an argument falls on a curve: the segment of each lane, and how far along it.
struct CurvePosition {
    int left, right;
    Pair knot; // the same two numbers
    Quad t;    // left, right, left, right

    template <class Axis, int Count>
    CurvePosition(const CurveTable<Axis, Count>& curve, Pair x, Ends ends) {
        const Pair position = curve.axis.Distance(x) * curve.scale;
        const Pair capped = Min(position, Count - 1); // This also catches NaN.
        const Pair held = std::is_same_v<Axis, OddAxis> ? capped : Max(capped, 0);
        const WholePair segment(held);
        knot = segment.Widened();
        const Quad fraction((ends == Ends::Holding ? held : position) - knot);
        left = segment.Left();
        right = segment.Right();
        t = LowHalves(fraction, fraction);
    }

    // The coefficients c0 to c3, with those of the first curve in the low lanes and of the second in the high lanes.
    template <class Table>
    std::array<Quad, 4> Coefficients(const Table& first, const Table& second) const {
        return Transpose(Quad::Load(first.segments[left]), Quad::Load(first.segments[right]),
                         Quad::Load(second.segments[left]), Quad::Load(second.segments[right]));
    }

    Quad Value(const std::array<Quad, 4>& c) const {
        const Quad tt = t * t;
        return (c[0] + c[2] * tt) + (c[1] * t + c[3] * t * tt);
    }

    Quad Derivative(const std::array<Quad, 4>& c) const { return 2 * t * c[2] + (c[1] + 3 * t * c[3] * t); }
};

template <class Table>
inline Pair CurveLookup(const Table& curve, Pair x, Ends ends) {
    const CurvePosition position(curve, x, ends);
    return curve.axis.Signed(position.Value(position.Coefficients(curve, curve)).Low(), x);
}

// A curve at one argument, with the slope to linearise it by.
struct CurvePoint {
    Pair x, value, slope;

    Line Tangent() const { return Line::Through(x, value, slope); }
};

// The value and the derivative, with extending ends.
template <class Table>
inline CurvePoint CurveLookupWithSlope(const Table& curve, Pair x) {
    const CurvePosition position(curve, x, Ends::Extending);
    const auto cubic = position.Coefficients(curve, curve);
    return {x, curve.axis.Signed(position.Value(cubic).Low(), x), position.Derivative(cubic).Low() * curve.scale};
}

// The value, and the slope that the companion curve on the same knots gives, with extending ends.
template <class Table>
inline CurvePoint CurveLookupWithSlope(const Table& curve, const Table& slopeCurve, Pair x) {
    const CurvePosition position(curve, x, Ends::Extending);
    const Quad both = position.Value(position.Coefficients(curve, slopeCurve));
    return {x, curve.axis.Signed(both.Low(), x), both.High()};
}

} // namespace Quarnel
