#pragma once

#include "dsp/models/Line.h"
#include "dsp/models/Pair.h"

namespace Quarnel {

// A line whose division is put off: y = numerator(x) / denominator. Substituting one node into the next in this form
// leaves a single division on the way round a feedback loop.
struct Quotient {
    Line numerator;
    Pair denominator;

    // The reciprocal need not wait for x.
    Pair operator()(Pair x) const { return (1 / denominator * numerator)(x); }

    // This followed by another, as a function of the same x.
    Quotient Into(Line next) const { return {next.slope * numerator + next.offset * denominator, denominator}; }

    Quotient Into(Quotient next) const { return {Into(next.numerator).numerator, denominator * next.denominator}; }

    // The x at which y = x.
    Pair FixedPoint() const { return numerator.offset / (denominator - numerator.slope); }

    friend Quotient operator-(Quotient a, Line b) { return {a.numerator - a.denominator * b, a.denominator}; }
    friend Quotient operator-(Line a, Quotient b) { return {b.denominator * a - b.numerator, b.denominator}; }

    friend Quotient operator-(Quotient a, Quotient b) {
        return {b.denominator * a.numerator - a.denominator * b.numerator, a.denominator * b.denominator};
    }
};

// Kirchhoff's current law at a node: its voltage v in terms of x, where drawn(v) = fed(x).
inline Quotient Balance(Line drawn, Line fed) {
    return {fed - drawn.offset, drawn.slope};
}

inline Quotient Balance(Line drawn, Quotient fed) {
    return {fed.numerator - drawn.offset * fed.denominator, drawn.slope * fed.denominator};
}

} // namespace Quarnel
