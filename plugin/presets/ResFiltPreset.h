#pragma once

#include "dsp/engine/LfoRhythmic2Steps.h"
#include "plugin/presets/QuarnelPreset.h"

namespace Quarnel {

// A sound of Vorlane: the parameters and the patterns of LFO 2.
class ResFiltPreset final : public QuarnelPreset {
public:
    using QuarnelPreset::QuarnelPreset;

    std::unique_ptr<QuarnelPreset> Clone() const override { return std::make_unique<ResFiltPreset>(*this); }
    void Assign(const QuarnelPreset& other) override { *this = static_cast<const ResFiltPreset&>(other); }

    juce::XmlElement& Write(juce::XmlElement& parent) const override;
    bool Read(const juce::XmlElement& element) override;

    const LfoRhythmic2Steps& GetSteps() const { return steps; }
    float GetStepValue(int pattern, int step) const { return steps.values[pattern][step]; }
    void SetStepValue(int pattern, int step, float value) { steps.values[pattern][step] = value; }
    // The user's edit of a step is a change of the sound, as that of a parameter is.
    bool EditStepValue(int pattern, int step, float value) {
        return CountChange(steps.values[pattern][step].Exchange(value) != value);
    }
    int GetStepCount(int pattern) const { return steps.counts[pattern]; }
    void SetStepCount(int pattern, int count) { steps.counts[pattern] = count; }
    bool IsPatternDefault(int pattern) const;

    // The step count of the selected pattern is held twice, by the pattern and by the "Lfo2 Steps" parameter.
    // Either can be made to follow the other. A count that the parameter does not offer becomes the nearest that it
    // does.
    int GetSelectedPattern() const;
    void CopyStepsParamToPattern();
    void CopyPatternToStepsParam();

private:
    void Upgrade(const juce::XmlElement& parameters) override;
    void MapOldText(int index, const juce::String& map, const juce::String& oldText);
    const ConvertValue& GetWritingConverter(int index) const override;
    void ReadPattern(const juce::XmlElement& element);

    LfoRhythmic2Steps steps;
};

} // namespace Quarnel
