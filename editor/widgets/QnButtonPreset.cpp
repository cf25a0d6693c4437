/*
 * Keeps the preset's name as the button's text and lays out two child arrows and a menu glyph
 * around it. The name and the glyph lose their highlight over an arrow, which relies on the arrows
 * repainting their parent when their state changes.
 */
#include "editor/widgets/QnButtonPreset.h"

namespace Quarnel {

QnButtonPreset::QnButtonPreset(const juce::String& name) : QnButton(name) {
    // JUCE's Button starts with its name as its text, which would show until a preset is named.
    setButtonText({});
    addAndMakeVisible(next);
    addAndMakeVisible(previous);
}

void QnButtonPreset::SetPresetName(const juce::String& name, bool modified) {
    if (name.equalsIgnoreCase(presetName) && modified == presetModified)
        return;
    presetName = name;
    presetModified = modified;
    setButtonText(modified ? name + "*" : name);
}

void QnButtonPreset::resized() {
    const int height = getHeight();
    // At a height of 20 the arrows start at -5 and 15, which puts their triangles at 3 to 13 and
    // 23 to 33.
    previous.setBounds(-(height / 4), 0, height, height);
    next.setBounds(height - height / 4, 0, height, height);

    // Rounds to whole pixels: a font height of 12 gives bars 3 high and 16 wide with gaps of 2.
    const auto ofFont = [&](float share) { return static_cast<int>(GetCaptionFont().getHeight() * share + 0.5f); };
    const int barHeight = ofFont(0.22f), barWidth = ofFont(1.3f), gap = ofFont(0.16666f);
    const int top = (height - (2 * gap + 3 * barHeight)) / 2;
    menuGlyph.clear();
    for (int bar = 0; bar < 3; ++bar)
        menuGlyph.addRectangle(
            juce::Rectangle(getWidth() - barWidth - barHeight, top + bar * (gap + barHeight), barWidth, barHeight));
}

void QnButtonPreset::paintButton(juce::Graphics& g, bool isMouseOver, bool) {
    const bool hot = isMouseOver && !next.isMouseOver() && !previous.isMouseOver();
    PaintOutline(g, isMouseOver);

    g.setFont(GetCaptionFont());
    g.setColour(TextColour(hot));
    g.drawText(getButtonText(), getLocalBounds().withTrimmedLeft(2), juce::Justification::horizontallyCentred, true);

    g.setColour(OutlineColour(hot));
    g.fillPath(menuGlyph);
}

} // namespace Quarnel
