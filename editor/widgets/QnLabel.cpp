/*
 * Adds an outline, a prefix and click reports to JUCE's label. SetListener also decides whether
 * the label takes mouse clicks at all.
 */
#include "editor/widgets/QnLabel.h"

#include "editor/widgets/Painting.h"

namespace Quarnel {

QnLabel::QnLabel(const juce::String& name, const juce::String& text) : Label(name, text) {
    setInterceptsMouseClicks(true, true);
}

void QnLabel::SetListener(Listener* newListener) {
    listener = newListener;
    setInterceptsMouseClicks(listener != nullptr, listener != nullptr);
}

void QnLabel::SetTextWithPrefix(const juce::String& text) {
    // The prefix is joined in here, so a later SetPrefix shows only after the next call.
    setText(prefix + text, juce::dontSendNotification);
}

void QnLabel::SetStyle(const juce::Font& font, juce::Colour textColour, juce::Justification justification) {
    setFont(font);
    setJustificationType(justification);
    setColour(textColourId, textColour);
    setColour(backgroundColourId, juce::Colours::transparentBlack);
    // JUCE's own square outline is hidden, as paint() draws one from outlineColour instead.
    setColour(outlineColourId, juce::Colours::transparentBlack);
}

void QnLabel::paint(juce::Graphics& g) {
    // A default colour is transparent, so there is no outline until one is set.
    if (!outlineColour.isTransparent())
        DrawOutline(g, getLocalBounds(), outlineColour);
    Label::paint(g);
}

// Reports the press without waiting for the release.
void QnLabel::mouseDown(const juce::MouseEvent&) {
    if (listener != nullptr)
        listener->LabelClicked(this);
}

} // namespace Quarnel
