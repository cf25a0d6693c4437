#include "dsp/engine/LfoRhythmic2.h"

#include "dsp/engine/Lcg.h"
#include "dsp/models/Quad.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quarnel {
namespace {

constexpr double MaxIncrement = 0.5; // groups a sample
constexpr double MaxSyncRateHz = 32;
constexpr float EnvelopeThreshold = 0.5f;

// More than both channels can pass in one sample at the highest rate.
constexpr int MaxCrossingsPerSample = 32;

// Both channels of the output curve at one moment.
struct StereoPoint {
    Pair value, slope;

    StereoPoint(const std::array<StepCursor, 2>& cursors, double moment, const StepGroup& group) {
        const auto left = cursors[LfoLeft].PointAt(moment, group), right = cursors[LfoRight].PointAt(moment, group);
        value = {left.value, right.value};
        slope = {left.slope, right.slope};
    }
};

} // namespace

void LfoRhythmic2::SelectPattern(int index) {
    pattern = std::clamp(index, 0, LfoRhythmic2Steps::PatternCount - 1);
}

void LfoRhythmic2::SetStep(double step) {
    if (params.source == Lfo2Source::Beat2 || params.source == Lfo2Source::Beat3)
        requestedStep = step;
}

LfoRhythmic2::Plan LfoRhythmic2::GetPlan() const {
    return {params.source, RatioOf(params.pitchOffset) * (common.mult * common.rateHz), CountSteps()};
}

void LfoRhythmic2::SetMaxBlockSize(int n) {
    if (n == output.GetMaxBlockSize())
        return;
    output.SetMaxBlockSize(n);
    Reset();
}

void LfoRhythmic2::Reset() {
    output.Clear();
    trigger = envelopeTrigger = {};
    displayPositions = {};
    refreshRequested = true;
    valuesStale = true;
    for (StepCursor& cursor : cursors)
        cursor.finished = false;
    DrawFactors(LfoLeft);
    factors[LfoRight] = factors[LfoLeft];
}

void LfoRhythmic2::Process(Pair& min, Pair& max, Pair offset, int count) {
    const StepGroup oldGroup = group;
    const std::array oldCursors = cursors;
    output.BeginBlock(count);

    const bool reshaped = TakeSettings();
    const std::optional<double> restartStep = TakeRestart();
    Steer(count);
    // Otherwise a step takes its values when it begins, so that an edit never jumps the output mid-step.
    if (std::exchange(valuesStale, false))
        for (const int c : {LfoLeft, LfoRight})
            LoadValues(c);
    if (restartStep || reshaped)
        Place(restartStep, oldGroup, oldCursors);

    for (int done = 0; done < count;) {
        done = RunSteps(min, max, offset, done, count);
        CrossEdges(done);
    }
    Publish();
}

// Tells whether the edges of the steps may have moved.
bool LfoRhythmic2::TakeSettings() {
    const int count = CountSteps();
    const bool reshaped = params.asym != last.asym || params.curve != last.curve || params.swing != last.swing ||
                          params.once != last.once || count != stepCount;
    last = params;
    stepCount = count;
    rateHz = ratioOf(params.pitchOffset) * (common.mult * common.rateHz);
    for (StepCursor& cursor : cursors)
        cursor.finished &= params.once;

    if (refreshRequested.Exchange(false))
        for (const int c : {LfoLeft, LfoRight})
            vis.travel[c].StartAt(displayPositions[c]);
    vis.asym = params.asym;
    vis.curve = params.curve;
    vis.swing = params.swing;
    vis.rand = params.rand;
    vis.phase = params.phase;
    vis.spread = params.spread;
    return reshaped;
}

// The step to start from, if anything asks for a restart.
std::optional<double> LfoRhythmic2::TakeRestart() {
    // The phase has a small say, so that a restart comes more readily near the ends of a group.
    const double envelope = params.source == Lfo2Source::Env1   ? envelopes[0]
                            : params.source == Lfo2Source::Env2 ? envelopes[1]
                                                                : 0;
    const auto detector = static_cast<float>(envelope * 0.8 + std::abs(2 * cursors[Leading()].phase - 1) * 0.2);

    const bool byEnvelope = envelopeTrigger.Crosses(EnvelopeThreshold, detector);
    const bool byHand = trigger.Crosses(TriggerThreshold, common.trigger);
    const bool byRequest = std::exchange(triggerPending, false);
    const double beatStep = std::exchange(requestedStep, NoStep);
    const bool byBeat = beatStep >= 0 && rateHz < MaxSyncRateHz;
    if (!(byEnvelope || byHand || byRequest || byBeat))
        return std::nullopt;

    const double step = byBeat ? std::fmod(beatStep, stepCount) : 0;
    for (const int c : {LfoLeft, LfoRight}) {
        cursors[c].finished &= step != 0;
        // The restart itself takes the channel to its lead, so there is nothing left to glide.
        deviations[c] = Lead(c);
    }
    return step;
}

// Sets the increments that bring each channel to its lead by the end of the block, so that a change of phase or spread
// glides, and lays out the steps for them.
void LfoRhythmic2::Steer(int count) {
    const double nominal = 0.5 * rateHz / sampleRate;
    double fastest = 0;
    for (const int c : {LfoLeft, LfoRight}) {
        const double correction = (static_cast<double>(Lead(c)) - deviations[c]) / count;
        const double increment = LimitIncrement(nominal + correction, MaxIncrement);
        deviations[c] += static_cast<float>((increment - LimitIncrement(nominal, MaxIncrement)) * count);
        fastest = std::max(fastest, std::abs(increment));
        cursors[c].increment = cursors[c].finished ? 0 : increment;

        vis.travel[c].Add(increment * count);
        displayPositions[c] = cursors[c].Position();
    }
    group = layOut(params.asym, params.swing, params.curve, fastest);
}

