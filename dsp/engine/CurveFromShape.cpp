/*
 * Maps a shape from 0 to 1 onto a signed bend that is 0 in the middle.
 */
#include "dsp/engine/CurveFromShape.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

constexpr double MaxBend = 256;

double Bend(double shape) {
    constexpr double Tiny = 1e-128;
    // Shapes 0.25 and 0.75 give -6 and 6. Tiny prevents a division by zero at the ends, which
    // clamp to -256 and 256.
    const double bend = shape <= 0.5 ? 6 - 3 / std::max(Tiny, shape) : -6 - 3 / std::min(-Tiny, shape - 1);
    return std::clamp(bend, -MaxBend, MaxBend);
}

} // namespace

double CurveFromShape(double shape) {
    return Bend(std::abs(static_cast<float>(shape - 0.5)) < 1e-6f ? 0.5000010132789612 : shape);
}

double CurveFromShapeClamped(double shape, double limit) {
    // A limit of 0.2 gives a bound of 0.25. The cap of 0.9999 keeps the bound above 0, and without
    // a positive limit the full range applies.
    const double bound = limit > 0 ? 1 / std::min(0.9999, 4 * limit) - 1 : MaxBend;
    return std::clamp(Bend(shape), -bound, bound);
}

} // namespace Quarnel
