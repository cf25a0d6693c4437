/*
 * Gives arbitrary bytes to the filter as a preset, a chunk, a settings file or the text of a
 * parameter. Refused input must leave the saved state equal to one taken without it, while
 * accepted input goes on to RequireSound. A broken rule becomes an exception from Require, which
 * reaches whoever called the check through Readers.
 */
#include "tests/fuzz/Readers.h"

#include "plugin/OutsideText.h"
#include "plugin/XmlReader.h"
#include "tests/plugin/Rig.h"

#include <stdexcept>

namespace Quarnel::Test {
namespace {

void Require(bool condition, const char* what) {
    if (!condition)
        throw std::logic_error(what);
}

// Changes the rig as it goes, so it has to be a check's last step.
void RequireSound(Rig& rig) {
    for (int index = 0; index < P::Count; ++index) {
        // NaN fails both comparisons, so it is caught here too.
        const float value = rig.filter.getParameter(index);
        Require(value >= 0 && value <= 1, "a parameter is out of range");
    }
    const float scale = rig.filter.GetSettings().guiScale;
    Require(scale >= QuarnelSettings::MinGuiScale && scale <= QuarnelSettings::MaxGuiScale,
            "the scale is out of range");

    rig.Prepare(48000, 32);
    rig.playing = true;
    const Buffer output = rig.Render(TestNoise(2, 96), juce::MidiBuffer(juce::MidiMessage::noteOn(1, 60, 1.0f)));
    // One NaN or infinite sample is enough to make the channel's RMS level not finite.
    for (int channel = 0; channel < 2; ++channel)
        Require(std::isfinite(output.getRMSLevel(channel, 0, output.getNumSamples())), "the output is not finite");

    // The mark shows that the state which comes back is the one that was saved.
    rig.filter.GetOtherPreset().SetName("Mark");
    const auto saved = rig.Save();
    // Cleared, so that only the restore can bring the name back.
    rig.filter.GetOtherPreset().SetName("");
    rig.Restore(saved);
    Require(rig.filter.GetOtherPreset().GetName() == "Mark", "the saved state is refused");
}

void CheckPreset(std::string_view bytes) {
    Rig rig;
    rig.Set(P::LpRes, "40 %");
    // Saved once and compared with every later input, which relies on new rigs set up alike saving
    // alike.
    static const auto before = rig.Save();
    if (!rig.filter.LoadPresetXml(ParseXml(bytes.data(), bytes.size()), rig.filter.GetCurrentPreset()))
        return Require(rig.Save() == before, "a refused preset changed the state");
    rig.filter.ApplyCurrentPreset(false);
    RequireSound(rig);
}

// A chunk that is accepted replaces both slots, and with them a mark that no chunk can hold.
void CheckChunk(std::string_view bytes) {
    Rig rig;
    rig.Set(P::LpRes, "40 %");
    const float mark = -7.000001f;
    rig.filter.GetProgramSlot(QuarnelFilter::SlotB).SetValue(P::LpRes, mark);
    // Taken after the mark is set, so that the comparison covers it.
    static const auto before = rig.Save();
    rig.filter.setStateInformation(bytes.data(), static_cast<int>(bytes.size()));
    // setStateInformation returns nothing, so the mark's survival is the only sign of a refusal.
    if (rig.filter.GetProgramSlot(QuarnelFilter::SlotB).GetValue(P::LpRes) == mark)
        return Require(rig.Save() == before, "a refused chunk changed the state");
    RequireSound(rig);
}

void CheckSettings(std::string_view bytes) {
    // Has to come before the file is written, or the first input would end up in the reference.
    static const auto usual = Rig().Save();
    const juce::File file = DataFolders().settingsFile;
    file.create();
    // JUCE deletes the file when there are no bytes to write, so empty input means no settings
    // file.
    file.replaceWithData(bytes.data(), bytes.size());
    // The instance is made while the file exists, and the file goes right after, so that no later
    // rig meets it.
    Rig rig;
    file.deleteFile();
    if (ParseXml(bytes.data(), bytes.size()) == nullptr)
        return Require(rig.Save() == usual, "a refused settings file changed the state");
    RequireSound(rig);
}

// Every parameter is given the text, in the order of their indices.
void CheckText(std::string_view bytes) {
    const auto text = ReadOutsideText(bytes);
    Rig rig;
    for (int index = 0; index < P::Count; ++index) {
        const float value = rig.filter.getParameterValueForText(index, text);
        Require(value >= 0 && value <= 1, "a text reads as a value out of range");
        Require(rig.filter.getParameterTextForValue(index, value).isNotEmpty(), "a value has no text");
        // Power is read like the others but not set, so that no text can switch the filter off
        // before it is played.
        if (index != P::Power)
            rig.filter.setParameter(index, value);
    }
    RequireSound(rig);
}

} // namespace

// The names also serve as the replay test's folder names and as the values of FUZZ_READER.
const std::array<Reader, 4> Readers{
    {{"preset", CheckPreset}, {"chunk", CheckChunk}, {"settings", CheckSettings}, {"text", CheckText}}};

} // namespace Quarnel::Test
