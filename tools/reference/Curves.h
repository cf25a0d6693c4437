#pragma once

// The circuits' curve tables, with the axes their equations give them. The cubics are the plug-in's own constant data.

#include "dsp/models/Curves.h"
#include "tools/reference/Frame.h"

namespace Reference::Curves {

inline const Curve Buffer = Curve::Of(Quarnel::BufferCurve, -5.75, 13.15f, false);
inline const Curve BufferSlope = Curve::Of(Quarnel::BufferSlopeCurve, -5.75, 13.15f, false);
inline const Curve OffsetBuffer = Curve::Of(Quarnel::OffsetBufferCurve, -5.25, 17.25f, false);
inline const Curve OffsetBufferSlope = Curve::Of(Quarnel::OffsetBufferSlopeCurve, -5.25, 17.25f, false);
inline const Curve Rail = Curve::Of(Quarnel::RailCurve, -48, 72, false);
inline const Curve RailSlope = Curve::Of(Quarnel::RailSlopeCurve, -48, 72, false);
inline const Curve Feedback = Curve::Of(Quarnel::FeedbackCurve, -3, 6, false);
inline const Curve Clip = Curve::Of(Quarnel::ClipCurve, 0, 8, true);
inline const Curve ClipSlope = Curve::Of(Quarnel::ClipSlopeCurve, 0, 8, true);
inline const Curve Clip15 = Curve::Of(Quarnel::Clip15Curve, 0, 22, true);
inline const Curve Falling = Curve::Of(Quarnel::FallingCurve, 0, 5, false);
inline const Curve Limiter = Curve::Of(Quarnel::LimiterCurve, 0, 0.06f, true);
inline const Curve Knee = Curve::Of(Quarnel::KneeCurve, 0, 1.5f, true);

} // namespace Reference::Curves

namespace Reference {

// What the explicit circuits share: one step a sample, and followers scaled to a slope of 1 where they give 0, which is
// where both integrators rest.
template <class Self>
struct ExplicitCircuitOf : CircuitOf<Self> {
    void SetSampleRate(double rate) override {
        period = 1 / rate;
        followerGain = 1 / Value(Curves::BufferSlope, RestVolts(), Ends::Holding);
    }

    static double RestVolts() { return -Value(Curves::Buffer, 0, Ends::Holding); }
    double Follower(double v) const { return followerGain * Value(Curves::Buffer, v, Ends::Holding); }

    double period = 0, followerGain = 1;
};

} // namespace Reference
