#include "tests/plugin/Rig.h"

#include <cmath>

namespace Quarnel::Test {
namespace {

using Midi = juce::MidiMessage;

juce::MidiBuffer At(int position, const Midi& message) {
    juce::MidiBuffer midi;
    midi.addEvent(message, position);
    return midi;
}

// How long the low-pass cutoff takes to go nine tenths of a leap of four octaves that key tracking makes.
double GlideTime(double rate, int exponent, const char* mode) {
    constexpr double Leap = 48;
    const int millisecond = static_cast<int>(rate / 1000);
    Rig rig;
    rig.filter.SetRealtimeOversampling(exponent);
    rig.Set({{P::MidiActive, "Yes"}, {P::LpKeyTrack, "Yes"}, {P::GlideTrack, "Yes"}, {P::GlideMode, mode}});
    rig.Set({{P::Glide, "250 mS"}, {P::LpFreq, "1k"}});
    rig.Prepare(rate, millisecond);
    const Buffer noise = TestNoise(2, millisecond);
    rig.Render(TestNoise(2, static_cast<int>(rate)), At(0, Midi::noteOn(1, 69 - 24, juce::uint8{100})));

    const auto cutoffPitch = [&] {
        StageView lowPass{}, highPass{};
        MiscView misc{};
        rig.filter.GetEngine().GetVisualiserData(&lowPass, &highPass, &misc);
        return 12 * std::log2(lowPass.maxCutoffHz);
    };
    cutoffPitch();
    rig.Render(noise);
    const double start = cutoffPitch();
    rig.Render(noise, At(0, Midi::noteOn(1, 69 + 24, juce::uint8{100})));
    for (int milliseconds = 1; milliseconds < 1000; ++milliseconds) {
        if (cutoffPitch() - start >= 0.9 * Leap)
            return milliseconds / 1000.0;
        rig.Render(noise);
    }
    return INFINITY;
}

TEST(Notes, AGlideTakesTheSameTimeAtEveryRateAndFactor) {
    // One pole takes 2.3 of its time constants of 62.5 ms. Two poles hurry over the leap: their equations, integrated
    // apart at 44.1 kHz over the cutoff's range of 110 semitones, take 109 ms.
    for (const auto& [mode, expected] : {std::pair{"1 Pole", 0.144}, {"2 Pole", 0.109}}) {
        for (const double rate : {44100.0, 48000.0, 96000.0}) {
            for (const int exponent : {0, 2, 4})
                EXPECT_NEAR(GlideTime(rate, exponent, mode), expected, 0.0015)
                    << mode << " " << rate << " ×" << exponent;
        }
    }
}

// A gate that a note opens closes on its note-off, whatever state the processor is in when the key goes up.
TEST(Notes, ANoteOffAlwaysEndsItsNote) {
    const Buffer noise = TestNoise(2, 4096);
    for (const char* state : {"Midi Active off", "Power off", "bypassed", "bypassed by call", "without channels"}) {
        for (const Midi& off : {Midi::noteOff(1, 60), Midi::noteOn(1, 60, juce::uint8{0})}) {
            SCOPED_TRACE(std::string(state) + (off.isNoteOff(false) ? ", note-off" : ", velocity 0"));
            Rig rig;
            rig.Set({{P::MidiActive, "Yes"}, {P::Env1Active, "Yes"}, {P::Env1Source, "Midi"}});
            rig.Set({{P::Env1Attack, "0.1 mS"}, {P::Env1Release, "0.25 mS"}});
            rig.Set(P::Cell(ModSource::Env1, ModDest::Post), "100 %");
            rig.Prepare();
            rig.Settle();
            const Buffer held = rig.Render(noise, At(0, Midi::noteOn(1, 60, juce::uint8{127})));
            ASSERT_GT(held.getRMSLevel(0, 2048, 2048), 0.05f);

            const std::string_view s = state;
            rig.Set(P::MidiActive, s == "Midi Active off" ? "No" : "Yes");
            rig.Set(P::Power, s == "Power off" ? "No" : "Yes");
            rig.filter.setHostBypassed(s == "bypassed");
            Buffer block = s == "without channels" ? Buffer(0, 512) : noise;
            juce::MidiBuffer midi = At(10, off);
            s == "bypassed by call" ? rig.filter.processBlockBypassed(block, midi)
                                    : rig.filter.processBlock(block, midi);

            rig.Set(P::Power, "Yes");
            rig.filter.setHostBypassed(false);
            EXPECT_LT(rig.Render(noise).getRMSLevel(0, 2048, 2048), 1e-3f);
        }
    }
}

} // namespace
} // namespace Quarnel::Test
