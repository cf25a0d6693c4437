#include "plugin/XmlReader.h"
#include "resources/Resources.h"
#include "tests/plugin/Rig.h"
#include "tests/support/Spectrum.h"

#include <cstdio>
#include <numeric>

namespace Quarnel::Test {
namespace {

constexpr int Rate = 48000;
constexpr double InputDb = -18;

// A recording of the package sonic-pi-samples, played again and again.
struct Material {
    const char* presets; // how their names begin
    const char* recording;
    double seconds;
};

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

double RmsDb(const Buffer& audio) {
    const int count = audio.getNumSamples();
    return Decibels(std::hypot(audio.getRMSLevel(0, 0, count), audio.getRMSLevel(1, 0, count)) / std::sqrt(2));
}

Buffer Play(const Material& material, int seconds) {
    const juce::String length(material.seconds),
        fade(material.seconds < 1.5 ? std::min(material.seconds / 2, 0.25) : 0.01);
    const auto command = "sox -V1 /usr/share/sonic-pi/samples/" + juce::String(material.recording) +
                         ".flac -t f32 -c 2 - vol 0.5 rate 48k pad 0 " + length + " fade t 0 " + length + " " + fade;
    std::vector<std::array<float, 2>> frames(static_cast<size_t>(material.seconds * Rate));
    FILE* const pipe = popen(command.toRawUTF8(), "r");
    EXPECT_EQ(std::fread(frames.data(), sizeof frames[0], frames.size(), pipe), frames.size()) << command;
    pclose(pipe);

    Buffer audio(2, seconds * Rate);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample(channel, i, frames[i % frames.size()][channel]);
    audio.applyGain(juce::Decibels::decibelsToGain(static_cast<float>(InputDb - RmsDb(audio))));
    return audio;
}

// Eighth notes, now hard and now soft.
juce::MidiBuffer Arpeggio(int seconds) {
    constexpr std::pair<int, juce::uint8> Notes[]{{57, 127}, {64, 50}, {69, 90},  {72, 35},
                                                  {60, 110}, {76, 70}, {67, 120}, {69, 45}};
    juce::MidiBuffer midi;
    for (int i = 0; i < 4 * seconds; ++i) {
        const auto [key, velocity] = Notes[i % std::size(Notes)];
        midi.addEvent(juce::MidiMessage::noteOn(1, key, velocity), i * Rate / 4);
        midi.addEvent(juce::MidiMessage::noteOff(1, key), i * Rate / 4 + Rate / 5);
    }
    return midi;
}

juce::String TextOf(std::string_view bytes) {
    return {bytes.data(), bytes.size()};
}

Buffer Perform(Rig& rig, const Buffer& input) {
    rig.Prepare(Rate);
    rig.playing = true;
    return rig.Render(input, Arpeggio(input.getNumSamples() / Rate));
}

// A text that is not recognised reads as a default or a limit, and so is not what the plug-in writes back.
void ExpectEveryTupleRecognised(const juce::String& document, Rig& rig) {
    const auto tuplesOf = [](const juce::XmlElement& root) {
        return root.getChildByName("Preset")->getChildByName("Parameters");
    };
    const auto unitOf = [](const juce::String& text) { return text.trimCharactersAtStart("-.0123456789"); };
    const auto file = ParseXml(document), written = rig.filter.CreatePresetXml(rig.filter.GetCurrentPreset());
    ASSERT_EQ(tuplesOf(*file)->getNumChildElements(), P::Power + 1);
    for (int index = 0; const auto* tuple : tuplesOf(*file)->getChildIterator()) {
        const auto* echo = tuplesOf(*written)->getChildElement(index++);
        const auto key = tuple->getStringAttribute("Key"), value = tuple->getStringAttribute("Value");
        EXPECT_EQ(echo->getStringAttribute("Key"), key);
        EXPECT_EQ(unitOf(echo->getStringAttribute("Value")), unitOf(value)) << key;
        EXPECT_NEAR(echo->getDoubleAttribute("Value"), value.getDoubleValue(), 0.005) << key;
    }
}

// What the ear keeps of a sound: for each channel and octave, the level in decibels over time.
using Impression = std::vector<std::vector<double>>;

Impression Hear(const Buffer& audio) {
    constexpr int Frame = Rate / 20;
    constexpr double Threshold = 0.001;
    Impression bands;
    for (int channel = 0; channel < 2; ++channel) {
        for (double hertz = 31.25; hertz <= 16000; hertz *= 2) {
            Buffer band(audio);
            juce::IIRFilter filter;
            filter.setCoefficients(juce::IIRCoefficients::makeBandPass(Rate, hertz, 3));
            filter.processSamples(band.getWritePointer(channel), band.getNumSamples());
            bands.emplace_back();
            for (int start = 0; start < band.getNumSamples(); start += Frame)
                bands.back().push_back(Decibels(Threshold + band.getRMSLevel(channel, start, Frame)));
        }
    }
    return bands;
}

// The mean difference in decibels, in the band where it is greatest.
double Distance(const Impression& a, const Impression& b) {
    const auto gap = [](double x, double y) { return std::abs(x - y); };
    double greatest = 0;
    for (size_t band = 0; band < a.size(); ++band) {
        const double sum = std::inner_product(a[band].begin(), a[band].end(), b[band].begin(), 0.0, std::plus(), gap);
        greatest = std::max(greatest, sum / static_cast<double>(a[band].size()));
    }
    return greatest;
}

// Each category has a test of its own, so that they can run side by side.
struct Category {
    std::string name;
    int numPresets;
};

struct FactoryCategory : testing::TestWithParam<Category> {};

TEST_P(FactoryCategory, EveryPresetLoadsWholeAndKeepsTheLevelOfItsOwnMaterial) {
    std::vector<Resource> presets;
    std::ranges::copy_if(Resources::FactoryPresets(), std::back_inserter(presets),
                         [](const Resource& preset) { return preset.fileName.starts_with(GetParam().name + " - "); });
    ASSERT_EQ(std::ssize(presets), GetParam().numPresets);
    for (const auto& [name, bytes] : presets) {
        SCOPED_TRACE(name);
        Rig rig;
        ASSERT_TRUE(rig.Load(TextOf(bytes)));
        ExpectEveryTupleRecognised(TextOf(bytes), rig);

        const auto fits = [name = name](const Material& row) { return name.starts_with(row.presets); };
        const Buffer output = Perform(rig, Play(*std::ranges::find_if(Materials, fits), 8));
        const double change = RmsDb(output) - InputDb;
        EXPECT_GT(change, name.starts_with("Basic - Isolate") ? -18 : -6);
        EXPECT_LT(change, 6);
        EXPECT_LT(output.getMagnitude(0, output.getNumSamples()), 1);

        Buffer silence(2, 2 * Rate);
        silence.clear();
        EXPECT_LT(Decibels(rig.Render(silence).getMagnitude(2 * Rate - Rate / 10, Rate / 10)), -60);
    }
}

const Category Categories[]{{"Basic", 23}, {"Bass", 5}, {"Drum", 23}, {"Guitar", 4}, {"Keys", 2},
                            {"Midi", 4},   {"Mix", 7},  {"SFX", 6},   {"Synth", 13}};
INSTANTIATE_TEST_SUITE_P(, FactoryCategory, testing::ValuesIn(Categories), [](auto& test) { return test.param.name; });

TEST(FactoryBank, NoPresetSoundsLikeAnotherOrLikeTheInitialOne) {
    ASSERT_EQ(Resources::FactoryPresets().size(), 87u);
    const Buffer music = Play({"", "loop_garzul", 2}, 2);
    Rig initial;
    std::vector<std::pair<std::string_view, Impression>> heard{{"Init", Hear(Perform(initial, music))}};
    for (const auto& [name, bytes] : Resources::FactoryPresets()) {
        Rig rig;
        rig.Load(TextOf(bytes));
        const Impression impression = Hear(Perform(rig, music));
        for (const auto& [otherName, other] : heard)
            EXPECT_GT(Distance(impression, other), 1.5) << name << " and " << otherName;
        heard.emplace_back(name, impression);
    }
}

} // namespace
} // namespace Quarnel::Test
