#pragma once

#include "dsp/models/Pair.h"

namespace Quarnel {

// y = slope * x + offset: an element linearised about an estimate, or one node of a circuit in terms of another.
struct Line {
    Pair slope, offset;

    static Line Through(Pair x, Pair y, Pair slope) { return {slope, y - slope * x}; }

    Pair operator()(Pair x) const { return slope * x + offset; }
    Line operator()(Line x) const { return {slope * x.slope, slope * x.offset + offset}; }

    // The x at which y = x, which closes a feedback loop.
    Pair FixedPoint() const { return offset / (1 - slope); }

    friend Line operator+(Line a, Line b) { return {a.slope + b.slope, a.offset + b.offset}; }
    friend Line operator-(Line a, Line b) { return {a.slope - b.slope, a.offset - b.offset}; }
    friend Line operator+(Line a, Pair b) { return {a.slope, a.offset + b}; }
    friend Line operator-(Line a, Pair b) { return {a.slope, a.offset - b}; }
    friend Line operator+(Pair a, Line b) { return b + a; }
    friend Line operator-(Pair a, Line b) { return {-b.slope, a - b.offset}; }
    friend Line operator*(Pair a, Line b) { return {a * b.slope, a * b.offset}; }
    Line operator-() const { return {-slope, -offset}; }
};

} // namespace Quarnel
