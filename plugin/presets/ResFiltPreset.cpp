/*
 * Saves and loads the step patterns next to the parameters, which the base class handles, and
 * keeps the step count of the selected pattern in line with its parameter. Write leaves out
 * patterns at their default, and Read leaves untouched those that the document lacks. To get back
 * the sound that was saved, a preset must therefore hold default patterns before it is read.
 */
#include "plugin/presets/ResFiltPreset.h"

#include "params/ConvertLfoRate.h"
#include "params/NumberText.h"
#include "plugin/DocumentNumbers.h"
#include "plugin/XmlReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Quarnel {
namespace {

constexpr char StepSeqTag[] = "StepSeq", PatternTag[] = "Pattern";
constexpr char IndexAttribute[] = "Index", StepsAttribute[] = "Steps";

constexpr int PatternCount = LfoRhythmic2Steps::PatternCount, MaxSteps = LfoRhythmic2Steps::MaxSteps;
constexpr int DefaultStepCount = 4;

float ReadStepValue(const juce::String& text) {
    const double value = TextToNumber(text.toRawUTF8());
    // NaN and infinity fail the comparison and give 0. A double beyond the range of a float does
    // too, as its conversion would be undefined. 1.5 gives 1.
    return std::abs(value) <= FLT_MAX ? std::clamp(static_cast<float>(value), 0.0f, 1.0f) : 0;
}

} // namespace

juce::XmlElement& ResFiltPreset::Write(juce::XmlElement& parent) const {
    juce::XmlElement& element = QuarnelPreset::Write(parent);
    juce::XmlElement& sequence = *element.createNewChildElement(StepSeqTag);
    for (int pattern = 0; pattern < PatternCount; ++pattern) {
        if (IsPatternDefault(pattern))
            continue;
        juce::StringArray texts;
        for (const float value : steps.values[pattern])
            texts.add(WriteDecimal(value));

        juce::XmlElement& child = *sequence.createNewChildElement(PatternTag);
        // Counted from 1 in the document, from 0 here.
        child.setAttribute(IndexAttribute, pattern + 1);
        child.setAttribute(StepsAttribute, GetStepCount(pattern));
        child.addTextElement(texts.joinIntoString(","));
    }
    return element;
}

bool ResFiltPreset::Read(const juce::XmlElement& element) {
    if (!QuarnelPreset::Read(element))
        return false;
    if (const juce::XmlElement* const sequence = FindChild(element, StepSeqTag))
        for (const auto* child = FindChild(*sequence, PatternTag); child; child = FindNextSibling(*child, PatternTag))
            ReadPattern(*child);
    return true;
}

void ResFiltPreset::ReadPattern(const juce::XmlElement& element) {
    const std::int64_t number = ReadInteger(element.getStringAttribute(IndexAttribute));
    if (number < 1 || number > PatternCount)
        return;
    const int pattern = static_cast<int>(number) - 1;

    const std::int64_t count = ReadInteger(element.getStringAttribute(StepsAttribute, juce::String(DefaultStepCount)));
    // Clamped as 64 bits, before the cast could cut a huge number down to a wrong one.
    SetStepCount(pattern, static_cast<int>(std::clamp<std::int64_t>(count, 1, MaxSteps)));

    const auto texts = juce::StringArray::fromTokens(element.getAllSubText(), ",", "");
    // Surplus texts are ignored, and steps without a text keep their value.
    for (int step = 0; step < std::min(texts.size(), MaxSteps); ++step)
        SetStepValue(pattern, step, ReadStepValue(texts[step]));
}

bool ResFiltPreset::IsPatternDefault(int pattern) const {
    // By default the steps alternate between 1 and 0. They are compared in pairs, so MaxSteps must
    // be even.
    for (int step = 0; step < MaxSteps; step += 2)
        if (std::abs(GetStepValue(pattern, step) - 1) + std::abs(GetStepValue(pattern, step + 1)) > 1e-6f)
            return false;
    return GetStepCount(pattern) == DefaultStepCount;
}

int ResFiltPreset::GetSelectedPattern() const {
    // Adding a half makes the cast round to the nearest: 2.9999 becomes 3, not 2.
    return static_cast<int>(GetPlainValue(ParamIndex::Lfo2Pattern) + 0.5f);
}

void ResFiltPreset::CopyStepsParamToPattern() {
    SetStepCount(GetSelectedPattern(), static_cast<int>(GetPlainValue(ParamIndex::Lfo2Steps) + 0.5f));
}

void ResFiltPreset::CopyPatternToStepsParam() {
    const auto count = static_cast<float>(GetStepCount(GetSelectedPattern()));
    SetValueUncounted(ParamIndex::Lfo2Steps, GetConverter(ParamIndex::Lfo2Steps).ToNormalised(count));
    // The parameter may have settled on another count, which the pattern now takes over.
    CopyStepsParamToPattern();
}

// A rate converter follows the live sync switch, which is not this preset's unless it is the current one.
const ConvertValue& ResFiltPreset::GetWritingConverter(int index) const {
    if (index != ParamIndex::Lfo1Rate && index != ParamIndex::Lfo2Rate)
        return GetConverter(index);
    const int sync = index == ParamIndex::Lfo1Rate ? ParamIndex::Lfo1Sync : ParamIndex::Lfo2Sync;
    // The cast relies on both rate parameters having a ConvertLfoHzBeat.
    return static_cast<const ConvertLfoHzBeat&>(GetConverter(index)).GetMode(GetPlainValue(sync) >= 0.5f);
}

} // namespace Quarnel
