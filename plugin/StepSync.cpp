#include "plugin/StepSync.h"

#include "params/Warps.h"

#include <cmath>
#include <optional>

namespace Quarnel {
namespace {

constexpr int StepsPerGroup = 4;

// Only a tempo close to nothing puts an edge this far ahead.
constexpr double FarthestEdge = 1 << 24;

// The whole part of a position on a grid. Before the first beat it is the whole below, so that the fraction still lies
// from 0 to 1.
double Whole(double x) {
    return x < 0 ? std::floor(x) : std::trunc(static_cast<float>(x));
}

// Where the transport's stretch starts and ends within the cycles of a grid, each from 0 to 1.
struct Phases {
    Phases(const Transport& transport, double cyclesPerBeat)
        : from(Fraction(cyclesPerBeat * transport.GetFrom())), to(Fraction(cyclesPerBeat * transport.GetTo())) {}

    static double Fraction(double x) { return x - Whole(x); }

    bool CrossBoundary() const { return from >= 0.5 && to < 0.5; }

    // How much of the stretch lies before the boundary.
    double ShareBefore() const { return (1 - from) / (1 - from + to); }

    double from, to;
};

// The grid nearest below the LFO's rate: powers of two for "Beat 2", and 4/3 of them for "Beat 3".
double StepsPerBeat(const LfoRhythmic2::Plan& lfo, double bpm) {
    const bool threes = lfo.source == Lfo2Source::Beat3;
    const auto octaves = static_cast<float>(WarpBpm::SnapOctaves(lfo.rateHz * 120 / bpm));
    const float power = std::exp2(std::floor(octaves - (threes ? 0.415f : 0)));
    return (threes ? 4.0 / 3 : 1) * power;
}

// The place in the pattern, in steps, at a point of the grid.
double PatternStep(double gridSteps, int stepCount) {
    return gridSteps - std::floor(gridSteps / stepCount) * stepCount;
}

} // namespace

void StepSync::StartBlock(const Transport& transport, LfoRhythmic2& lfo, const Oversampler& oversampler) {
    const LfoRhythmic2::Plan plan = lfo.GetPlan();
    if (plan.source != Lfo2Source::Beat2 && plan.source != Lfo2Source::Beat3)
        return;

    // The audio reaches the engine late by the way up. The LFO's own lag, counted in engine samples, shrinks as the
    // factor grows, and is made up to what it is without oversampling.
    constexpr int LfoLag = LfoRhythmic2::OutputDelay;
    const int delay = oversampler.GetUpLatency() + LfoLag - (LfoLag >> oversampler.GetExponent());
    const double samplesPerBeat = oversampler.GetSampleRate() * 60 / transport.GetBpm();
    const double stepsPerBeat = StepsPerBeat(plan, transport.GetBpm());

    // After a start or a jump the LFO goes at once to where the grid stood that delay ago, and no older edge holds.
    if (transport.HasJumped()) {
        stepEdge = NoEdge;
        lfo.SetStep(PatternStep(stepsPerBeat * (transport.GetFrom() - delay / samplesPerBeat), plan.stepCount));
    }

    const std::optional<double> beatsBefore = (transport.GetTo() - transport.GetFrom()) * stepsPerBeat < 0.5
                                                  ? FindEdgeInShortStretch(transport, stepsPerBeat, plan.stepCount)
                                                  : FindFirstEdge(transport, stepsPerBeat, plan.stepCount);
    if (!beatsBefore)
        return;
    const double edge = *beatsBefore * samplesPerBeat + delay;
    stepEdge = edge >= FarthestEdge ? NoEdge : edge > 0 ? static_cast<int>(static_cast<float>(edge)) : 0;
}

// A stretch shorter than half a step crosses at most one step's start, which the phases of the grid tell.
std::optional<double> StepSync::FindEdgeInShortStretch(const Transport& transport, double stepsPerBeat, int stepCount) {
    const Phases pattern(transport, stepsPerBeat / stepCount), step(transport, stepsPerBeat);
    if (!pattern.CrossBoundary() && !step.CrossBoundary())
        return std::nullopt;
    const bool patternStarts = pattern.CrossBoundary();
    stepCounter = patternStarts ? 0 : static_cast<int>(PatternStep(Whole(stepsPerBeat * transport.GetTo()), stepCount));
    if (stepCounter % StepsPerGroup != 0)
        return std::nullopt;
    return (transport.GetTo() - transport.GetFrom()) * (patternStarts ? pattern : step).ShareBefore();
}

// A longer one may hold several steps: the first start of a group after its beginning is the edge, if it lies within.
std::optional<double> StepSync::FindFirstEdge(const Transport& transport, double stepsPerBeat, int stepCount) {
    const double from = stepsPerBeat * transport.GetFrom(), patternStart = std::floor(from / stepCount) * stepCount;
    const double groupEnd = (std::floor((from - patternStart) / StepsPerGroup) + 1) * StepsPerGroup;
    const bool patternStarts = !(groupEnd > 0 && groupEnd < stepCount); // also where rounding has failed
    const double boundary = patternStart + (patternStarts ? stepCount : groupEnd);
    if (!(boundary <= stepsPerBeat * transport.GetTo()))
        return std::nullopt;
    stepCounter = patternStarts ? 0 : static_cast<int>(groupEnd);
    return (boundary - from) / stepsPerBeat;
}

void StepSync::EndBlock(int numSamples) {
    if (stepEdge != NoEdge)
        stepEdge -= numSamples;
}

int StepSync::TakeStep() {
    stepEdge = NoEdge;
    return stepCounter;
}

} // namespace Quarnel
