#include "editor/AboutBox.h"

#include "editor/Artwork.h"
#include "editor/Colours.h"
#include "plugin/Identity.h"

namespace Quarnel {
namespace {

constexpr const char* WebAddress = "quarnel.example.com";
constexpr const char* Tagline = "Two analogue filter stages, ten circuits, and five ways to move them";
constexpr const char* Maker = "Designed and built by Quarnel, with JUCE";
constexpr const char* Typefaces = "Typefaces: Play (Jonas Hecksher, OFL), Roboto (Google, Apache 2.0)";

} // namespace

AboutBox::AboutBox(const juce::String& text, float sizeScale)
    : webButton(WebAddress), logo(Artwork::MakeDrawing(Drawing::Logo)), aboutText(text), scale(sizeScale) {
    webButton.SetHighlightMode(QnButtonText::Highlight::Always);
    webButton.SetOutlineThickness(scale);
    webButton.addListener(this);
    addAndMakeVisible(webButton);
}

void AboutBox::SetFonts(const juce::Font& title, const juce::Font& body) {
    titleFont = title;
    bodyFont = body;
    webButton.SetCaptionFont(title.withHeight(14 * scale));
}

void AboutBox::paint(juce::Graphics& g) {
    PaintVeil(g);
    PaintLogo(g);
    PaintTexts(g);
    g.setColour(AmberFaintColour);
    g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(0.5f), 6, 1);
}

// It closes up towards the middle, where the panel's captions would otherwise show between the lines.
void AboutBox::PaintVeil(juce::Graphics& g) const {
    // The alpha is 200 of 255, about 0.78, at the left and right edges, and 0.97 from a quarter to
    // three quarters of the width.
    const auto thin = juce::Colour::fromRGBA(0, 0, 0, 200);
    auto veil = juce::ColourGradient::horizontal(thin, thin, getLocalBounds());
    for (const double position : {0.25, 0.75})
        veil.addColour(position, thin.withAlpha(0.97f));
    g.setGradientFill(veil);
    g.fillAll();
}

void AboutBox::PaintLogo(juce::Graphics& g) const {
    if (logo == nullptr)
        return;
    const auto drawing = logo->getDrawableBounds();
    const auto box = getLocalBounds().toFloat();
    // Matches the shorter sides: a drawing of 100 by 200 in a box of 600 by 400 is enlarged by 4.
    const float zoom = std::min(box.getWidth(), box.getHeight()) / std::min(drawing.getWidth(), drawing.getHeight());
    // Rotation and scaling work about the origin, so the drawing's centre goes there first.
    // Otherwise the logo would swing out of the middle of the box.
    const auto turned = juce::AffineTransform::translation(-drawing.getCentre()).rotated(-0.84f);
    logo->draw(g, 0.33f, turned.scaled(zoom).translated(box.getCentre()));
}

void AboutBox::PaintTexts(juce::Graphics& g) const {
    const int gap = Scaled(12);
    const int row = Scaled(13);
    // Each line cuts its height off the top of this area. At a scale of 2 the title takes 80 to
    // 138 and the version 138 to 164, which leaves the link at 190 clear.
    auto area = getLocalBounds().withTop(Scaled(40));
    const auto writeLine = [&](const juce::String& text, int height) {
        g.drawText(text, area.removeFromTop(height), juce::Justification::centred);
    };

    g.setColour(WhiteColour);
    g.setFont(titleFont.withHeight(static_cast<float>(Scaled(29))));
    writeLine(juce::String(Identity::Name).toUpperCase(), Scaled(29));
    g.setFont(bodyFont.withHeight(static_cast<float>(row)));
    writeLine(juce::String("Version ") + Identity::VersionText, row);

    // Skips the link: at a scale of 2 it ends at 226, and the text goes on at 274.
    area.setTop(webButton.getBottom() + 2 * gap);
    writeLine(Tagline, row);
    writeLine(Maker, row);
    area.removeFromTop(gap);
    writeLine(Typefaces, row);
    g.drawMultiLineText(aboutText, Scaled(5), area.getY() + row + 2 * gap, getWidth() - 2 * Scaled(5),
                        juce::Justification::centred, 2 * scale);
}

void AboutBox::resized() {
    webButton.setBounds((getWidth() - Scaled(178)) / 2, Scaled(95), Scaled(178), Scaled(18));
}

void AboutBox::mouseDown(const juce::MouseEvent&) {
    setVisible(false);
}

void AboutBox::buttonClicked(juce::Button*) {
    juce::URL(juce::String("https://") + WebAddress).launchInDefaultBrowser();
}

void AboutBox::ModalFinished(int source, int, QuarnelEditorCallback*) {
    if (source != ModalSource::None)
        return;
    // Ending the modal state does not hide a JUCE component, so that is done separately.
    exitModalState(0);
    setVisible(false);
}

} // namespace Quarnel
