#pragma once

#include "params/ConvertValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel {

// A widget's view of one parameter. Widgets never call the processor: they ask their listener.
class ControlValue {
public:
    class Listener {
    public:
        virtual ~Listener() = default;

        // The mouse entered or pressed the widget.
        virtual void ControlTouched(int parameterIndex) = 0;
        virtual void EditValueRequested(juce::Component* /*widget*/, int /*parameterIndex*/) {}
        virtual void ValueMenuRequested(juce::Component* /*widget*/, int /*parameterIndex*/) {}
    };

    virtual ~ControlValue() = default;

    virtual void SetNormalised(double normalised, juce::NotificationType notification) = 0;
    virtual double GetNormalised() const = 0;

    // Without a converter the plain value runs from 0 to 1.
    void SetConverter(const ConvertValue* newConverter) { converter = newConverter; }
    double TextToNormalised(const juce::String& text) const;
    juce::String NormalisedToText(double normalised) const;
    double NormalisedToValue(double normalised) const;
    double ValueToNormalised(double value) const;

    // The normalised value that the reset gesture restores.
    void SetDefaultValue(double normalised) { defaultValue = normalised; }
    double GetDefaultValue() const { return defaultValue; }

    void SetListener(Listener* newListener) { listener = newListener; }
    void SetParameterIndex(int index) { parameterIndex = index; }
    int GetParameterIndex() const { return parameterIndex; }

protected:
    const ConvertValue& GetConverter() const;
    juce::String ValueToText(float value) const;

    void ReportTouch();
    void RequestValueEntry(juce::Component& widget);
    void RequestValueMenu(juce::Component& widget);

private:
    double defaultValue = 0;
    const ConvertValue* converter = nullptr;
    Listener* listener = nullptr;
    int parameterIndex = -1;
};

} // namespace Quarnel
