#include "plugin/XmlReader.h"
#include "resources/Resources.h"
#include "tests/plugin/Rig.h"
#include "tests/support/FactoryMaterial.h"
#include "tests/support/Spectrum.h"

#include <numeric>

namespace Quarnel::Test {
namespace {

using namespace Bank;

juce::String TextOf(std::string_view bytes) {
    return {bytes.data(), bytes.size()};
}

std::string_view FactoryPreset(std::string_view fileName) {
    return Resources::Find(Resources::FactoryPresets(), fileName);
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

// How far the cutoffs swing, in semitones, while the filter plays: for each 10 ms, the stage that moved most.
struct Sweep {
    static constexpr int Block = Rate / 100;
    std::vector<double> lowMin, lowMax, highMin, highMax;

    // The greatest swing of a cutoff in the blocks from first to last.
    double Swing(int first, int last) const {
        first = std::max(first, 0);
        last = std::min(last, static_cast<int>(lowMin.size()) - 1);
        const auto swing = [&](const std::vector<double>& min, const std::vector<double>& max) {
            const double low = *std::min_element(min.begin() + first, min.begin() + last + 1),
                         high = *std::max_element(max.begin() + first, max.begin() + last + 1);
            return high > low ? 12 * std::log2(high / low) : 0;
        };
        return std::max(swing(lowMin, lowMax), swing(highMin, highMax));
    }
};

Sweep Follow(Rig& rig, const Buffer& input, const juce::MidiBuffer& midi) {
    rig.Prepare(Rate, Sweep::Block);
    rig.playing = true;
    Sweep sweep;
    StageView lowPass, highPass;
    MiscView misc;
    rig.filter.GetEngine().GetVisualiserData(&lowPass, &highPass, &misc);
    for (int start = 0; start + Sweep::Block <= input.getNumSamples(); start += Sweep::Block) {
        Buffer block(2, Sweep::Block);
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom(channel, 0, input, channel, start, Sweep::Block);
        juce::MidiBuffer events;
        events.addEvents(midi, start, Sweep::Block, -start);
        rig.Render(block, events);
        rig.filter.GetEngine().GetVisualiserData(&lowPass, &highPass, &misc);
        const auto add = [](std::vector<double>& min, std::vector<double>& max, const StageView& view) {
            min.push_back(view.minCutoffHz <= view.maxCutoffHz ? view.minCutoffHz : view.cutoffHz);
            max.push_back(view.minCutoffHz <= view.maxCutoffHz ? view.maxCutoffHz : view.cutoffHz);
        };
        add(sweep.lowMin, sweep.lowMax, lowPass);
        add(sweep.highMin, sweep.highMax, highPass);
    }
    return sweep;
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

        const Buffer input = Play(MaterialOf(name), PlaySeconds);
        const Buffer output = Perform(rig, input);
        const double change = RmsDb(output) - InputDb;
        EXPECT_GT(change, name.starts_with("Basic - Isolate") ? -18 : -6);
        EXPECT_LT(change, 6);

        Buffer silence(2, 2 * Rate);
        silence.clear();
        const Buffer tail = rig.Render(silence);
        EXPECT_LT(Decibels(tail.getMagnitude(2 * Rate - Rate / 10, Rate / 10)), -60);
    }
}

INSTANTIATE_TEST_SUITE_P(, FactoryCategory, testing::ValuesIn(Categories()),
                         [](auto& test) { return test.param.name; });

double Depth(Rig& rig, ModSource source, ModDest dest) {
    return std::abs(juce::String(rig.Text(P::Cell(source, dest))).getDoubleValue());
}

// The widest sweep, in semitones, that an envelope following the audio gives a cutoff.
double EnvelopeSweep(Rig& rig) {
    double widest = 0;
    for (const auto& [source, active, from] :
         {std::tuple(ModSource::Env1, P::Env1Active, P::Env1Source), {ModSource::Env2, P::Env2Active, P::Env2Source}})
        if (rig.Text(active) == "Yes" && rig.Text(from) == "In Main")
            for (const ModDest dest : {ModDest::HpFreq, ModDest::LpFreq, ModDest::Shift})
                widest = std::max(widest, Depth(rig, source, dest));
    return widest;
}

// The notes that a preset hears: those of its recording, or those played to it when it follows the keys.
struct Phrase {
    double noteSeconds;
    Buffer audio;
    juce::MidiBuffer midi;
};

Phrase PhraseFor(std::string_view name, bool played) {
    const Material& material = MaterialOf(name);
    const double noteSeconds = !played ? material.seconds : name.find("Pad") != std::string_view::npos ? 1 : 0.25;
    return {noteSeconds, Play(material, PlaySeconds), Arpeggio(PlaySeconds, noteSeconds)};
}

// The swing of the cutoffs within each note, from just before it starts.
std::vector<double> SwingsOfEachNote(Rig& rig, const Phrase& phrase) {
    const Sweep sweep = Follow(rig, phrase.audio, phrase.midi);
    const int noteBlocks = static_cast<int>(std::lround(phrase.noteSeconds * Rate / Sweep::Block));
    const int before = 2, within = std::min(noteBlocks, 30);
    std::vector<double> swings;
    // The first note starts from rest, and so proves nothing.
    for (int onset = noteBlocks; onset + within <= static_cast<int>(sweep.lowMin.size()); onset += noteBlocks)
        swings.push_back(sweep.Swing(onset - before, onset + within - 1));
    return swings;
}

TEST(FactoryBank, EachNoteOfAPhraseSweepsTheEnvelopePresetsAndMovesTheMidiPresets) {
    // An envelope preset's point is its sweep, of 20 semitones or more at full depth, and each note sweeps an octave.
    constexpr double EnvelopePreset = 20, EnvelopeSwing = 12;
    constexpr double KeySwing = 1.5; // the arpeggio's narrowest step is 2 semitones
    for (const auto& [name, bytes] : Resources::FactoryPresets()) {
        Rig rig;
        rig.Load(TextOf(bytes));
        const bool envelope = EnvelopeSweep(rig) >= EnvelopePreset, keys = rig.Text(P::MidiActive) == "Yes";
        if (!envelope && !keys)
            continue;
        const auto swings = SwingsOfEachNote(rig, PhraseFor(name, keys));
        EXPECT_GE(*std::ranges::min_element(swings), keys ? KeySwing : EnvelopeSwing)
            << name << ": " << testing::PrintToString(swings);
    }
}

// A synthesiser's bass line: sawtooth eighths that change note, each cut 10 ms short, all at one level.
Buffer SawRun(int seconds) {
    constexpr double Hertz[]{55, 110, 55, 82.41, 55, 110, 73.42, 98};
    constexpr int Note = Rate / 4, Break = Rate / 100;
    Buffer run(2, seconds * Rate);
    for (int i = 0; i < run.getNumSamples(); ++i) {
        const int note = i / Note, within = i % Note;
        const double phase = within * Hertz[note % std::size(Hertz)] / Rate;
        const float sample =
            within < Note - Break ? static_cast<float>(0.25 * (2 * (phase - std::floor(phase)) - 1)) : 0;
        run.setSample(0, i, sample);
        run.setSample(1, i, sample);
    }
    return run;
}

// Each note after a break of 10 ms plucks as the first one does.
TEST(FactoryBank, TheLadderPluckFiresOnEachNoteOfARun) {
    Rig rig;
    rig.Load(TextOf(FactoryPreset("Synth - Bass SimpleENVLPFilter.vlp")));
    const auto swings = SwingsOfEachNote(rig, {0.25, SawRun(4), {}});
    EXPECT_GE(*std::ranges::min_element(swings), 12) << testing::PrintToString(swings);
}

// The recording's notes, each at a level of its own, from hard to 12 dB softer: the range of a played line.
Buffer Dynamics(const Material& material) {
    constexpr float NoteGainsDb[]{0, -9, -4, -12, -2, -6};
    Buffer audio = Play(material, PlaySeconds);
    const int note = static_cast<int>(material.seconds * Rate);
    for (int start = 0, i = 0; start < audio.getNumSamples(); start += note, ++i)
        audio.applyGain(start, std::min(note, audio.getNumSamples() - start),
                        juce::Decibels::decibelsToGain(NoteGainsDb[i % std::size(NoteGainsDb)]));
    return audio;
}

// For each note after the first, how much louder the preset makes its first 30 ms than the rest of it, in decibels
// of gain, both sides together so that a pan does not count.
std::vector<double> AttackLiftOfEachNote(Rig& rig, const Material& material) {
    const Buffer input = Dynamics(material), output = Perform(rig, input);
    const auto gainDb = [&](int start, int count) {
        double in = 0, out = 0;
        for (int channel = 0; channel < 2; ++channel) {
            in += std::pow(input.getRMSLevel(channel, start, count), 2);
            out += std::pow(output.getRMSLevel(channel, start, count), 2);
        }
        return 10 * std::log10(out / in);
    };
    const int note = static_cast<int>(material.seconds * Rate), attack = Rate * 3 / 100;
    std::vector<double> lifts;
    for (int onset = note; onset + note <= input.getNumSamples(); onset += note)
        lifts.push_back(gainDb(onset, attack) - gainDb(onset + attack, note - attack));
    return lifts;
}

// A punch lifts the start of every note, hard or soft; a staccato cuts what follows it away.
TEST(FactoryBank, TheLevelEnvelopesShapeEachNoteWhateverItsStrength) {
    constexpr std::pair<const char*, double> LeastLiftsDb[]{{"Bass - AddPunch", 2},
                                                            {"Guitar - StaccatoEnvFollowBarbasedpanning", 10}};
    for (const auto& [name, leastDb] : LeastLiftsDb) {
        Rig rig;
        rig.Load(TextOf(FactoryPreset(std::string(name) + ".vlp")));
        const auto lifts = AttackLiftOfEachNote(rig, MaterialOf(name));
        EXPECT_GE(*std::ranges::min_element(lifts), leastDb) << name << ": " << testing::PrintToString(lifts);
    }
}

// The filter's gain in each octave, frame by frame: what the preset does, whatever the music.
Impression GainOf(const Impression& output, const Impression& input) {
    Impression gain = output;
    for (size_t band = 0; band < gain.size(); ++band)
        for (size_t frame = 0; frame < gain[band].size(); ++frame)
            gain[band][frame] -= input[band][frame];
    return gain;
}

Impression Bar(const Impression& heard, int bar) {
    constexpr int FramesPerBar = 40; // two seconds at 120 BPM
    Impression part;
    for (const auto& band : heard)
        part.emplace_back(band.begin() + (bar - 1) * FramesPerBar, band.begin() + bar * FramesPerBar);
    return part;
}

// The steps follow the transport from the first beat on, however long it stood before.
TEST(FactoryBank, SequencersAndRampsPlayTheirFirstBarAfterPlayInStep) {
    // A pattern comes round every two bars, a ramp every four.
    constexpr std::pair<const char*, int> Cycles[]{{"Basic - StabSeqeuencer.vlp", 2},
                                                   {"Basic - StepSequencerBP.vlp", 2},
                                                   {"Basic - StepSequencerHP.vlp", 2},
                                                   {"Basic - StepSequencerLP.vlp", 2},
                                                   {"Basic - StepSequencerSyncopated.vlp", 2},
                                                   {"Basic - SlowRampDown.vlp", 4},
                                                   {"Basic - SlowRampUp.vlp", 4}};
    const Material& music = MaterialOf("Basic");
    const Buffer input = Play(music, 12);
    const Impression heardInput = Hear(input);
    for (const auto& [name, bars] : Cycles) {
        Rig rig;
        rig.Load(TextOf(FactoryPreset(name)));
        // The plug-in runs while the transport stands, as it does until the user presses play.
        rig.Prepare(Rate);
        rig.Render(Play(music, 1));
        rig.playing = true;
        const Impression gain = GainOf(Hear(rig.Render(input)), heardInput);
        EXPECT_LT(Distance(Bar(gain, 1), Bar(gain, 1 + bars)), 4) << name;
    }
}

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
