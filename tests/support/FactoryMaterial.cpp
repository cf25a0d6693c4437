/*
 * Supplies sound and notes for playing presets, and measures the level of what comes out. A
 * preset's name picks a row by its prefix, and Play has sox decode that row's recording, repeats
 * it to the wanted length and sets its level with the help of RmsDb. The measuring functions work
 * out a linear level and pass it to Decibels. RmsDb and InfrasonicDb read channels 0 and 1, so a
 * buffer needs both.
 */
#include "tests/support/FactoryMaterial.h"

#include "tests/support/Spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace Quarnel::Test::Bank {

// The first row that fits a preset counts.
// clang-format off
constexpr Material Materials[]{
    {"Basic - AutoWah", "guit_e_fifths",      0.5},
    {"Basic - Stomp",   "guit_em9",           2},
    {"Basic - Tremolo", "guit_em9",           2},
    {"Basic",           "loop_garzul",        8},
    {"Bass",            "bass_thick_c",       0.5},
    {"Drum - AnaKick",  "bd_808",             0.5},
    {"Drum - Claps",    "sn_generic",         0.25},
    {"Drum - Cymbal",   "drum_cymbal_open",   1},
    {"Drum - Hat",      "drum_cymbal_closed", 0.125},
    {"Drum - Kick",     "drum_heavy_kick",    0.25},
    {"Drum - Loop",     "loop_amen",          1.75},
    {"Drum - Snare",    "drum_snare_hard",    0.25},
    {"Drum - Tom",      "drum_tom_mid_hard",  0.5},
    {"Guitar - S",      "guit_e_fifths",      0.5},
    {"Guitar",          "guit_em9",           2},
    {"Keys",            "ambi_piano",         1},
    {"Midi - Mod",      "ambi_choir",         1},
    {"Midi - Synth",    "ambi_choir",         1},
    {"Mix",             "loop_garzul",        8},
    {"SFX",             "loop_mika",          8},
    {"Synth - Pad",     "ambi_choir",         1},
    {"",                "bass_trance_c",      0.25},
};
// clang-format on

const Category FactoryCategories[]{{"Basic", 23}, {"Bass", 5}, {"Drum", 23}, {"Guitar", 4}, {"Keys", 2},
                                   {"Midi", 4},   {"Mix", 7},  {"SFX", 6},   {"Synth", 13}};

const Material& MaterialOf(std::string_view preset) {
    // The last row's empty prefix fits any name, so the search finds a row and the result can be
    // dereferenced. A longer prefix has to stand before a shorter one that it contains, as "Basic
    // - Stomp" does before "Basic".
    return *std::ranges::find_if(Materials, [&](const Material& row) { return preset.starts_with(row.presets); });
}

Buffer Play(const Material& material, int seconds) {
    // Recordings under 1.5 s fade out over half their length but at most 0.25 s: 0.25 s fades for
    // 0.125 s, and 1 s for 0.25 s. Longer ones fade for 10 ms, which takes the step out of the
    // seam where the loop restarts.
    const juce::String length(material.seconds),
        fade(material.seconds < 1.5 ? std::min(material.seconds / 2, 0.25) : 0.01);
    // Padding with silence before the cut at the same length makes sox deliver the full length
    // even from a shorter recording.
    const auto command = "sox -V1 /usr/share/sonic-pi/samples/" + juce::String(material.recording) +
                         ".flac -t f32 -c 2 - vol 0.5 rate 48k pad 0 " + length + " fade t 0 " + length + " " + fade;
    // One element holds a frame of both channels, as sox interleaves them. A length of 0.125 s
    // makes 6000 frames, and the read below expects exactly that many.
    std::vector<std::array<float, 2>> frames(static_cast<size_t>(material.seconds * Rate));
    FILE* const pipe = popen(command.toRawUTF8(), "r");
    EXPECT_EQ(std::fread(frames.data(), sizeof frames[0], frames.size(), pipe), frames.size()) << command;
    pclose(pipe);

    Buffer audio(2, seconds * Rate);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample(channel, i, frames[i % frames.size()][channel]);
    // The level is measured over the looped audio, fades included. If that is -24 dB, the gain is
    // +6 dB.
    audio.applyGain(juce::Decibels::decibelsToGain(static_cast<float>(InputDb - RmsDb(audio))));
    return audio;
}

juce::MidiBuffer Arpeggio(int seconds, double noteSeconds) {
    constexpr std::pair<int, juce::uint8> Notes[]{{57, 127}, {64, 50}, {69, 90},  {72, 35},
                                                  {60, 110}, {76, 70}, {67, 120}, {69, 45}};
    const int length = static_cast<int>(noteSeconds * Rate);
    juce::MidiBuffer midi;
    // The whole-number division drops a note that would not fit: 8 s of 0.25 s notes are 384000 /
    // 12000 = 32 notes. Each is released 9600 samples after its start.
    for (int i = 0; i < seconds * Rate / length; ++i) {
        const auto [key, velocity] = Notes[i % std::size(Notes)];
        midi.addEvent(juce::MidiMessage::noteOn(1, key, velocity), i * length);
        midi.addEvent(juce::MidiMessage::noteOff(1, key), i * length + length * 4 / 5);
    }
    return midi;
}

std::span<const Category> Categories() {
    return FactoryCategories;
}

double RmsDb(const Buffer& audio) {
    const int count = audio.getNumSamples();
    // The hypotenuse over the root of two is the RMS of both channels taken together: 0.3 and 0.4
    // give 0.5 / 1.414 = 0.354. Silence gives minus infinity.
    return Decibels(std::hypot(audio.getRMSLevel(0, 0, count), audio.getRMSLevel(1, 0, count)) / std::sqrt(2));
}

double PeakDb(const Buffer& audio) {
    return Decibels(audio.getMagnitude(0, audio.getNumSamples()));
}

double InfrasonicDb(const Buffer& audio, int start, int count) {
    double loudest = 0;
    for (int channel = 0; channel < 2; ++channel) {
        std::vector<float> samples(audio.getReadPointer(channel),
                                   audio.getReadPointer(channel) + audio.getNumSamples());
        // Four second-order low-passes in a row fall by about 48 dB per octave, which keeps
        // audible bass out of the result. Each pass starts with a fresh filter.
        for (int pass = 0; pass < 4; ++pass) {
            juce::IIRFilter filter;
            filter.setCoefficients(juce::IIRCoefficients::makeLowPass(Rate, 10));
            filter.processSamples(samples.data(), static_cast<int>(samples.size()));
        }
        double sum = 0;
        // The filters have run from the start of the buffer, so a later start leaves their
        // settling out of the sum. The count must be above zero, and the range must lie within the
        // buffer.
        for (int i = start; i < start + count; ++i)
            sum += samples[static_cast<size_t>(i)] * samples[static_cast<size_t>(i)];
        loudest = std::max(loudest, std::sqrt(sum / count));
    }
    return Decibels(loudest);
}

} // namespace Quarnel::Test::Bank
