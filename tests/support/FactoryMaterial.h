#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <span>
#include <string>
#include <string_view>

// What the factory bank is played, and the measures that hold it to its limits.
namespace Quarnel::Test::Bank {

using Buffer = juce::AudioBuffer<float>;

constexpr int Rate = 48000;
// The level of every recording as it is played, in dBFS RMS.
constexpr double InputDb = -18;
constexpr int PlaySeconds = 8;

// A recording of the package sonic-pi-samples, played again and again.
struct Material {
    const char* presets; // how their names begin
    const char* recording;
    double seconds;
};

// The recording that suits a preset, by its name.
const Material& MaterialOf(std::string_view preset);

// The recording over and over for this long, in two channels, at InputDb.
Buffer Play(const Material& material, int seconds);

// Eighth notes unless told otherwise, now hard and now soft. Each is let go after four fifths of its time.
juce::MidiBuffer Arpeggio(int seconds, double noteSeconds = 0.25);

// The factory presets' names begin with their category, then " - ".
struct Category {
    std::string name;
    int numPresets;
};

std::span<const Category> Categories();

// Both channels together, in dBFS.
double RmsDb(const Buffer& audio);

// The greater magnitude of the two channels, in dBFS.
double PeakDb(const Buffer& audio);

// The level in dBFS of what lies below 10 Hz, in the louder channel: a DC offset, or a sweep too slow to hear.
double InfrasonicDb(const Buffer& audio, int start, int count);

} // namespace Quarnel::Test::Bank
