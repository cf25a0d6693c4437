#pragma once

#include "editor/widgets/QnButton.h"

#include <array>

namespace Quarnel {

// A level light, which cannot be pressed. Its strip has a dark frame and three lit ones.
//
// In single mode each lit frame fades in between two neighbouring thresholds. In dual mode the first shows the
// negative peak of a bipolar signal and the second its positive peak.
class QnLed final : public QnButton {
public:
    using Thresholds = std::array<float, 4>; // strictly increasing

    QnLed(const juce::String& name, const juce::Image& strip, const LayoutRecord& row, const Thresholds& thresholds);

    // Level 1 is the negative peak, and counts in dual mode only. Changes of less than about 1/64 are not shown.
    void SetLevels(bool dualMode, double level1, double level2);
    void SetNormalised(double level, juce::NotificationType) override { SetLevels(dual, negative, level); }
    double GetNormalised() const override { return positive; }

    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    void mouseDown(const juce::MouseEvent&) override {}

private:
    float Fade(double level, size_t band) const;
    std::array<float, 3> GetOpacities() const;

    Thresholds thresholds;
    double negative = 0, positive = 0;
    bool dual = false;
};

} // namespace Quarnel
