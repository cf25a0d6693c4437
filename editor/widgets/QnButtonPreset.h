#pragma once

#include "editor/widgets/QnButtonArrow.h"

namespace Quarnel {

// The preset's name, between two arrows at the left end and the three bars of a menu at the right.
class QnButtonPreset final : public QnButton {
public:
    explicit QnButtonPreset(const juce::String& name);

    // A modified preset has an asterisk after its name. A change of letter case alone is not shown.
    void SetPresetName(const juce::String& name, bool modified);

    QnButtonArrow& GetNextArrow() { return next; }
    QnButtonArrow& GetPreviousArrow() { return previous; }

    void resized() override;
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    QnButtonArrow next{"Next Preset", QnButtonArrow::Direction::Right};
    QnButtonArrow previous{"Previous Preset", QnButtonArrow::Direction::Left};
    juce::String presetName;
    bool presetModified = false;
    juce::Path menuGlyph;
};

} // namespace Quarnel
