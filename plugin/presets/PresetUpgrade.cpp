// Versions up to 0.9.25 had a single LFO (now LFO 2), three modulation routes in place of the matrix, one drive and one
// safe-resonance switch for both filters, and other names for circuits and sources.

#include "plugin/presets/ResFiltPreset.h"

#include "plugin/Tuples.h"
#include "plugin/presets/VersionNumber.h"

namespace Quarnel {
namespace {

namespace P = ParamIndex;
using P::Cell;
using From = ModSource;
using To = ModDest;

// How the old text becomes the new value.
struct Effect {
    // Copy reads the old text with the converter of the new parameter. Negate does so too, but
    // flips the sign. Map looks the old text up in a list, and Fixed disregards it.
    enum Kind { Copy, Negate, Map, Fixed } kind;
    // The list for Map, or the new text for Fixed.
    const char* text = "";
};

constexpr Effect Copied{Effect::Copy}, Negated{Effect::Negate};
constexpr Effect Becomes(const char* text) {
    return {Effect::Fixed, text};
}

// A translation that names no item ("No" as a glide mode, "Lfo 2" as an LFO's level) gives the first item.
// clang-format off
constexpr Effect CircuitMap  {Effect::Map, "Sallen Key->MS2 MD, Sallen Key MS2->MS2 HD, State Var->OSR MD, "
                                           "State Var OSR->OSR HD, Cascade->SHR HD, Cascade SH->SHR HD"};
constexpr Effect GlideMap    {Effect::Map, "Off->2 Pole, On->No, Yes->No"};
// The entry from "Full" to itself is needed: MapOldText sets nothing for a text without an entry,
// so the parameter would keep the value it had.
constexpr Effect LevelMap    {Effect::Map, "Full->Full, Env1->Env 1, Lfo->Lfo 2"};
constexpr Effect EnvSourceMap{Effect::Map, "Audio->In Main, Audio SC->In SC, Midi->Midi, Manual->Manual"};
constexpr Effect FmSourceMap {Effect::Map, "Audio->In Main, Audio SC->In SC"};
// clang-format on

// Holds when the key is present and its text is (or is not) one of those listed.
struct Condition {
    // Without a key the condition holds for any preset, which makes it the default for rules that
    // need none.
    const char* key = nullptr;
    bool listed = true;
    // Separated by commas without spaces, as the tokens are not trimmed before they are compared.
    // Letter case makes no difference.
    const char* texts = "";

