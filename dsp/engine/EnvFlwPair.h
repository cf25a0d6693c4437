#pragma once

#include "dsp/engine/EnvFlwAHR.h"
#include "dsp/engine/OnsetDetector.h"
#include "dsp/models/EnvFlwAHR_Model.h"
#include "dsp/models/Pair.h"

#include <array>

namespace Quarnel {

// Both envelope followers, run together as the two lanes of a pair: Env 1 on the left, Env 2 on the right.
// A block takes UpdateCoefs, Detect and Process, in this order. For the audio thread only.
class EnvFlwPair {
public:
    EnvFlwAHR& operator[](int index) { return followers[index]; }
    const EnvFlwAHR& operator[](int index) const { return followers[index]; }

    // A new rate resets.
    void SetSampleRate(double rate);
    void Reset();
    void UpdateCoefs();

    // Turns the two stereo inputs into each follower's drive, and returns the peak of the drives.
    // A sample that is not finite counts as silence.
    Pair Detect(const Pair* main, const Pair* side, Pair* drive, int count);

    // Whether Detect has a memory of the inputs to keep up.
    bool DetectsOnsets() const {
        const auto detects = [](const EnvFlwAHR& f) { return f.HearsAudio() && f.working.mode != EnvMode::Gate; };
        return detects(followers[0]) || detects(followers[1]);
    }

    // Replaces the drives by the envelopes, from 0 to 1.
    void Process(Pair* buffer, int count);

    // Forgets the levels of the last notes, onsets and triggers whose gates have closed.
    void ClearLevels();

private:
    // One value from each follower.
    template <class Get>
    Pair Both(Get get) const {
        return Pair(get(followers[0]), get(followers[1]));
    }

    void TakeOnsets(PairMask onset, Pair* previousDrive);

    std::array<EnvFlwAHR, 2> followers;
    OnsetDetector onsets;
    EnvFlwAHR_Model model;
    double sampleRate = 0;
};

} // namespace Quarnel
