#include "tests/editor/EditorFixture.h"

namespace Quarnel::Test {
namespace {

// Capitals of fewer pixels than this cannot be told apart.
constexpr float ReadablePixels = 5;

class Print : public EditorFixture {
protected:
    // A capital's height as the window shows it, for a font of this height in content units.
    static float PixelsOf(const juce::Font& font, float scale) {
        return font.getHeight() * Fonts::CapitalHeight * scale / 2;
    }

    // The power button shows an icon, and the maker's button has no place on this panel.
    static bool HasCaption(const QnButton& button) {
        if (dynamic_cast<const QnButtonPower*>(&button) != nullptr || button.getBounds().isEmpty())
            return false;
        return button.GetRow() != nullptr ? button.GetRow()->caption.isNotEmpty() : button.getButtonText().isNotEmpty();
    }

    // Every piece of print that the editor draws on the panel, by the widget's name, with its font.
    std::vector<std::pair<juce::String, juce::Font>> PrintOnPanel() const {
        std::vector<std::pair<juce::String, juce::Font>> print;
        for (juce::Component* child : editor->getChildComponent(0)->getChildren()) {
            if (const auto* label = dynamic_cast<QnLabel*>(child); label != nullptr && label->getText().isNotEmpty())
                print.emplace_back(child->getName(), label->getFont());
            if (const auto* button = dynamic_cast<QnButton*>(child); button != nullptr && HasCaption(*button))
                print.emplace_back(child->getName(), button->GetCaptionFont());
        }
        return print;
    }
};

TEST_F(Print, EveryWordOnThePanelCanBeReadAtHalfSize) {
    for (const float scale : {0.5f, 0.6f}) {
        editor->SetGuiScale(scale, false);
        for (const auto& [name, font] : PrintOnPanel())
            EXPECT_GE(PixelsOf(font, scale), ReadablePixels - 0.01f) << name << " at " << scale;
    }
}

// From 100 % up, the print is as the layout table sets it, in content units.
TEST_F(Print, FromFullSizeUpThePrintKeepsItsDesignedSize) {
    const struct {
        const char* widget;
        float height;
    } cases[] = {
        {"Lfo1Rate", 22}, // a small knob's caption
        {"LpFreq", 30},   // a large knob's caption
        {"DestValue", 20}, {"ModLabel", 20}, {"Info", 24}, {"Ver", 32},
    };
    for (const float scale : {1.0f, 2.0f}) {
        editor->SetGuiScale(scale, false);
        for (const auto& [widget, height] : cases)
            EXPECT_EQ(Find<QnLabel>(widget).getFont().getHeight(), height) << widget << " at " << scale;
        EXPECT_EQ(ButtonOf(ParamIndex::Lfo1Trig).GetCaptionFont().getHeight(), 20) << scale;
        EXPECT_EQ(Find<QnButton>("Hp Freq").GetCaptionFont().getHeight(), 20) << scale;
    }
}

// Where no widget lies, the window shows the background picture drawn for its scale pixel for pixel.
TEST_F(Print, EachScaleShowsTheBackgroundDrawnForIt) {
    const juce::Rectangle<int> title{24, 500, 72, 24}; // "LFO 1", in content units
    const struct {
        float scale;
        Picture picture;
        int divisor;
    } cases[] = {{0.5f, Picture::BackgroundSmall, 4}, {1, Picture::Background, 2}, {2, Picture::Background2x, 1}};
    for (const auto& [scale, picture, divisor] : cases) {
        editor->SetGuiScale(scale, false);
        const juce::Image shown = editor->createComponentSnapshot(editor->getLocalBounds());
        const juce::Image& drawn = (*decodedOnce)->GetPicture(picture);
        int largest = 0;
        for (int y = title.getY() / divisor; y < title.getBottom() / divisor; ++y)
            for (int x = title.getX() / divisor; x < title.getRight() / divisor; ++x) {
                const juce::Colour a = shown.getPixelAt(x, y), b = drawn.getPixelAt(x, y);
                largest = std::max({largest, std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                                    std::abs(a.getBlue() - b.getBlue())});
            }
        EXPECT_LE(largest, 2) << scale << " " << shown.getWidth();
    }
}

// An item list's lines lie closer than readable print is tall, and taller print would run them into each other.
TEST_F(Print, ItemListsKeepTheirSizeAtEveryScale) {
    for (const float scale : {0.5f, 1.0f, 2.0f}) {
        editor->SetGuiScale(scale, false);
        for (const int index : {ParamIndex::Lfo2Source, ParamIndex::Pad, ParamIndex::FmSource})
            EXPECT_EQ(SliderOf(index).GetTextLabel().getFont().getHeight(), 20) << index << " at " << scale;
    }
}

} // namespace
} // namespace Quarnel::Test
