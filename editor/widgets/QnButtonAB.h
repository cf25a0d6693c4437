#pragma once

#include "editor/widgets/QnButton.h"

namespace Quarnel {

// The compare switch, "A/B" with the current slot's letter bright. It is on while that is slot B.
class QnButtonAB final : public QnButton {
public:
    explicit QnButtonAB(const juce::String& name) : QnButton(name) { setClickingTogglesState(true); }

    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace Quarnel
