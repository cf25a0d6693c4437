#include "params/ConvertLfoRate.h"

#include "params/NumberText.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

constexpr const char* NoteUnit = "Note";

// A whole note lasts two seconds at 120 beats per minute.
constexpr double WholeNoteHz = 0.5;

// Lengths of a million whole notes and more are written "oo", and those of a millionth and less "0".
constexpr double MaxLengthOctaves = 19.9316;

// In a note value "k" stands for 1024.
constexpr int Kilo = 1024;

StringFixed WithoutWhiteSpace(std::string_view text) {
    StringFixed result;
    for (const char c : text.substr(0, StringFixed::MaxLength)) {
        const char single[] = {c, 0};
        if (WhiteSpace.find(c) == std::string_view::npos)
            result.Append(single);
    }
    return result;
}

// Writes the length of 2^octaves whole notes, up to the unit: "1/8d ", "2 " or "1 k".
void WriteNoteLength(StringFixed& out, double octaves) {
    // A triplet (2/3) lies 0.415 above the octave below it, and a dotted note (3/2) 0.585.
    const double fraction = octaves - std::floor(octaves);
    const bool triplet = fraction > 0.4 && fraction <= 0.5;
    const bool dotted = fraction > 0.5 && fraction < 0.6;
    const int exponent = static_cast<int>(std::floor(octaves)) + (triplet ? 1 : 0);
    const int count = 1 << std::abs(exponent);

    StringFixed number;
    number.SetFloat(count >= Kilo ? count / Kilo : count, 0);
    out.Assign(exponent < 0 ? "1/" : "");
    out.Append(number.GetChars());
    out.Append(triplet ? "t" : dotted ? "d" : "");
    out.Append(count >= Kilo ? " k" : " ");
}

} // namespace

ConvertLfoBeat::ConvertLfoBeat() {
    SetRange("oo Note, 1/4 Note, 1/64 Note", NoteUnit, -4);
}

ConvertLfoBeat::ConvertLfoBeat(const ConvertLfoHz& hertz) : ConvertLfoBeat() {
    CopyRange(hertz);
}

float ConvertLfoBeat::TextToValue(const char* text) const {
    const StringFixed compact = WithoutWhiteSpace(ViewOf(text));
    auto value = UpToIgnoringCase(compact.GetChars(), NoteUnit);
    const bool reciprocal = value.starts_with("1/");
    if (reciprocal)
        value.remove_prefix(2);
    if (value.starts_with("oo"))
        return reciprocal ? 1e20f : 0;

    double wholeNotes = std::max(TextToNumber(value) * (ContainsIgnoringCase(value, "k") ? Kilo : 1), 2e-20);
    if (reciprocal)
        wholeNotes = 1 / wholeNotes;
    if (ContainsIgnoringCase(value, "d"))
        wholeNotes *= 1.5;
    if (ContainsIgnoringCase(value, "t"))
        wholeNotes *= 2.0 / 3;
    return KeepFinite(static_cast<float>(WholeNoteHz / wholeNotes));
}

StringFixed& ConvertLfoBeat::ValueToText(StringFixed& out, float value, bool) const {
    const double lengthOctaves = -SnapOctaves(value) - 1;
    if (std::abs(lengthOctaves) < MaxLengthOctaves)
        WriteNoteLength(out, lengthOctaves);
    else
        out.Assign(lengthOctaves > 0 ? "oo " : "0 ");
    out.Append(NoteUnit);
    return out;
}

float ConvertLfoBeat::FromNormalised(float normalised) const {
    return Limit(std::pow(2.0f, static_cast<float>(SnapOctaves(Unlimited(normalised)))), lo, hi);
}

void ConvertLfoBeat::SetTempo(double newBpm) {
    if (bpm.Exchange(newBpm) != newBpm)
        SetScale(GetFactor());
}

ConvertLfoHzBeat::ConvertLfoHzBeat(const char* hzRangeText) : hertz(hzRangeText), notes(hertz) {
    CopyRange(hertz);
}

const ConvertValue& ConvertLfoHzBeat::GetMode(bool synced) const {
    return synced ? static_cast<const ConvertValue&>(notes) : hertz;
}

float ConvertLfoHzBeat::TextToValue(const char* text) const {
    const auto view = ViewOf(text);
    return GetMode(ContainsIgnoringCase(view, NoteUnit) || (sync && !ContainsIgnoringCase(view, "Hz")))
        .TextToValue(text);
}

StringFixed& ConvertLfoHzBeat::ValueToText(StringFixed& out, float value, bool fullPrecision) const {
    return GetMode(sync).ValueToText(out, value, fullPrecision);
}

float ConvertLfoHzBeat::FromNormalised(float normalised) const {
    return GetMode(sync).FromNormalised(normalised);
}

void ConvertLfoHzBeat::SetSync(bool on) {
    if (sync.Exchange(on) != on)
        UpdateScale();
}

void ConvertLfoHzBeat::SetTempo(float bpm) {
    if (bpm == notes.GetTempo())
        return;
    notes.SetTempo(bpm);
    if (sync)
        UpdateScale();
}

// The mode and the tempo change on different threads. Looking again keeps the slower one from leaving a stale scale.
void ConvertLfoHzBeat::UpdateScale() {
    const auto wanted = [this] { return sync ? notes.GetFactor() : 1.0f; };
    float scale;
    do {
        scale = wanted();
        SetScale(scale);
    } while (std::islessgreater(scale, wanted()));
}

} // namespace Quarnel
