/*
 * Runs the modulation sources for a sub-block in a fixed order: followers, LFO 1, LFO 2, then FM.
 * The order matters because an LFO can be scaled by a follower, and FM by a follower or by LFO 2,
 * all read through the pointers in signals. Those pointers refer to the callers' work buffers and
 * the LFOs' own outputs, so they hold only until these are written again. Update has to see new
 * switches before Process does, as it resets an LFO that comes on.
 */
#include "dsp/engine/Modulators.h"

#include "dsp/engine/Lanes.h"

#include <algorithm>
#include <functional>

namespace Quarnel {
namespace {

constexpr double BeatsPerBar = 4;
constexpr double MaxHistorySeconds = 16;

} // namespace

void Modulators::SetSampleRate(double rate, int maxBlock) {
    sampleRate = rate;
    followers.SetSampleRate(rate);
    lfo1.SetSampleRate(rate, maxBlock);
    lfo2.SetSampleRate(rate, maxBlock);
}

void Modulators::SetMaxBlockSize(int n) {
    lfo1.SetMaxBlockSize(n);
    lfo2.SetMaxBlockSize(n);
}

void Modulators::SetBeatLength(double minutes) {
    // At 120 beats a minute a beat lasts 1/120 minute, which gives 4 * 60 / 120 = 2 seconds.
    barSeconds = BeatsPerBar * 60 * minutes;
}

void Modulators::Reset() {
    followers.Reset();
    lfo1.Reset();
    lfo2.Reset();
    fmHistory.Clear();
    lastEnvelopes = 0;
    followersSilent = false;
}

void Modulators::Update(const ResFiltParams& params) {
    const auto switchesOn = [&](ModSource source) { return params.IsActive(source) && !IsActive(source); };
    if (switchesOn(ModSource::Lfo1))
        lfo1.Reset();
    if (switchesOn(ModSource::Lfo2))
        lfo2.Reset();
    // Copied last, since the tests above compare the new switches with the previous ones.
    std::ranges::copy(params.sourceActive, active.begin());
}

void Modulators::NoteOn(int velocity, bool legato) {
    followers[0].NoteVelocity(velocity, legato);
    followers[1].NoteVelocity(velocity, legato);
    lfo1.Trigger(legato);
    lfo2.Trigger(legato);
}

void Modulators::NoteOff() {
    followers[0].NoteVelocity(0, false);
    followers[1].NoteVelocity(0, false);
}

void Modulators::Process(const ResFiltParams& params, float keyTracking, const WorkBuffers& buffers, int count,
                         LedLevels& peaks) {
    // A source that does not run below thus reads as silence, not as its previous sub-block.
    signals = {buffers.zeros, buffers.zeros, buffers.zeros, buffers.zeros, buffers.zeros};

    // LFO 2 is restarted by the envelopes as the previous sub-block left them.
    lfo2.SetEnvValues(static_cast<float>(Lanes::Env1(lastEnvelopes)), static_cast<float>(Lanes::Env2(lastEnvelopes)));
    lfo2.SetPitchOffset(params.lfo2KeyTrack ? keyTracking : 0);

    if (IsFollowing())
        peaks[Meter::Envelopes] = RunFollowers(buffers, count);
    // Only the left channel's last sample is kept, so count must be at least 1. With both
    // followers off this reads the zeros.
    lastEnvelopes = {signals.env1[count - 1].Left(), signals.env2[count - 1].Left()};

    if (IsActive(ModSource::Lfo1))
        signals.lfo1 = RunLfo(lfo1, count, peaks[Meter::Lfo1Max], peaks[Meter::Lfo1Min]);
    if (IsActive(ModSource::Lfo2))
        signals.lfo2 = RunLfo(lfo2, count, peaks[Meter::Lfo2Max], peaks[Meter::Lfo2Min]);
    if (IsActive(ModSource::Fm))
        peaks[Meter::Fm] = RunFm(params, buffers, count);
}

void Modulators::Listen(const WorkBuffers& buffers, int count) {
    if (followers.DetectsOnsets())
        followers.Detect(buffers.padded, buffers.side, buffers.env1, count);
}

// Returns the level for the meter.
Pair Modulators::RunFollowers(const WorkBuffers& buffers, int count) {
    // One buffer holds both followers, one in each lane, until they are told apart at the end.
    Pair *const both = buffers.env1, *const env2 = buffers.env2;
    followers.UpdateCoefs();
    const Pair drivePeak = followers.Detect(buffers.padded, buffers.side, both, count);
    // Followers at rest are spared, but their silence still goes into the history and still scales the LFOs.
    if (followersSilent && IsSilent(drivePeak))
        return envHistory.Record(buffers.zeros, count, HistoryInterval());

    followers.Process(both, count);
    // Each lane becomes 1 or 0. With only the first follower on this is (1, 0), which mutes the
    // second, although both are processed together.
    const Pair heard(IsActive(ModSource::Env1), IsActive(ModSource::Env2));
    Pair peak = 0;
    for (int i = 0; i < count; ++i) {
        both[i] *= heard;
        peak = Max(Abs(both[i]), peak);
    }
    // The peak is taken after muting, so a follower that is off cannot keep the pair awake.
    followersSilent = IsSilent(peak);
    if (followersSilent)
        followers.ClearLevels();
    const Pair rowPeak = envHistory.Record(both, count, HistoryInterval());

    for (int i = 0; i < count; ++i) {
        // This has to come first: both is the env1 buffer, and the next line overwrites the second
        // follower's lane.
        env2[i] = Lanes::Env2(both[i]);
        both[i] = Lanes::Env1(both[i]);
    }
    signals.env1 = buffers.env1;
    signals.env2 = buffers.env2;
    return rowPeak * heard;
}

// Null where the LFO runs at its full level, as it does when the follower that it names is off.
const Pair* Modulators::EnvelopeFor(LfoLevel level) const {
    if (level == LfoLevel::Env1 && IsActive(ModSource::Env1))
        return signals.env1;
    if (level == LfoLevel::Env2 && IsActive(ModSource::Env2))
        return signals.env2;
    return nullptr;
}

template <class Lfo>
const Pair* Modulators::RunLfo(Lfo& lfo, int count, Pair& meterMax, Pair& meterMin) const {
    Extremes extremes;
    lfo.Process(extremes.min, extremes.max, lfo.IsUni() ? 0 : -0.5, count);

    Pair* const values = lfo.GetOutput();
    if (const Pair* const envelope = EnvelopeFor(lfo.GetLevel())) {
        // Scaling changes the range that Process reported, so the extremes are gathered afresh
        // from the scaled values.
        Extremes scaled;
        for (int i = 0; i < count; ++i) {
            values[i] *= envelope[i];
            scaled.Include(values[i]);
        }
        extremes = scaled;
    }

    // The offset of -0.5 makes a bipolar LFO run from -0.5 to 0.5, and doubling lets its meter
    // reach -1 and 1.
    const double fullScale = lfo.IsUni() ? 1 : 2;
    meterMax = extremes.max * fullScale;
    meterMin = extremes.min * fullScale;
    return values;
}

// Returns the level for the meter.
Pair Modulators::RunFm(const ResFiltParams& params, const WorkBuffers& buffers, int count) {
    const Pair* const source = params.fmSource == FmSource::InSideChain ? buffers.side : buffers.padded;
    if (params.fmLevel == FmLevel::Full) {
        signals.fm = source;
    } else {
        // LFO 2 comes with its own envelope scaling already applied. If the chosen source is off,
        // its signal is the zeros and FM falls silent, unlike an LFO, which then runs at full
        // level.
        const Pair* const level = params.fmLevel == FmLevel::Env1 ? signals.env1 : signals.lfo2;
        std::transform(source, source + count, level, buffers.fm, std::multiplies());
        signals.fm = buffers.fm;
    }
    return HigherLane(fmHistory.Record(signals.fm, count, HistoryInterval()));
}

// Samples to a row.
double Modulators::HistoryInterval() const {
    // At 10 beats a minute a bar would last 24 seconds, so the limit of 16 applies.
    return std::min(MaxHistorySeconds, barSeconds) * sampleRate / HistoryRows;
}

} // namespace Quarnel
