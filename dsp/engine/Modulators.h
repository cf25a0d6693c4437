#pragma once

#include "dsp/engine/DisplayData.h"
#include "dsp/engine/EnvFlwPair.h"
#include "dsp/engine/Extremes.h"
#include "dsp/engine/HistoryRecorder.h"
#include "dsp/engine/LfoRhythmic2.h"
#include "dsp/engine/LfoSin2.h"
#include "dsp/engine/ModMatrix.h"
#include "dsp/engine/ResFiltParams.h"
#include "dsp/engine/WorkBuffers.h"
#include "params/arrays/Relaxed.h"

#include <array>

namespace Quarnel {

// Runs the five modulation sources and lets them scale one another. The editor may read the histories and call
// IsActive.
class Modulators {
public:
    void SetSampleRate(double rate, int maxBlock);
    void SetMaxBlockSize(int n);
    // A history spans four beats.
    void SetBeatLength(double minutes);
    void Reset();

    // Switches the sources on and off.
    void Update(const ResFiltParams& params);

    // A note has taken the voice pool's slot, or the last key has gone up.
    void NoteOn(int velocity, bool legato);
    void NoteOff();

    // Runs the sources over the padded and side-chain inputs in the buffers, and notes their peaks.
    void Process(const ResFiltParams& params, float keyTracking, const WorkBuffers& buffers, int count,
                 LedLevels& peaks);

    // Keeps followers that are switched off aware of onsets, so that they do not fire at once when switched on.
    void Listen(const WorkBuffers& buffers, int count);

    // As of the last Process.
    const SourceSignals& GetSignals() const { return signals; }

    bool IsActive(ModSource source) const { return active[static_cast<int>(source)]; }
    bool IsFollowing() const { return IsActive(ModSource::Env1) || IsActive(ModSource::Env2); }

    LfoSin2 lfo1;
    LfoRhythmic2 lfo2;
    EnvFlwPair followers;
    HistoryRecorder envHistory, fmHistory;

private:
    Pair RunFollowers(const WorkBuffers& buffers, int count);
    Pair RunFm(const ResFiltParams& params, const WorkBuffers& buffers, int count);
    template <class Lfo>
    const Pair* RunLfo(Lfo& lfo, int count, Pair& meterMax, Pair& meterMin) const;
    const Pair* EnvelopeFor(LfoLevel level) const;
    double HistoryInterval() const;

    std::array<Relaxed<bool>, ModSourceCount> active;
    SourceSignals signals{};
    Pair lastEnvelopes{};
    bool followersSilent = false;
    double sampleRate = 0;
    double barSeconds = 2;
};

} // namespace Quarnel
