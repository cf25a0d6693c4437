#pragma once

#include "editor/ModalCallback.h"
#include "editor/widgets/QnButtonText.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel {

// The product's name, version and credits on a dark veil over the whole panel. A click closes it.
class AboutBox : public juce::Component, public juce::Button::Listener, public QuarnelModalCallbackListener {
public:
    // Every size in the box is multiplied by the scale.
    AboutBox(const juce::String& aboutText, float scale);

    void SetFonts(const juce::Font& title, const juce::Font& body);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void buttonClicked(juce::Button* button) override;
    void ModalFinished(int source, int result, QuarnelEditorCallback* callback) override;

private:
    int Scaled(float size) const { return static_cast<int>(size * scale); }
    void PaintVeil(juce::Graphics& g) const;
    void PaintLogo(juce::Graphics& g) const;
    void PaintTexts(juce::Graphics& g) const;

    QnButtonText webButton;
    const std::unique_ptr<juce::Drawable> logo;
    juce::Font titleFont, bodyFont;
    const juce::String aboutText;
    const float scale;
};

} // namespace Quarnel
