#pragma once

#include "params/ParamGroup.h"
#include "params/arrays/Relaxed.h"
#include "plugin/ParamIndex.h"
#include "plugin/presets/SharedText.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>

namespace Quarnel {

// One sound: a name and the normalised value of every parameter.
// Each field is safe to share between threads, and the audio thread may use all but the texts. To read or replace a
// processor's preset as a whole, go through the processor, which makes such work take turns.
class QuarnelPreset {
public:
    static constexpr char Tag[] = "Preset";

    // The parameters give the values their names and texts. The table may still be empty.
    explicit QuarnelPreset(const ParamGroup& params) : params(&params) {}
    virtual ~QuarnelPreset() = default;

    // Copies that take in all that the subclass holds. Assign needs a preset of the same class.
    virtual std::unique_ptr<QuarnelPreset> Clone() const = 0;
    virtual void Assign(const QuarnelPreset& other) = 0;

    // The setters count a change, and return true, when the new value differs. A version's letter case makes none.
    juce::String GetName() const { return name.Get(); }
    bool SetName(const juce::String& newName);
    juce::String GetVersion() const { return version.Get(); }
    bool SetVersion(const juce::String& newVersion);
    float GetValue(int index) const { return values[index]; }
    bool SetValue(int index, float value);
    void SetValueFromText(int index, const juce::String& text);

    // For a value that follows from something else, and so is no change of the sound.
    void SetValueUncounted(int index, float value) { values[index] = value; }

    bool IsModified() const { return changeCount > 0; }
    void ClearChanges() { changeCount = 0; }

    // Appends a Preset element, and returns it.
    virtual juce::XmlElement& Write(juce::XmlElement& parent) const;

    // Takes from a Preset element what it holds, and leaves the rest. It fails on one without parameters.
    virtual bool Read(const juce::XmlElement& element);

protected:
    QuarnelPreset(const QuarnelPreset&) = default;
    QuarnelPreset& operator=(const QuarnelPreset&) = default;

    // Carries over what an older version kept under other keys or texts.
    virtual void Upgrade(const juce::XmlElement& /*parameters*/) {}

    virtual const ConvertValue& GetWritingConverter(int index) const { return GetConverter(index); }
    bool CountChange(bool changed);
    const ConvertValue& GetConverter(int index) const { return *(*params.Get())[index]->GetConverter(); }
    float GetPlainValue(int index) const { return GetConverter(index).FromNormalised(values[index]); }

private:
    SharedText name;
    SharedText version; // of the program that wrote the document last read
    Relaxed<int> changeCount;
    std::array<Relaxed<float>, ParamIndex::Count> values;
    Relaxed<const ParamGroup*> params;
};

} // namespace Quarnel
