#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quarnel {

// The musical time of the block in hand. It is the host's while the host plays; otherwise it runs on at the last tempo.
// Positions are in quarter notes. It is for the audio thread.
class Transport {
public:
    // The play head may be null.
    void Advance(const juce::AudioPlayHead* playHead, int numSamples, double sampleRate);

    // The next block that the host plays counts as a start.
    void Reset() { playing = false; }

    bool HasJustStarted() const { return justStarted; }
    // The host has started, or has moved its position while playing: this block does not follow on from the last.
    bool HasJumped() const { return jumped; }
    double GetBpm() const { return bpm; }

    // From the end of the last block to the end of this one. After a jump, the stretch is just this block.
    double GetFrom() const { return from; }
    double GetTo() const { return to; }

private:
    double bpm = 120;
    double from = 0, to = 0;
    bool playing = false, justStarted = false, jumped = false;
};

} // namespace Quarnel
