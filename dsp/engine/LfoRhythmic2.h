#pragma once

#include "dsp/engine/BandLimitedBuffer.h"
#include "dsp/engine/LfoControls.h"
#include "dsp/engine/LfoRhythmic2Steps.h"
#include "dsp/engine/Memo.h"
#include "dsp/engine/StepCursor.h"
#include "dsp/engine/StepGroup.h"
#include "dsp/models/Pair.h"
#include "params/arrays/Relaxed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace Quarnel {

// What restarts LFO 2, apart from its trigger control.
enum class Lfo2Source { Beat2, Beat3, Env1, Env2, Midi, Manual };

// What the editor draws LFO 2 from.
struct LfoRhythmic2ParamsVis {
    Relaxed<float> asym, curve, swing, rand; // percent
    Relaxed<float> phase, spread;            // degrees
    Relaxed<int> stepCount = 1;
    std::array<LfoTravel, 2> travel;              // left, right; in groups of four steps
    std::array<LfoRhythmic2Steps::Row, 2> random; // left, right; each step's factor, 0 to 1

    bool operator==(const LfoRhythmic2ParamsVis&) const = default;
};

// What the setters of LFO 2 write, beside those that both LFOs have.
struct LfoRhythmic2Params {
    float pitchOffset = 0;                          // semitones
    float asym = 0, curve = 0, swing = 0, rand = 0; // percent
    float phase = 0, spread = 0;                    // degrees
    Lfo2Source source = Lfo2Source::Beat2;
    bool once = false;
};

// LFO 2: glides through a pattern of step values, two steps to each cycle of its rate, with band-limited edges.
// It is for the audio thread, except where a comment says otherwise.
class LfoRhythmic2 : public LfoBase<LfoRhythmic2, LfoRhythmic2ParamsVis> {
public:
    // The samples by which the output lags, so that the smoothing of an edge can begin before the edge.
    static constexpr int OutputDelay = BandLimitedBuffer::Delay;

    void SetAsym(float percent) { params.asym = percent; }
    void SetCurve(float percent) { params.curve = percent; }
    void SetSwing(float percent) { params.swing = percent; }
    void SetRand(float percent) { params.rand = percent; }
    void SetPhase(float degrees) { params.phase = degrees; }
    void SetSpread(float degrees) { params.spread = degrees; }
    void SetSource(int source) { params.source = static_cast<Lfo2Source>(source); }
    void SetOnce(bool on) { params.once = on; }
    void SetPitchOffset(float semitones) { params.pitchOffset = semitones; }
    void SetEnvValues(float env1, float env2) { envelopes = {env1, env2}; }
    void SelectPattern(int index);

    // Starts the next block at this place in the pattern, in steps, if the source is one of the beats.
    void SetStep(double step);
    // A new MIDI note.
    void Trigger(bool legato) { triggerPending |= params.source == Lfo2Source::Midi && !legato; }
    // Restarts the pattern at the next block.
    void RequestTrigger() { triggerPending = true; }

    void SetMaxBlockSize(int n);
    // Clears the output and what the trigger controls last gave. The pattern goes on from where it is, until a restart
    // that was asked for comes: an LFO switched on in the block in which the host starts plays from the host's step.
    void Reset();

    // Writes count samples of the pattern (0 to 1) plus the offset to the output, and widens min and max to hold them.
    void Process(Pair& min, Pair& max, Pair offset, int count);

    Pair* GetOutput() { return output.GetData(); }

    // As of the last block, as the rate is, which for this LFO includes key tracking.
    int GetStepCount() const { return stepCount; }

    // What the next block will play, so that the processor can put its steps on the beat.
    struct Plan {
        Lfo2Source source;
        double rateHz;
        int stepCount;
    };
    Plan GetPlan() const;

    // For any thread: the step store, and the values of the pattern that is playing.
    LfoRhythmic2Steps& GetSteps() { return steps; }
    const LfoRhythmic2Steps& GetSteps() const { return steps; }
    LfoRhythmic2Steps::Row& GetPatternValues() { return steps.values[pattern]; }

    // Where a channel belongs, in groups ahead of the reference that both follow, and where a restart puts it.
    static float LeadOf(float phaseDegrees, float spreadDegrees, int c) {
        return static_cast<float>(phaseDegrees / 720.0 - SpreadLag(spreadDegrees / 720.0, c));
    }

private:
    static constexpr double NoStep = -1;

    static double Exp(double x) { return std::exp(x); }
    static double RatioOf(float semitones) { return std::exp2(semitones / 12.0); }
    static StepGroup LayOut(float asym, float swing, float curve, double increment) {
        return {asym, swing, curve, increment};
    }

    // The start of a block.
    bool TakeSettings();
    int CountSteps() const { return std::clamp(steps.counts[pattern].Get(), 1, LfoRhythmic2Steps::MaxSteps); }
    std::optional<double> TakeRestart();
    void Steer(int count);
    void Place(std::optional<double> restartStep, const StepGroup& oldGroup, const std::array<StepCursor, 2>& old);

    // Its samples.
    int RunSteps(Pair& min, Pair& max, Pair offset, int from, int count);
    void CrossEdges(int nextSample);
    void Cross(int c, double moment);

    void LoadValues(int c);
    void DrawFactors(int c);
    void Publish();

    double Spread() const { return params.spread / 720.0; }
    float Lead(int c) const { return LeadOf(params.phase, params.spread, c); }
    int Leading() const { return Spread() >= 0 ? LfoLeft : LfoRight; }
    int Lagging() const { return 1 - Leading(); }
    bool IsMono() const { return std::abs(Spread()) < 0.001; }

    LfoRhythmic2Params params, last;
    LfoRhythmic2Steps steps;
    Relaxed<int> pattern;
    int stepCount = 1;

    std::array<float, 2> envelopes{};
    RisingEdge trigger, envelopeTrigger;
    bool triggerPending = false;
    double requestedStep = NoStep;
    bool valuesStale = true; // the steps hold no values yet

    StepGroup group;
    std::array<StepCursor, 2> cursors;
    std::array<float, 2> deviations{}; // how much of its lead each channel has reached
    std::array<double, 2> displayPositions{};
    std::array<std::array<float, LfoRhythmic2Steps::MaxSteps>, 2> factors{}; // each step's pull, 0 to 1
    std::uint32_t randomState = 0;

    Memo<RatioOf, float> ratioOf;
    Memo<LayOut, float, float, float, double> layOut;
    std::array<Memo<Exp, double>, 2> growthRatios;

    BandLimitedBuffer output;
};

} // namespace Quarnel