    // A missing key fails the condition whichever way listed is set. A preset without "Mod2 Dest"
    // therefore gets nothing from the Mod2 rules, not even from those with IsNoneOf.
    bool HoldsFor(const juce::XmlElement& parameters) const {
        juce::String text;
        return key == nullptr || (GetTupleString(parameters, key, text) &&
                                  juce::StringArray::fromTokens(texts, ",", "").contains(text, true) == listed);
    }
};

constexpr Condition Is(const char* key, const char* text) {
    return {key, true, text};
}
// With "Off,Pre", the texts "Off" and "pre" both fail, and any other text holds.
constexpr Condition IsNoneOf(const char* key, const char* texts) {
    return {key, false, texts};
}

// A rule applies to a preset of its version or older that has its key. Later rules overwrite earlier ones.
struct Rule {
    // Inclusive: a rule for "0.9.9" still applies to a preset of 0.9.9, but not to one of 0.9.10.
    const char* lastVersion;
    // Several rules may share a key. When "Mod1 Dest" is "Spread", the single key "Mod1 Env1" sets
    // six parameters, which together make LFO 1 do its work.
    const char* oldKey;
    // The parameter to set, which may be a matrix cell. The order of the table matters where two
    // rules set the same one: if both apply, the 180 from "Mod1 Env1" replaces what "Lfo Spacing"
    // gave Lfo1Spread.
    int index;
    Effect effect = Copied;
    Condition condition = {};
};

// clang-format off
constexpr Rule Rules[] = {
    {"0.9.9",  "Lfo Spacing",  P::Lfo1Spread},
    {"0.9.9",  "Spacing",      P::Spread},
    {"0.9.9",  "Offset",       P::Shift},

    {"0.9.7",  "Lfo Width",    P::Lfo2Asym},
    {"0.9.7",  "Lfo Shape",    P::Lfo2Curve},

    {"0.9.25", "Lp Circuit",   P::LpActive,                  Becomes("No"),    Is("Lp Circuit", "----")},
    {"0.9.25", "Lp Circuit",   P::LpCircuit,                 CircuitMap},
    {"0.9.25", "Hp Circuit",   P::HpActive,                  Becomes("No"),    Is("Hp Circuit", "----")},
    {"0.9.25", "Hp Circuit",   P::HpCircuit,                 CircuitMap},
    {"0.9.25", "Drive",        P::LpDrive},
    {"0.9.25", "Drive",        P::HpDrive},
    {"0.9.25", "Safe Res",     P::LpSafeRes},
    {"0.9.25", "Safe Res",     P::HpSafeRes},
    {"0.9.25", "Step Freq",    P::GlideMode,                 GlideMap},

    {"0.9.25", "Mod1 Lfo",     Cell(From::Lfo2, To::HpFreq), Copied,           Is("Mod1 Dest", "HpFreq")},
    {"0.9.25", "Mod1 Env1",    Cell(From::Env1, To::HpFreq), Copied,           Is("Mod1 Dest", "HpFreq")},
    {"0.9.25", "Mod1 Fm",      Cell(From::Fm,   To::HpFreq), Copied,           Is("Mod1 Dest", "HpFreq")},

    // The spread is no longer a destination. An LFO whose channels are in opposite phase, on the shift, stands in.
    {"0.9.25", "Mod1 Lfo",     Cell(From::Lfo2, To::Shift),  Copied,           Is("Mod1 Dest", "Spread")},
    {"0.9.25", "Mod1 Lfo",     P::Lfo2Spread,                Becomes("180"),   Is("Mod1 Dest", "Spread")},
    {"0.9.25", "Mod1 Env1",    Cell(From::Lfo1, To::Shift),  Copied,           Is("Mod1 Dest", "Spread")},
    {"0.9.25", "Mod1 Env1",    P::Lfo1Active,                Becomes("Yes"),   Is("Mod1 Dest", "Spread")},
    {"0.9.25", "Mod1 Env1",    P::Lfo1Rate,                  Becomes("0 Hz"),  Is("Mod1 Dest", "Spread")},
    {"0.9.25", "Mod1 Env1",    P::Lfo1Mult,                  Becomes("1 x"),   Is("Mod1 Dest", "Spread")},
    {"0.9.25", "Mod1 Env1",    P::Lfo1Spread,                Becomes("180"),   Is("Mod1 Dest", "Spread")},
    {"0.9.25", "Mod1 Env1",    P::Lfo1Level,                 Becomes("Env 1"), Is("Mod1 Dest", "Spread")},

    {"0.9.25", "Mod2 Lfo",     Cell(From::Lfo2, To::Pre),    Copied,           Is("Mod2 Dest", "Pre")},
    {"0.9.25", "Mod2 Env2",    Cell(From::Env2, To::Pre),    Copied,           Is("Mod2 Dest", "Pre")},
    {"0.9.25", "Mod2 Fm",      Cell(From::Fm,   To::Pre),    Copied,           Is("Mod2 Dest", "Pre")},
    {"0.9.25", "Mod2 Lfo",     Cell(From::Lfo2, To::Post),   Copied,           IsNoneOf("Mod2 Dest", "Off,Pre")},
    {"0.9.25", "Mod2 Env2",    Cell(From::Env2, To::Post),   Copied,           IsNoneOf("Mod2 Dest", "Off,Pre")},
    {"0.9.25", "Mod2 Fm",      Cell(From::Fm,   To::Post),   Copied,           IsNoneOf("Mod2 Dest", "Off,Pre")},

    {"0.9.25", "Mod3 Lfo",     Cell(From::Lfo2, To::LpFreq), Copied,           Is("Mod3 Dest", "LpFreq")},
    {"0.9.25", "Mod3 Env1",    Cell(From::Env1, To::LpFreq), Copied,           Is("Mod3 Dest", "LpFreq")},
    {"0.9.25", "Mod3 Fm",      Cell(From::Fm,   To::LpFreq), Copied,           Is("Mod3 Dest", "LpFreq")},
    {"0.9.25", "Mod3 Lfo",     Cell(From::Lfo2, To::Shift),  Copied,           Is("Mod3 Dest", "Shift")},
    {"0.9.25", "Mod3 Env1",    Cell(From::Env1, To::Shift),  Copied,           Is("Mod3 Dest", "Shift")},
    {"0.9.25", "Mod3 Fm",      Cell(From::Fm,   To::Shift),  Copied,           Is("Mod3 Dest", "Shift")},
    {"0.9.25", "Mod3 Lfo",     Cell(From::Lfo2, To::Post),   Copied,           IsNoneOf("Mod3 Dest", "Off,LpFreq,Shift")},
    {"0.9.25", "Mod3 Env1",    Cell(From::Env1, To::Post),   Copied,           IsNoneOf("Mod3 Dest", "Off,LpFreq,Shift")},
    {"0.9.25", "Mod3 Fm",      Cell(From::Fm,   To::Post),   Copied,           IsNoneOf("Mod3 Dest", "Off,LpFreq,Shift")},

    {"0.9.25", "Lfo Active",   P::Lfo2Active},
    {"0.9.25", "Lfo Rate",     P::Lfo2Rate},
    {"0.9.25", "Lfo Mult",     P::Lfo2Mult},
    {"0.9.25", "Lfo Asym",     P::Lfo2Asym},
    {"0.9.25", "Lfo Curve",    P::Lfo2Curve,                 Negated},
    {"0.9.25", "Lfo Swing",    P::Lfo2Swing},
    {"0.9.25", "Lfo Rand",     P::Lfo2Rand},
    {"0.9.25", "Lfo Phase",    P::Lfo2Phase},
    {"0.9.25", "Lfo Spread",   P::Lfo2Spread},
    {"0.9.25", "Lfo Sync",     P::Lfo2Sync},
    {"0.9.25", "Lfo Uni",      P::Lfo2Uni},
    {"0.9.25", "Lfo Source",   P::Lfo2Source},
    {"0.9.25", "Lfo Level",    P::Lfo2Level,                 LevelMap},
    {"0.9.25", "Lfo KeyTrack", P::Lfo2KeyTrack},
    {"0.9.25", "Env1 Source",  P::Env1Source,                EnvSourceMap},
    {"0.9.25", "Env2 Source",  P::Env2Source,                EnvSourceMap},
    {"0.9.25", "Fm Level",     P::FmLevel,                   LevelMap},
    {"0.9.25", "Fm Source",    P::FmSource,                  FmSourceMap},
};
// clang-format on

} // namespace

// Read calls this after it has set the version and read the parameters by their present names, so
// the rules have the last word. They look at the document and not at the values set so far, so no
// rule can trigger or block another.
void ResFiltPreset::Upgrade(const juce::XmlElement& parameters) {
    // As numbers, 0.9.7 is 9 * 255 + 7 = 2302, 0.9.9 is 2304 and 0.9.25 is 9 * 255 + 2 * 15 + 5 =
    // 2330. A preset of 0.9.9 thus skips the 0.9.7 rules and may take the others. Without a
    // version it counts as 0, and any rule may apply.
    const int presetVersion = VersionToNumber(GetVersion().toRawUTF8());
    for (const auto& [lastVersion, oldKey, index, effect, condition] : Rules) {
        juce::String oldText;
        if (presetVersion > VersionToNumber(lastVersion) || !GetTupleString(parameters, oldKey, oldText) ||
            !condition.HoldsFor(parameters))
            continue;

        const ConvertValue& converter = GetConverter(index);
        // What a case sets goes through SetValue, so a converted value that differs counts as a
        // change of the preset.
        switch (effect.kind) {
            case Effect::Copy: SetValueFromText(index, oldText); break;
            case Effect::Fixed: SetValueFromText(index, effect.text); break;
            case Effect::Map: MapOldText(index, effect.text, oldText); break;
            // The sign is flipped on the plain value, since a normalised one runs from 0 to 1 and
            // has no negative. A text read as 0.5 is stored as the normalised form of -0.5.
            case Effect::Negate:
                SetValue(index, converter.ToNormalised(-converter.TextToValue(oldText.toRawUTF8())));
                break;
        }
    }
}

// A text that the map lacks is one of today's, and has been read already.
void ResFiltPreset::MapOldText(int index, const juce::String& map, const juce::String& oldText) {
    // Entries after the first may begin with a space, hence the trim. The whole key must match, so
    // "Audio SC" passes over "Audio->In Main" and gets "In SC" from the next entry. What follows
    // the arrow is not trimmed.
    for (const juce::String& entry : juce::StringArray::fromTokens(map, ",", ""))
        if (entry.upToFirstOccurrenceOf("->", false, false).trim().equalsIgnoreCase(oldText))
            return SetValueFromText(index, entry.fromFirstOccurrenceOf("->", false, false));
}

} // namespace Quarnel
