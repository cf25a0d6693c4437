#include "dsp/engine/StepGroup.h"

#include "dsp/engine/CurveFromShape.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {

StepGroup::StepGroup(double asym, double swing, double curve, double increment) {
    const auto limit = [&](double share) { return std::clamp(share, increment, 1 - increment); };
    // A little more than a half, so that 100 % is sure to reach the limit.
    const double a = limit(0.5 + 0.502 * asym / 100), s = limit(0.5 + 0.502 * swing / 100);
    const std::array shares{a * s, (1 - a) * s, a * (1 - s), (1 - a) * (1 - s)};

    // With no bend at all the curve would be 0 / 0.
    double shape = std::clamp(0.5 + 0.5 * curve / 100, 0.0, 1.0);
    if (std::abs(shape - 0.5) < 1e-6)
        shape = 0.499999;

    double start = 0;
    for (int k = 0; k < Steps; ++k) {
        const double length = limit(shares[k]);
        const double bend = CurveFromShapeClamped(shape, increment / length);
        segments[k] = {start, start + length, 1 / length, bend, 1 / std::expm1(bend)};
        start += length;
    }
    // Rounding must not leave a gap before the next group.
    segments.back().end = 1;
}

int StepGroup::SegmentAt(double phase) const {
    int k = Steps - 1;
    while (k > 0 && segments[k].start > phase)
        --k;
    return k;
}

} // namespace Quarnel
