#pragma once

#include "editor/Layout.h"
#include "editor/widgets/ControlValue.h"

namespace Quarnel {

// A button that shows one frame of a film strip under its caption. It fires as the mouse goes down.
class QnButton : public ControlValue, public juce::Button {
public:
    // It toggles if its row says so. With a null strip it is an invisible area to click on.
    QnButton(const juce::String& name, const juce::Image& strip, const LayoutRecord& row);

    const LayoutRecord* GetRow() const { return row; }

    // The normalised value from which the button is on.
    void SetThreshold(float newThreshold) { threshold = newThreshold; }
    void SetNormalised(double normalised, juce::NotificationType notification) override;
    double GetNormalised() const override { return getToggleState() ? 1 : 0; }

    void SetCaption(const juce::String& text, juce::Colour colour);
    void SetCaptionFont(const juce::Font& font);
    void SetCaptionFontHeight(int height) { SetCaptionFont(captionFont.withHeight(static_cast<float>(height))); }
    const juce::Font& GetCaptionFont() const { return captionFont; }

    virtual int GetFrameIndex() const;
    // Where the caption is written, in the button's own units.
    virtual juce::Rectangle<float> GetCaptionBox() const;

    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    void mouseEnter(const juce::MouseEvent& event) override;

protected:
    enum Frame { Off = 0, On = 1, Selected = 3, InUseButInactive = 4, InUse = 6 };

    // For the buttons that draw themselves.
    explicit QnButton(const juce::String& name);

    const juce::Image& GetStrip() const { return strip; }
    // The caption's box on the face, with this much of the face's left end left to something else.
    juce::Rectangle<float> CaptionBoxBeside(float leftEnd) const;
    // The caption has grown beyond its designed size to be read at a small scale.
    bool HasGrownCaption() const { return captionFont.getHeight() > row->captionHeight; }
    void PaintStripAndCaption(juce::Graphics& g, const juce::Image& shownStrip) const;
    void PaintOutline(juce::Graphics& g, bool isMouseOver) const;

    // Under the mouse, everything in the top bar is brighter.
    static juce::Colour OutlineColour(bool isMouseOver);
    static juce::Colour TextColour(bool isMouseOver);

private:
    juce::String caption;
    juce::Font captionFont;
    juce::Colour captionColour;
    juce::Image strip;
    const LayoutRecord* row = nullptr;
    float threshold = 0.5f;
};

} // namespace Quarnel
