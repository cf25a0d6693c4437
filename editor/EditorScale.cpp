#include "editor/QuarnelEditor.h"

namespace Quarnel {
namespace {

// The window at a scale of 1.
constexpr int PanelWidth = ContentWidth / 2, PanelHeight = ContentHeight / 2;
constexpr double AspectRatio = static_cast<double>(PanelWidth) / PanelHeight;
constexpr int ResizerSize = 16;

// The background picture for each range of scales, and its size as a divisor of the content's. JUCE skips pixels when
// it shrinks a picture to less than half, which would break up the print on the panel. Up to 70 %, the print of the
// larger pictures would come out too small to read, and a picture drawn for the small scales stands in.
struct Backdrop {
    float upTo; // physical pixels per pixel at 100 %
    Picture picture;
    float divisor;
};

// clang-format off
constexpr Backdrop Backdrops[]{
    {0.7f,                                    Picture::BackgroundSmall, 4},
    {1,                                       Picture::Background,      2},
    {std::numeric_limits<float>::infinity(), Picture::Background2x,    1},
};
// clang-format on

} // namespace

void FitSizeToAspect(int& width, int& height, double aspect) {
    const auto error = [aspect](int w, int h) { return std::abs(static_cast<double>(w) / h - aspect); };
    const int givenWidth = width, givenHeight = height;
    for (int w = givenWidth - 1; w <= givenWidth + 1; ++w)
        for (int h = givenHeight - 1; h <= givenHeight + 1; ++h)
            if (error(w, h) < error(width, height)) {
                width = w;
                height = h;
            }
}

void QuarnelEditor::SetWindowLimits() {
    const auto width = static_cast<int>(PanelWidth * desktopScale);
    const auto height = static_cast<int>(PanelHeight * desktopScale);
    limits.setSizeLimits(width / 2, height / 2, 2 * width, 2 * height);
    limits.setFixedAspectRatio(AspectRatio);
}

void QuarnelEditor::SetGuiScale(float scale, bool force) {
    if (scale == currentScale && !force)
        return;

    // The scale may come from a file or from the host, and so can be anything.
    scale = std::isnan(scale) ? 1 : std::clamp(scale, QuarnelSettings::MinGuiScale, QuarnelSettings::MaxGuiScale);
    const auto factor = static_cast<float>(scale * desktopScale);
    auto width = static_cast<int>(PanelWidth * factor), height = static_cast<int>(PanelHeight * factor);
    FitSizeToAspect(width, height, AspectRatio);

    // Even at the same size, the settings must come to hold the scale that is shown.
    if (width == getWidth() && height == getHeight())
        resized();
    else
        setSize(width, height);

    for (const Controls& bound : controls)
        if (bound.slider != nullptr)
            bound.slider->ScaleDragExtent(scale);
}

void QuarnelEditor::Print(std::function<void(const juce::Font&)> setFont, FontSlot slot, float height) {
    const PrintedText& text = print.emplace_back(std::move(setFont), slot, height);
    text.setFont(LegibleFont(slot, height));
}

juce::Font QuarnelEditor::LegibleFont(FontSlot slot, float height) const {
    const auto pixelsPerUnit = static_cast<float>(currentScale * desktopScale / 2);
    return GetFont(slot, std::max(height, Fonts::LegibleCapitalPixels / (Fonts::CapitalHeight * pixelsPerUnit)));
}

void QuarnelEditor::RestylePrint() {
    if (printScale == currentScale)
        return;
    printScale = currentScale;
    for (const PrintedText& text : print)
        text.setFont(LegibleFont(text.slot, text.height));
}

void QuarnelEditor::resized() {
    if (getLocalBounds().isEmpty())
        return;

    resizer.setBounds(static_cast<int>(getWidth() / desktopScale) - ResizerSize,
                      static_cast<int>(getHeight() / desktopScale) - ResizerSize, ResizerSize, ResizerSize);

    const auto panel = juce::Rectangle<float>(PanelWidth, PanelHeight) * static_cast<float>(desktopScale);
    const auto window = getLocalBounds().toFloat();
    currentScale = std::min(window.getWidth() / panel.getWidth(), window.getHeight() / panel.getHeight());
    content.setSize(juce::roundToInt(2 * panel.getWidth()), juce::roundToInt(2 * panel.getHeight()));
    content.setTransform(juce::AffineTransform::scale(currentScale / 2));
    popups.SetScale(currentScale);
    RestylePrint();
    filter.GetSettings().guiScale = currentScale;
}

void QuarnelEditor::paint(juce::Graphics& g) {
    g.fillAll(backgroundColour);
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor() * currentScale;
    const Backdrop& backdrop =
        *std::ranges::find_if(Backdrops, [&](const Backdrop& b) { return pixelScale <= b.upTo; });
    g.drawImageTransformed(artwork->GetPicture(backdrop.picture), content.getTransform().scaled(backdrop.divisor));
}

} // namespace Quarnel
