#pragma once

#include "tools/host/Sound.h"
#include "tools/host/VstInstance.h"
#include "tools/host/program/Options.h"

namespace Quarnel::Hosting {

// Plays the sounds and the notes of the command line through an instance, from the start of its transport.
class Playback {
public:
    Playback(VstInstance& instance, const Options& options);

    // The whole input, filtered and moved back by the latency.
    Sound Render();
    // Goes on through the input, round and round, so that the editor has something to show.
    void LoopFor(double seconds);

private:
    void ProcessBlock(int start);

    VstInstance& instance;
    const Sound input;
    const std::optional<Sound> sideChain;
    juce::MidiBuffer notes;
    juce::AudioBuffer<float> block;
    int loopPosition = 0;
};

} // namespace Quarnel::Hosting