// Finds each channel's step anew, after a restart or under a new layout, and smooths the jump that this makes.
void LfoRhythmic2::Place(std::optional<double> restartStep, const StepGroup& oldGroup,
                         const std::array<StepCursor, 2>& old) {
    constexpr double StepLength = 1.0 / StepGroup::Steps;
    for (const int c : {LfoLeft, LfoRight}) {
        if (cursors[c].finished)
            continue;
        double position = cursors[c].Position();
        if (restartStep) {
            displayPositions[c] = *restartStep * StepLength;
            vis.travel[c].advance = 0;
            position = WrapPosition(*restartStep * StepLength + Lead(c), stepCount * StepLength);
        }
        cursors[c].MoveTo(position, group);
    }

    const auto moved = [&](int c) { return cursors[c].step != old[c].step; };
    if (!restartStep && !moved(LfoLeft) && !moved(LfoRight))
        return;
    if (restartStep && moved(Leading()) && cursors[Leading()].step == 0)
        DrawFactors(Leading());
    if (IsMono())
        factors[Lagging()] = factors[Leading()];
    for (const int c : {LfoLeft, LfoRight})
        LoadValues(c);

    const StereoPoint before(old, 1, oldGroup), after(cursors, 1, group);
    output.AddEdge(0, 1, after.value - before.value, after.slope - before.slope);
}

// Adds samples until a channel leaves its step or the block ends, and returns the index of the next sample.
// Along a step the exponential grows by the same ratio from sample to sample.
int LfoRhythmic2::RunSteps(Pair& min, Pair& max, Pair offset, int from, int count) {
    using Segment = StepGroup::Segment;
    const StepCursor &left = cursors[LfoLeft], &right = cursors[LfoRight];
    const auto both = [&](double Segment::*field) { return Pair(group[left.step].*field, group[right.step].*field); };

    const Pair start = both(&Segment::start), speed = both(&Segment::speed), bend = both(&Segment::bend);
    const Pair end(left.End(group, stepCount), right.End(group, stepCount));
    const Pair increment(left.increment, right.increment);
    const Pair base(left.from, right.from), height = (Pair(left.to, right.to) - base) * both(&Segment::scale);
    const Pair bendPerSample = bend * speed * increment;
    const Pair ratio(growthRatios[LfoLeft](bendPerSample.Left()), growthRatios[LfoRight](bendPerSample.Right()));
    const auto inside = [&](Pair phase) { return ((phase >= start) & (phase < end)).All(); };

    Pair phase(left.phase, right.phase);
    const Pair bent = bend * Clamp((phase - start) * speed, 0, 1);
    Pair growth(Exp(bent.Left()), Exp(bent.Right()));
    Pair lowest = min, highest = max;
    Pair* const samples = output.GetInput();
    const int stop = inside(phase) ? count : from + 1;
    int i = from;
    do {
        const Pair sample = Quad(base + height * (growth - 1)).Low() + offset;
        samples[i] += sample;
        lowest = Min(lowest, sample);
        highest = Max(highest, sample);
        growth *= ratio;
        phase += increment;
    } while (++i < stop && inside(phase));

    cursors[LfoLeft].phase = phase.Left();
    cursors[LfoRight].phase = phase.Right();
    min = lowest;
    max = highest;
    return i;
}

// Takes the channels over the edges that they have passed on the way to the next sample, the earliest first.
void LfoRhythmic2::CrossEdges(int nextSample) {
    for (int crossing = 0; crossing < MaxCrossingsPerSample; ++crossing) {
        const std::optional leading = cursors[Leading()].Crossing(group, stepCount);
        const std::optional lagging = cursors[Lagging()].Crossing(group, stepCount);
        if (!leading && !lagging)
            return;
        const bool leadingFirst = leading && (!lagging || *leading <= *lagging);
        const double moment = leadingFirst ? *leading : *lagging;

        const StereoPoint before(cursors, moment, group);
        Cross(leadingFirst ? Leading() : Lagging(), moment);
        const StereoPoint after(cursors, moment, group);
        output.AddEdge(nextSample, 1 - moment, after.value - before.value, after.slope - before.slope);
    }
}

void LfoRhythmic2::Cross(int c, double moment) {
    StepCursor& cursor = cursors[c];
    if (cursor.increment < 0)
        cursor.Backward(moment, group, stepCount);
    else if (cursor.Forward(moment, stepCount) && params.once)
        cursor = {.finished = true};

    if (cursor.step == 0) {
        if (c == Leading())
            DrawFactors(c);
        else
            factors[c] = factors[Leading()];
    }
    LoadValues(c);

    if (IsMono()) {
        StepCursor& lagging = cursors[Lagging()];
        const double increment = lagging.increment;
        lagging = cursors[Leading()];
        lagging.increment = lagging.finished ? 0 : increment;
        factors[Lagging()] = factors[Leading()];
    }
}

void LfoRhythmic2::LoadValues(int c) {
    cursors[c].Load(GetPatternValues(), factors[c], stepCount, params.rand);
}

void LfoRhythmic2::DrawFactors(int c) {
    for (float& factor : factors[c]) {
        randomState = FactorGenerator.Step(randomState);
        factor = Lcg::Fraction(randomState);
    }
}

// What the editor draws from, as it stands at the end of the block.
void LfoRhythmic2::Publish() {
    vis.stepCount = stepCount;
    for (const int c : {LfoLeft, LfoRight})
        std::ranges::copy(factors[c], vis.random[c].begin());
}

} // namespace Quarnel
