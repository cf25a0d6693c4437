#pragma once

#include "dsp/models/Cascade.h"

// The four stages of "JPR HD" and "SHR HD". Each is an OTA that drives a 240 pF capacitor, and a follower behind it.
namespace Quarnel {

// The stages in their feedback loop.
struct OtaCascadeNodes : StageValues {
    Pair in, coupled;      // before and behind the input coupling
    Pair sensed, feedback; // the input and the output of the amplifier in the feedback path
    TapVoltages taps;
};

// What the low-pass and the high-pass stages have in common.
class OtaStages {
public:
    static constexpr double Rail = 15;
    static constexpr double InputScale = DividedInputScale(68e3, 560);

    // The trim is a factor on the OTAs' bias that makes up for the followers' loss.
    void SetConstants(double rate, double biasTrim, Pair gainOfFollowers) {
        biasScale = biasTrim / InputScale * (2 * Farads * rate);
        followerGain = gainOfFollowers;
    }

    // The gain of a follower at its operating point.
    static Pair ComputeBias() {
        return CurveLookup(RailSlopeCurve, -CurveLookup(RailCurve, 0, Ends::Extending), Ends::Extending);
    }

    Transconductor OtaFor(Pair warpedCutoff) const { return {warpedCutoff * biasScale, InputScale}; }

protected:
    static constexpr double Farads = 240e-12;

    // The line through the estimate, with the value and the slope that the curves have at `readAt`.
    Line FollowerAt(Pair estimate, Pair readAt) const {
        const CurvePoint point = CurveLookupWithSlope(RailCurve, readAt);
        return followerGain * Line::Through(estimate, point.value, point.slope);
    }

    PerStage<Capacitor> capacitors{{{Farads}, {Farads}, {Farads}, {Farads}}};

private:
    Pair biasScale{}, followerGain{};
};

// Inverting lossy integrators: each capacitor goes to ground, and each OTA sees minus the sum of its stage's input and
// output.
class LowPassOtaStages : public OtaStages {
public:
    static constexpr bool IsLowPass = true;

    void VisitCapacitors(auto visit, const StageValues& values) {
        for (int k = 0; k < StageCount; ++k)
            visit(capacitors[k], values.c[k]);
    }

    LinearCascade LineariseAt(const StageValues& estimate, const Transconductor& ota) const {
        const auto drawn = ChordsAt(ota, ForEachStage([&](int k) { return estimate.InputOf(k) + estimate.y[k]; }));
        const auto follower = ForEachStage([&](int k) { return FollowerAt(estimate.c[k], estimate.c[k]); });

        // conductance * c + history + drawn(input + follower(c)) = 0
        const auto node = ForEachStage([&](int k) {
            const Line load = drawn[k](follower[k]);
            const Pair resistance = -1 / (capacitors[k].conductance + load.slope);
            return resistance * Line{drawn[k].slope, load.offset + capacitors[k].history};
        });
        return {node, follower, Rail};
    }

    // How hard the first OTA and a follower are driven.
    static Pair Drive(const StageValues& values, Pair feedbackDrive) {
        return Hardest(feedbackDrive, InputScale * (values.input + values.y[0]), values.y[0] * (1 / Rail));
    }
};

// Each capacitor is in series with the signal, and each OTA sees minus its stage's output, which makes it a resistor
// to ground. A step on the input can lift a node beyond the rails, where switches pull it back.
class HighPassOtaStages : public OtaStages {
public:
    static constexpr bool IsLowPass = false;

    void SetConstants(double rate, double biasTrim, Pair gainOfFollowers) {
        OtaStages::SetConstants(rate, biasTrim, gainOfFollowers);
        switches = {Rail, 2 * Farads * rate * PrewarpBandEdge(rate)};
    }

    void VisitCapacitors(auto visit, const StageValues& values) {
        for (int k = 0; k < StageCount; ++k)
            visit(capacitors[k], values.c[k] - values.InputOf(k));
    }

    LinearCascade LineariseAt(const StageValues& estimate, const Transconductor& ota) const {
        return LineariseAt(estimate, ota, estimate.c);
    }

    // With the followers' curves read at other voltages than those of the nodes.
    LinearCascade LineariseAt(const StageValues& estimate, const Transconductor& ota,
                              const PerStage<Pair>& followerInputs) const {
        const auto drawn = ChordsAt(ota, estimate.y);
        const auto follower = ForEachStage([&](int k) { return FollowerAt(estimate.c[k], followerInputs[k]); });
        const auto node = ForEachStage(
            [&](int k) { return NodeBehind(capacitors[k], drawn[k](follower[k]) + switches.LoadAt(estimate.c[k])); });
        return {node, follower, 2 * Rail};
    }

    static Pair Drive(const StageValues& values, Pair feedbackDrive) {
        return Hardest(feedbackDrive, InputScale * values.y[0], values.y[3] * (1 / Rail));
    }

private:
    RailSwitches switches;
};

} // namespace Quarnel
