#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel {

// A label that can have a rounded outline and a fixed prefix, reports clicks, and is never edited in place.
class QnLabel : public juce::Label {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void LabelClicked(QnLabel* label) = 0;
    };

    explicit QnLabel(const juce::String& name = {}, const juce::String& text = {});

    // With a null listener, clicks go to what lies behind the label.
    void SetListener(Listener* newListener);
    void SetOutlineColour(juce::Colour colour) { outlineColour = colour; }
    void SetPrefix(const juce::String& newPrefix) { prefix = newPrefix; }
    void SetTextWithPrefix(const juce::String& text);

    // Text of this font and colour, on no background.
    void SetStyle(const juce::Font& font, juce::Colour textColour,
                  juce::Justification justification = juce::Justification::centred);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;

private:
    juce::Colour outlineColour;
    Listener* listener = nullptr;
    juce::String prefix;
};

} // namespace Quarnel
