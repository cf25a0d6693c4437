#pragma once

#include "editor/widgets/QnButton.h"

namespace Quarnel {

// The power switch: an icon that dims while it is off. Unlike the other buttons it fires as the mouse comes up.
class QnButtonPower final : public QnButton {
public:
    QnButtonPower(const juce::String& name, std::unique_ptr<juce::Drawable> icon);

    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    std::unique_ptr<juce::Drawable> icon;
};

} // namespace Quarnel
