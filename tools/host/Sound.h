#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quarnel::Hosting {

// Mono or stereo.
struct Sound {
    juce::AudioBuffer<float> samples;
    double sampleRate;
};

// These throw when they fail, and then leave an existing file as it was.
Sound ReadWav(const juce::File& file);
void WriteWav(const Sound& sound, const juce::File& file);
void WriteFile(const juce::MemoryBlock& bytes, const juce::File& file);

// Four bars of drums, bass and chords, with plenty of harmonics to filter.
Sound SynthesiseDemoLoop(double tempo);

} // namespace Quarnel::Hosting
