#include "plugin/presets/QuarnelPreset.h"

#include "plugin/Identity.h"
#include "plugin/Tuples.h"
#include "plugin/XmlReader.h"

#include <climits>

namespace Quarnel {
namespace {

constexpr char ParametersTag[] = "Parameters", NameAttribute[] = "Name", VersionAttribute[] = "Version";

} // namespace

bool QuarnelPreset::SetName(const juce::String& newName) {
    return CountChange(name.Exchange(newName) != newName);
}

bool QuarnelPreset::SetVersion(const juce::String& newVersion) {
    if (newVersion.equalsIgnoreCase(version.Get()))
        return false;
    version.Exchange(newVersion);
    return CountChange(true);
}

bool QuarnelPreset::SetValue(int index, float value) {
    return CountChange(values[index].Exchange(value) != value);
}

void QuarnelPreset::SetValueFromText(int index, const juce::String& text) {
    const ConvertValue& converter = GetConverter(index);
    SetValue(index, converter.ToNormalised(converter.TextToValue(text.toRawUTF8())));
}

// Two threads may count the same number twice. All that matters is whether it is above 0.
bool QuarnelPreset::CountChange(bool changed) {
    if (const int count = changeCount; changed && count < INT_MAX)
        changeCount = count + 1;
    return changed;
}

juce::XmlElement& QuarnelPreset::Write(juce::XmlElement& parent) const {
    juce::XmlElement& element = *parent.createNewChildElement(Tag);
    element.setAttribute(NameAttribute, GetName());
    element.setAttribute(VersionAttribute, Identity::VersionText);

    juce::XmlElement& parameters = *element.createNewChildElement(ParametersTag);
    for (const Param* param : *params.Get()) {
        if (!param->HasOwnIndex())
            continue;
        const ConvertValue& converter = GetWritingConverter(param->GetIndex());
        StringFixed text;
        converter.ValueToText(text, converter.FromNormalised(values[param->GetIndex()]), true);
        AddTupleText(parameters, param->GetName(), text.GetChars());
    }
    return element;
}

bool QuarnelPreset::Read(const juce::XmlElement& element) {
    const juce::XmlElement* const parameters = FindChild(element, ParametersTag);
    if (parameters == nullptr)
        return false;

    SetName(element.getStringAttribute(NameAttribute));
    SetVersion(element.getStringAttribute(VersionAttribute));
    const ParamGroup& table = *params.Get();
    for (int index = 0; index < table.GetSize(); ++index)
        if (juce::String text; GetTupleString(*parameters, table[index]->GetName(), text))
            SetValueFromText(index, text);
    Upgrade(*parameters);
    return true;
}

} // namespace Quarnel
