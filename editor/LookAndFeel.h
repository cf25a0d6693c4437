#pragma once

#include "editor/Fonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel {

// The look of everything that JUCE draws for us: menus, text entries and dialogs. It is JUCE's third look, with the
// ticks, crosses and window buttons of the second, and with menus in the colours of the panel.
class LookAndFeel_V3_Quarnel final : public juce::LookAndFeel_V3, private juce::DeletedAtShutdown {
public:
    // Makes this the default look until JUCE shuts down. Further calls change nothing.
    static void Install();

    juce::Path getTickShape(float height) override;
    juce::Path getCrossShape(float height) override;
    juce::Button* createDocumentWindowButton(int buttonType) override;
    void drawCornerResizer(juce::Graphics& g, int width, int height, bool isMouseOver, bool isDragging) override;
    juce::Font getPopupMenuFont() override;
    // No shadow: JUCE makes it of four more windows, which are solid black on a desktop without a compositor.
    int getMenuWindowFlags() override { return 0; }
    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float position, float minPosition,
                          float maxPosition, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawTabButton(juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;

    // JUCE makes a shadow of four more windows, which under Wine hold up the first menu for ten seconds.
    std::unique_ptr<juce::DropShadower> createDropShadowerForComponent(juce::Component&) override { return nullptr; }

private:
    LookAndFeel_V3_Quarnel();

    juce::SharedResourcePointer<Fonts> fonts;
};

} // namespace Quarnel
