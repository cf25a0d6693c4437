/*
 * Converts one parameter between normalised position, plain value and text through a single
 * converter, and passes the widget's gestures to its listener under the parameter's index.
 */
#include "editor/widgets/ControlValue.h"

#include "params/ConvertFloat.h"

namespace Quarnel {

const ConvertValue& ControlValue::GetConverter() const {
    // Built on first use and shared by all instances, so the returned reference outlives the
    // widget.
    static const ConvertFloat unitRange("0, 1", "", 0);
    return converter != nullptr ? *converter : unitRange;
}

double ControlValue::TextToNormalised(const juce::String& text) const {
    return ValueToNormalised(GetConverter().TextToValue(text.toRawUTF8()));
}

juce::String ControlValue::NormalisedToText(double normalised) const {
    return ValueToText(static_cast<float>(NormalisedToValue(normalised)));
}

double ControlValue::NormalisedToValue(double normalised) const {
    return GetConverter().FromNormalised(static_cast<float>(normalised));
}

double ControlValue::ValueToNormalised(double value) const {
    return GetConverter().ToNormalised(static_cast<float>(value));
}

juce::String ControlValue::ValueToText(float value) const {
    StringFixed text;
    // The returned string is constructed before the local buffer is destroyed.
    return GetConverter().ValueToText(text, value, false).GetChars();
}

void ControlValue::ReportTouch() {
    // With no listener the touch is dropped; before SetParameterIndex is called, the index
    // reported is -1.
    if (listener != nullptr)
        listener->ControlTouched(parameterIndex);
}

void ControlValue::RequestValueEntry(juce::Component& widget) {
    if (listener != nullptr)
        listener->EditValueRequested(&widget, parameterIndex);
}

void ControlValue::RequestValueMenu(juce::Component& widget) {
    if (listener != nullptr)
        listener->ValueMenuRequested(&widget, parameterIndex);
}

} // namespace Quarnel
