#pragma once

#include "dsp/models/Line.h"
#include "dsp/models/Pair.h"
#include "dsp/models/Quad.h"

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

// The cubics of a curve's value and of its slope per volt between two knots: c0 + c1 t + c2 t^2 + c3 t^3, for t from 0
// to 1. They are interleaved so that both come out of one evaluation.
struct alignas(32) CurveSegment {
    struct Coefficient {
        float value, slope;
    } c[4];
};

// A curve as cubic segments in single precision, each starting at a knot.
template <class Axis, int Count>
struct CurveTable {
    Axis axis;
    double scale; // segments per volt
    CurveSegment segments[Count];

    // The same curve, whose slope is not its derivative but the value of another on the same knots.
    constexpr CurveTable WithSlope(const CurveTable& slopeCurve) const {
        CurveTable curve = *this;
        for (int i = 0; i < Count; ++i)
            for (int power = 0; power < 4; ++power)
                curve.segments[i].c[power].slope = slopeCurve.segments[i].c[power].value;
        return curve;
    }
};

// Beyond its knots, a curve either goes on along its end segments or holds the values of its end knots.
enum class Ends { Extending, Holding };

// The segments that the two lanes of an argument fall in.
class CurveCubic {
public:
    template <class Axis, int Count>
    CurveCubic(const CurveTable<Axis, Count>& curve, Pair x, Ends ends) {
        const Pair position = curve.axis.Distance(x) * curve.scale;
        const Pair capped = Min(position, Count - 1); // This also catches NaN.
        const Pair held = std::is_same_v<Axis, OddAxis> ? capped : Max(capped, 0);
        const WholePair index(held);
        knot = index.Widened();
        fraction = (ends == Ends::Holding ? held : position) - knot;

        const CurveSegment &left = curve.segments[index.Left()], &right = curve.segments[index.Right()];
        for (int power = 0; power < 4; power += 2) {
            const Quad ofLeft = Quad::Load(&left.c[power].value), ofRight = Quad::Load(&right.c[power].value);
            c[power] = InterleaveLow(ofLeft, ofRight);
            c[power + 1] = InterleaveHigh(ofLeft, ofRight);
        }
    }

    // The value in the low lanes and the slope in the high ones, at a distance from the knot.
    Quad At(Pair distance) const {
        const Quad t = LowHalves(Quad(distance), Quad(distance)), tt = t * t;
        return (c[0] + c[2] * tt) + (c[1] * t + c[3] * t * tt);
    }

    Pair knot, fraction; // the segment's number, and the argument's distance from its start in segments

private:
    Quad c[4];
};

template <class Table>
inline Pair CurveLookup(const Table& curve, Pair x, Ends ends) {
    const CurveCubic cubic(curve, x, ends);
    return curve.axis.Signed(cubic.At(cubic.fraction).Low(), x);
}

// The curve at argument(x), with extending ends. An explicit circuit is one long chain of operations, so the segment is
// fetched while x is still being worked out, by a guess at x. A wrong guess only costs time.
template <int Count>
inline Pair CurveLookupAhead(const CurveTable<PlainAxis, Count>& curve, Line argument, Pair x, Pair guess) {
    const CurveCubic cubic(curve, argument(guess), Ends::Holding);
    const Pair t = (curve.scale * (argument - curve.axis.from) - cubic.knot)(x);
    if (((t >= 0) & (t < 1)).All()) [[likely]]
        return cubic.At(t).Low();
    return CurveLookup(curve, argument(x), Ends::Extending);
}

// A curve at one argument, with the slope to linearise it by.
struct CurvePoint {
    Pair x, value, slope;

    Line Tangent() const { return Line::Through(x, value, slope); }
};

// With extending ends.
template <class Table>
inline CurvePoint CurveLookupWithSlope(const Table& curve, Pair x) {
    const CurveCubic cubic(curve, x, Ends::Extending);
    const Quad both = cubic.At(cubic.fraction);
    return {x, curve.axis.Signed(both.Low(), x), both.High()};
}

} // namespace Quarnel
