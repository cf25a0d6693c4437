#include "editor/displays/QnVisualiser.h"

#include "editor/Colours.h"
#include "editor/displays/StageResponse.h"

namespace Quarnel {
namespace {

using Complex = StageResponse::Complex;

constexpr double LowestHz = 10;
constexpr double FrequencyRatio = 2000;

// The marks of the gain scale, in the print of the frequencies along the top of the background picture. Each stands
// on the left, beside its line of the picture's grid.
struct GainMark {
    double decibels;
    const char* text;
    float baselineBelowLine; // units; negative above it
};

// clang-format off
constexpr GainMark GainMarks[]{
    {12,  "+12",  17},
    {0,   "0 dB", -5},
    {-12, "-12",  -5},
};
// clang-format on

constexpr float ScaleLeft = 7;           // units from the display's left edge
constexpr float ScaleCapitalHeight = 12; // units
constexpr float ScaleTracking = 0.03f;   // of the font's height

// The area under a gain curve.
juce::Path MakeFill(int width, int height, const auto& gainAt) {
    juce::Path path;
    path.startNewSubPath(0, static_cast<float>(height));
    for (int x = 0; x <= width; ++x) {
        const double hertz = LowestHz * std::pow(FrequencyRatio, static_cast<double>(x) / width);
        path.lineTo(static_cast<float>(x), QnVisualiser::GainToY(gainAt(hertz), height));
    }
    path.lineTo(static_cast<float>(width), static_cast<float>(height));
    path.closeSubPath();
    return path;
}

} // namespace

QnVisualiser::QnVisualiser() {
    addAndMakeVisible(modVisualiser);
}

float QnVisualiser::FrequencyToX(double hertz, int width) {
    return static_cast<float>(width * std::log(hertz / LowestHz) / std::log(FrequencyRatio));
}

float QnVisualiser::GainToY(double gain, int height) {
    const double doublings = std::fmin(std::fmax(std::log2(gain), -5), 5);
    return static_cast<float>(height - (doublings + 4) * height / 8 + 2);
}

void QnVisualiser::SetData(const StageView& newLp, const StageView& newHp, const MiscView& newMisc) {
    if (newLp == lp && newHp == hp && newMisc == misc)
        return;
    lp = newLp;
    hp = newHp;
    misc = newMisc;
    repaint();
}

void QnVisualiser::paint(juce::Graphics& g) {
    const StageResponse lowPass(lp, FilterStage::LowPass), highPass(hp, FilterStage::HighPass);
    const bool isSum = misc.routing == Routing::Parallel && (lp.active || hp.active);
    const Complex absent = isSum ? 0 : 1;

    for (const auto& [response, alpha] : {std::pair{&StageResponse::Current, 0.75f}, {&StageResponse::Swept, 0.5f}}) {
        const auto gainAt = [&, of = response](double hertz) {
            const Complex low = lp.active ? (lowPass.*of)(hertz) : absent;
            const Complex high = hp.active ? (highPass.*of)(hertz) : absent;
            const double mix = misc.mix;
            return std::abs(mix * (isSum ? high + low : high * low) + (1 - mix));
        };
        g.setColour(ResponseColour.withAlpha(alpha));
        g.fillPath(MakeFill(getWidth(), getHeight(), gainAt));
    }
    PaintGainScale(g);
}

// Baselines fall on even rows, which are whole pixels at 100 %. At the small scales the print grows until it can be
// read, and what stands below its line moves down with it.
void QnVisualiser::PaintGainScale(juce::Graphics& g) const {
    const auto pixelsPerUnit = g.getInternalContext().getPhysicalPixelScaleFactor();
    const float capital = std::max(ScaleCapitalHeight, Fonts::LegibleCapitalPixels / pixelsPerUnit);
    const juce::Font font = (*fonts)[FontSlot::Label].withHeight(capital / Fonts::CapitalHeight);
    g.setFont(font.withExtraKerningFactor(ScaleTracking));
    g.setColour(ScaleTextColour);
    for (const GainMark& mark : GainMarks) {
        const float line = GainToY(std::pow(10, mark.decibels / 20), getHeight());
        const float below = mark.baselineBelowLine + (mark.baselineBelowLine > 0 ? capital - ScaleCapitalHeight : 0);
        const float baseline = 2 * std::round((line + below) / 2);
        g.drawSingleLineText(mark.text, static_cast<int>(ScaleLeft), static_cast<int>(baseline));
    }
}

// The modulation display keeps clear of the selectors along the top and the bottom.
void QnVisualiser::resized() {
    modVisualiser.setBounds(getLocalBounds().withTrimmedTop(32).withTrimmedBottom(28));
}

} // namespace Quarnel
