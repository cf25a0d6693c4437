// The parameters as the host sees them.

#include "plugin/QuarnelFilter.h"

namespace Quarnel {

// The preset takes the value before the host hears of it, so a host that answers by calling
// getParameter reads the new value.
void QuarnelFilter::ParamChanged(int index, float value, bool notify) {
    // A macro only mirrors a member, whose own change is what counts.
    if (index < getNumParameters())
        GetCurrentPreset().SetValue(index, value);
    else
        GetCurrentPreset().SetValueUncounted(index, value);

    if (notify)
        sendParameterChangeToHost(index, value);
}

// Reads the current preset, while setParameter writes to the parameters. An index that is no
// parameter reads as 0.
float QuarnelFilter::getParameter(int index) {
    return IsParam(index) ? GetCurrentPreset().GetValue(index) : 0;
}

void QuarnelFilter::setParameter(int index, float value) {
    if (IsParam(index))
        params.SetParamNormalised(index, value);
}

float QuarnelFilter::getParameterDefaultValue(int index) {
    return IsParam(index) ? GetDefaultPreset().GetValue(index) : 0;
}

const juce::String QuarnelFilter::getParameterName(int index) {
    return IsParam(index) ? GetParam(index).GetName() : juce::String();
}

// For an index that is no parameter, getParameter's 0 is never shown, since the text comes back
// empty.
const juce::String QuarnelFilter::getParameterText(int index) {
    return getParameterTextForValue(index, getParameter(index));
}

// The value is normalised, as in getParameter, and the converter first takes it to the parameter's
// own range, which the text is made from.
juce::String QuarnelFilter::getParameterTextForValue(int index, float value) {
    if (!IsParam(index))
        return {};
    const ConvertValue& converter = *GetParam(index).GetConverter();
    StringFixed text;
    return converter.ValueToText(text, converter.FromNormalised(value), false).GetChars();
}

// The way back from getParameterTextForValue: the text becomes a value in the parameter's own
// range, and that is normalised for the host.
float QuarnelFilter::getParameterValueForText(int index, const juce::String& text) {
    if (!IsParam(index))
        return 0;
    const ConvertValue& converter = *GetParam(index).GetConverter();
    return converter.ToNormalised(converter.TextToValue(text.toRawUTF8()));
}

int QuarnelFilter::getParameterNumSteps(int index) {
    return IsParam(index) ? GetParam(index).GetConverter()->GetNumSteps() : 0;
}

bool QuarnelFilter::isParameterSwitch(int index) {
    return IsParam(index) && GetParam(index).GetConverter()->IsSwitch();
}

int QuarnelFilter::getParameterNumMembers(int index) {
    return IsParam(index) ? GetParam(index).GetNumMembers() : 0;
}

juce::Array<int> QuarnelFilter::getParameterMembers(int index) {
    return IsParam(index) ? GetParam(index).GetMemberIndices() : juce::Array<int>();
}

} // namespace Quarnel
