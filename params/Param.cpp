#include "params/Param.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {

Param::Param(int index, const char* name, const char* defaultText, const ConvertValue* converter)
    : index(index), name(name), converter(converter) {
    if (converter != nullptr)
        applied = value = converter->ToNormalised(defaultText != nullptr ? converter->TextToValue(defaultText) : 0);
}

void Param::SetNormalised(float newValue, Param* source, bool notify, bool force) {
    if (std::isnan(newValue))
        return;
    newValue = std::clamp(newValue, 0.0f, 1.0f);
    if (value.Exchange(newValue) != newValue || force)
        PassOn(source, notify, force);
}

void Param::PassOn(Param* source, bool notify, bool force) {
    Deliver();
    TellListener(notify);
    if (source == nullptr)
        SetMembersNormalised(value, this, true, force);
}

// When two threads set the value at once, looking again keeps the slower one from having the last word. The host hears
// of a change only once, since it may answer by setting the value itself; a value that overtook it is told silently.
void Param::TellListener(bool notify) {
    if (listener == nullptr)
        return;
    float told = value;
    listener->ParamChanged(index, told, notify);
    while (told != value) {
        told = value;
        listener->ParamChanged(index, told, false);
    }
}

void Param::SetMembersNormalised(float newValue, Param* source, bool notify, bool force) {
    for (Param* member : members)
        member->SetNormalised(newValue, source, notify, force);
}

juce::Array<int> Param::GetMemberIndices() const {
    juce::Array<int> indices;
    for (const Param* member : members)
        indices.add(member->index);
    return indices;
}

void ParamMacro::SetNormalised(float newValue, Param* source, bool notify, bool force) {
    if (source == nullptr || source == GetSelected())
        Param::SetNormalised(newValue, source, notify, force);
}

void ParamMacro::PassOn(Param* source, bool notify, bool force) {
    applied = value;
    if (Param* member = GetSelected(); member != nullptr && source == nullptr)
        member->SetNormalised(value, this, true, force);
    TellListener(notify);
}

void ParamMacro::Select(int member) {
    if (member < 0 || member >= members.GetSize() || selected.Exchange(member) == member)
        return;
    converter = members[member]->GetConverter();
    applied = value = members[member]->GetValue();
    TellListener(true);
}

int ParamMacro::GetIndex() const {
    const Param* member = GetSelected();
    return member != nullptr ? member->GetIndex() : index;
}

Param* ParamMacro::GetSelected() const {
    const int member = selected;
    return member >= 0 ? members[member] : nullptr;
}

} // namespace Quarnel
