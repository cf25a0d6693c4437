#pragma once

#include <array>

namespace Quarnel {

// The timing and the curves of four steps of LFO 2, on a phase from 0 to 1. Swing divides the group into two pairs of
// steps, and asymmetry divides each pair.
class StepGroup {
public:
    static constexpr int Steps = 4;

    // One step, which glides along (e^(bend x) - 1) * scale while x = (phase - start) * speed goes from 0 to 1.
    struct Segment {
        double start = 0, end = 0;
        double speed = 0;
        double bend = 0, scale = 0;
    };

    StepGroup() = default;
    // The shapes are in percent. No step is made shorter than the phase increment of one sample.
    StepGroup(double asym, double swing, double curve, double increment);

    // The segment of a step of the pattern.
    const Segment& operator[](int step) const { return segments[step % Steps]; }

    // The last segment that has begun at this phase.
    int SegmentAt(double phase) const;

private:
    std::array<Segment, Steps> segments;
};

} // namespace Quarnel
