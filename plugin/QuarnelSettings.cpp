/*
 * Turns the settings into XML tuples and back, for the settings file and for the state chunk. Both
 * go through one pair of helpers for the oversampling factors and the GUI scale; the file adds the
 * switches and the preset location, the chunk the compare slot. Texts are brought into range as
 * they are read. Only reading the file records in saveNeeded that something was absent, while
 * reading the chunk drops that result.
 */
#include "plugin/QuarnelSettings.h"

#include "params/Literal.h"
#include "params/NumberText.h"
#include "plugin/DocumentRoot.h"
#include "plugin/Tuples.h"
#include "plugin/XmlReader.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

// Names are known up to x256, beyond the highest exponent of either mode, so that x128 is lowered
// to that highest rather than read as 0. x512 matches nothing and does read as 0.
constexpr int MaxNamedExponent = 8;

// The names in the settings file and the chunk.
struct Keys {
    // Each Keys object builds all of these strings anew, so methods that need several keep one
    // object.
    juce::String settings = DecodeLiteral("Settings");
    juce::String hostPrograms = DecodeLiteral("HostPrograms");
    juce::String checkIo = DecodeLiteral("CheckIo");
    juce::String lockPad = "LockPad";
    juce::String realtime = DecodeLiteral("OversamplingRealtime");
    juce::String render = DecodeLiteral("OversamplingRender");
    juce::String guiScale = DecodeLiteral("GuiScale");
    juce::String presetLocation = DecodeLiteral("PresetLocation");
    juce::String abIndex = DecodeLiteral("AbIndex");
};

float GuiScaleFromText(const juce::String& text) {
    const double scale = TextToNumber(text.toRawUTF8());
    // A 0 counts as a number only if the text has the digit in it: "0" is raised to 0.5, while a
    // text that gives 0 without one yields 1. NaN must be caught here, as the clamp would not stop
    // it.
    if (!std::isfinite(scale) || (scale == 0 && !text.containsChar('0')))
        return 1;
    return static_cast<float>(std::clamp<double>(scale, QuarnelSettings::MinGuiScale, QuarnelSettings::MaxGuiScale));
}

} // namespace

juce::String OversamplingToText(int exponent) {
    return "x" + juce::String(1 << exponent);
}

// "x1" matches no name in the loop and gets its 0 from the end. "X64" is exponent 6, which stays 6
// for rendering but becomes 4 in real time.
int OversamplingFromText(const juce::String& text, bool realtime) {
    const int highest = realtime ? QuarnelSettings::MaxRealtimeExponent : QuarnelSettings::MaxRenderExponent;
    for (int exponent = 1; exponent <= MaxNamedExponent; ++exponent)
        if (text.equalsIgnoreCase(OversamplingToText(exponent)))
            return std::min(exponent, highest);
    return 0;
}

void QuarnelSettings::WriteStateXml(juce::XmlElement& element) const {
    AddTupleInt64(element, Keys().abIndex, abIndex != 0);
    WriteOversamplingAndScale(element);
}

void QuarnelSettings::ReadStateXml(const juce::XmlElement& element) {
    // Any text read other than "0" selects slot B.
    if (juce::String text; GetTupleString(element, Keys().abIndex, text))
        abIndex = text == "0" ? 0 : 1;
    ReadOversamplingAndScale(element);
}

void QuarnelSettings::WriteSettingsXml(juce::XmlElement& root) const {
    const Keys keys;
    juce::XmlElement& element = AddSection(root, keys.settings);
    AddTupleBool(element, keys.hostPrograms, hostPrograms);
    AddTupleBool(element, keys.checkIo, checkIo);
    AddTupleBool(element, keys.lockPad, lockPad);
    WriteOversamplingAndScale(element);
    AddTupleString(element, keys.presetLocation, presetLocation);
}

void QuarnelSettings::ReadSettingsXml(const juce::XmlElement& root) {
    const Keys keys;
    // Lowered before the early return, so that a document without usable settings does not ask for
    // a save.
    saveNeeded = false;
    const juce::XmlElement* const element = IsOwnDocument(root) ? FindChild(root, keys.settings) : nullptr;
    if (element == nullptr)
        return;
    // Unlike ||, the |= always calls the reader, so one missing value does not keep the later ones
    // from being read.
    saveNeeded |= !ReadSwitch(*element, keys.hostPrograms, hostPrograms);
    saveNeeded |= !ReadSwitch(*element, keys.lockPad, lockPad);
    saveNeeded |= !ReadSwitch(*element, keys.checkIo, checkIo);
    saveNeeded |= !ReadOversamplingAndScale(*element);
    // A location that was never set is empty, and the file holds that as well as any other.
    if (!GetTupleString(*element, keys.presetLocation, presetLocation))
        saveNeeded |= !HasTuple(*element, keys.presetLocation);
}

bool QuarnelSettings::ReadSwitch(const juce::XmlElement& element, const juce::String& key, Relaxed<bool>& setting) {
    // The local keeps the setting untouched until a value has really been read.
    bool on = false;
    if (!GetTupleBool(element, key, on))
        return false;
    setting = on;
    return true;
}

void QuarnelSettings::WriteOversamplingAndScale(juce::XmlElement& element) const {
    const Keys keys;
    AddTupleString(element, keys.realtime, OversamplingToText(oversamplingRealtime));
    AddTupleString(element, keys.render, OversamplingToText(oversamplingRender));
    AddTupleDouble(element, keys.guiScale, guiScale);
}

bool QuarnelSettings::ReadOversamplingAndScale(const juce::XmlElement& element) {
    const Keys keys;
    juce::String realtime, render, scale;
    if (GetTupleString(element, keys.realtime, realtime))
        oversamplingRealtime = OversamplingFromText(realtime, true);
    if (GetTupleString(element, keys.render, render))
        oversamplingRender = OversamplingFromText(render, false);
    if (GetTupleString(element, keys.guiScale, scale))
        guiScale = GuiScaleFromText(scale);
    // Tells only whether the texts were there: an unknown factor reads as 0 and still counts as
    // present.
    return realtime.isNotEmpty() && render.isNotEmpty() && scale.isNotEmpty();
}

void ResFiltSettings::WriteStateXml(juce::XmlElement& element) const {
    QuarnelSettings::WriteStateXml(element);
    AddTupleBool(element, Keys().lockPad, lockPad);
}

void ResFiltSettings::ReadStateXml(const juce::XmlElement& element) {
    QuarnelSettings::ReadStateXml(element);
    // The result is dropped, since a project without this tuple simply keeps the present pad lock.
    ReadSwitch(element, Keys().lockPad, lockPad);
}

} // namespace Quarnel
