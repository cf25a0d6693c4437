#include "dsp/engine/EnvFlwPair.h"

#include "dsp/engine/Lanes.h"

#include <algorithm>
#include <limits>

namespace Quarnel {
namespace {

// The larger magnitude of the two channels.
double LevelOf(Pair sample) {
    const Pair magnitude = Abs(sample);
    const Pair finite = Where(magnitude < std::numeric_limits<float>::max(), magnitude);
    return std::max(finite.Left(), finite.Right());
}

} // namespace

void EnvFlwPair::SetSampleRate(double rate) {
    if (rate == sampleRate)
        return;
    sampleRate = rate;
    for (EnvFlwAHR& follower : followers)
        follower.SetSampleRate(rate);
    onsets.SetSampleRate(rate);
    model.SetSampleRate(rate);
    Reset();
}

void EnvFlwPair::Reset() {
    onsets.Reset();
    model.Reset();
    for (EnvFlwAHR& follower : followers)
        follower.UpdateCoefs(true);
}

void EnvFlwPair::UpdateCoefs() {
    for (EnvFlwAHR& follower : followers)
        follower.UpdateCoefs(false);
}

Pair EnvFlwPair::Detect(const Pair* main, const Pair* side, Pair* drive, int count) {
    using Follower = const EnvFlwAHR&;
    const auto levelOf = [](Follower f) { return f.level; };
    const auto inputOf = [&](Follower f) { return f.working.source == EnvSource::InSideChain ? side : main; };
    const Pair *const leftInput = inputOf(followers[0]), *const rightInput = inputOf(followers[1]);
    const PairMask hearsAudio = Both([](Follower f) { return f.HearsAudio(); }) > 0;
    const PairMask wantsOnsets = hearsAudio & (Both([](Follower f) { return f.lane.levelDriven; }) > 0);
    const Pair gain = Both([](Follower f) { return f.lane.levelDriven ? 0 : f.sensitivityGain; });

    Pair levels = Both(levelOf), peak{};
    for (int i = 0; i < count; ++i) {
        const Pair heard = Where(hearsAudio, Pair(LevelOf(leftInput[i]), LevelOf(rightInput[i])));
        if (wantsOnsets.Any()) {
            if (const PairMask onset = onsets.Step(heard, wantsOnsets); onset.Any()) {
                TakeOnsets(onset, i > 0 ? &drive[i - 1] : nullptr);
                levels = Both(levelOf);
            }
        }
        drive[i] = levels + heard * gain;
        peak = Max(peak, drive[i]);
    }
    return peak;
}

// An onset sets its follower's level and rewrites the drive before it, which at the start of a block is the one that
// the lane remembers. In Trig mode that drive becomes 0, so that the circuit sees a new attack.
void EnvFlwPair::TakeOnsets(PairMask onset, Pair* previousDrive) {
    const Pair fired = Where(onset, 1), strength = onsets.Strength();
    for (const int k : {0, 1}) {
        const auto own = [k](Pair pair) { return k == 0 ? Lanes::Env1(pair) : Lanes::Env2(pair); };
        if (own(fired) == 0)
            continue;
        EnvFlwAHR& follower = followers[k];
        follower.SetLevelFrom(static_cast<float>(own(strength)));
        const double rewritten = follower.lane.trigMode ? 0 : follower.level;
        if (previousDrive)
            *previousDrive =
                k == 0 ? Pair(rewritten, Lanes::Env2(*previousDrive)) : Pair(Lanes::Env1(*previousDrive), rewritten);
        else
            follower.lane.previousDrive = rewritten;
        // In Lag mode the circuit may never see the drive rise from 0.
        if (!follower.lane.trigMode)
            follower.lane.gate = 1;
    }
}

void EnvFlwPair::Process(Pair* buffer, int count) {
    model.Process(followers[0].lane, followers[1].lane, buffer, buffer, count);
}

// A slow attack may still be below the silence level after its first samples; an open gate keeps its level.
void EnvFlwPair::ClearLevels() {
    for (EnvFlwAHR& follower : followers)
        if (follower.lane.gate == 0)
            follower.level = 0;
}

} // namespace Quarnel
