#include "editor/widgets/QnLed.h"

#include "editor/widgets/Painting.h"

namespace Quarnel {
namespace {

// A level in sixty-fourths. It stays a float, which neither wraps around at a high level nor overflows.
float Round(double level) {
    return std::trunc(static_cast<float>(level * 64 + 0.5));
}

} // namespace

QnLed::QnLed(const juce::String& name, const juce::Image& strip, const LayoutRecord& row, const Thresholds& thresholds)
    : QnButton(name, strip, row), thresholds(thresholds) {}

void QnLed::SetLevels(bool dualMode, double level1, double level2) {
    if (dualMode == dual && Round(level1) == Round(negative) && Round(level2) == Round(positive))
        return;
    dual = dualMode;
    negative = level1;
    positive = level2;
    repaint();
}

float QnLed::Fade(double level, size_t band) const {
    const double fraction = (level - thresholds[band]) / (thresholds[band + 1] - thresholds[band]);
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

std::array<float, 3> QnLed::GetOpacities() const {
    if (dual) {
        const float below = Fade(-negative, 0), above = Fade(positive, 0);
        return {below, above / std::max(1.0f, below + above), 0};
    }
    // A frame is left out once the next one is fully lit.
    const float low = Fade(positive, 0), middle = Fade(positive, 1), high = Fade(positive, 2);
    return {middle < 1 ? low : 0, high < 1 ? middle : 0, high};
}

void QnLed::paintButton(juce::Graphics& g, bool, bool) {
    int frame = Off;
    DrawStripFrame(g, GetStrip(), frame, getLocalBounds());
    for (const float opacity : GetOpacities()) {
        ++frame;
        if (opacity > 0)
            DrawStripFrame(g, GetStrip(), frame, getLocalBounds(), opacity);
    }
}

} // namespace Quarnel
