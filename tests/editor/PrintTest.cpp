#include "tests/editor/EditorFixture.h"

namespace Quarnel::Test {
namespace {

// Capitals of fewer pixels than this cannot be told apart, nor letters squeezed to less of their width.
constexpr float ReadablePixels = 5;
constexpr float ReadableSqueeze = 0.75f;

class Print : public EditorFixture {
protected:
    // A capital's height as the window shows it, for a font of this height in content units.
    static float PixelsOf(const juce::Font& font, float scale) {
        return font.getHeight() * Fonts::CapitalHeight * scale / 2;
    }

    // What one line of print covers, in the widget's units, fitted into its box as the widgets fit it.
    struct Ink {
        juce::Rectangle<float> bounds;
        float fontHeight; // as drawn, after any shrinking
        float squeeze;    // the share of its natural width that it keeps
    };
    static Ink InkOf(const juce::Font& font, const juce::String& text, juce::Rectangle<float> box,
                     juce::Justification justification) {
        const auto area = box.getSmallestIntegerContainer().toFloat();
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText(font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 1,
                             0.5f);
        juce::Path outline;
        glyphs.createPath(outline);
        const auto line = glyphs.getBoundingBox(0, -1, true);
        return {outline.getBounds(), line.getHeight(), line.getWidth() / font.getStringWidthFloat(text)};
    }

    static void ExpectReadable(const Ink& ink, float scale, const juce::String& what) {
        EXPECT_GE(ink.fontHeight * Fonts::CapitalHeight * scale / 2, ReadablePixels - 0.01f) << what << " at " << scale;
        EXPECT_GE(ink.squeeze, ReadableSqueeze) << what << " at " << scale;
    }

    std::vector<QnButtonDest*> DestinationButtons() const {
        std::vector<QnButtonDest*> buttons;
        for (juce::Component* child : editor->getChildComponent(0)->getChildren())
            if (auto* button = dynamic_cast<QnButtonDest*>(child))
                buttons.push_back(button);
        return buttons;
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

// Lines of readable print would run into each other, and a list writes the item that it has chosen alone, in its
// window, whichever line that is and however long its name.
TEST_F(Print, AtHalfSizeAListWritesItsChosenItemReadably) {
    const struct {
        int index;
        const char* item;
    } cases[] = {
        {ParamIndex::Lfo2Source, "Manual"}, {ParamIndex::Env1Source, "In Main"}, {ParamIndex::FmSource, "In Sc"},
        {ParamIndex::Pad, "+12 dB"},        {ParamIndex::Lfo1Level, "Env 2"},
    };
    for (const float scale : {0.5f, 0.6f}) {
        editor->SetGuiScale(scale, false);
        for (const auto& [index, item] : cases) {
            Set(index, item);
            Tick();
            QnSlider& list = SliderOf(index);
            const auto lines = list.GetItemLines();
            ASSERT_EQ(lines.size(), 1u) << item << " at " << scale;
            EXPECT_EQ(lines[0].text, juce::String(Text(index)).toUpperCase()) << scale;
            const Ink ink = InkOf(list.GetTextLabel().getFont(), lines[0].text, lines[0].box, lines[0].justification);
            ExpectReadable(ink, scale, item);
            EXPECT_TRUE(list.GetItemGlass().contains(ink.bounds)) << item << " at " << scale;
        }
    }
}

TEST_F(Print, FromFullSizeUpAListWritesEveryItemOnItsOwnLine) {
    for (const float scale : {1.0f, 2.0f}) {
        editor->SetGuiScale(scale, false);
        for (const int index : {ParamIndex::Lfo2Source, ParamIndex::Pad, ParamIndex::FmSource, ParamIndex::GlideMode}) {
            QnSlider& list = SliderOf(index);
            const juce::Font font = list.GetTextLabel().getFont();
            EXPECT_EQ(font.getHeight(), 20) << index << " at " << scale;
            const auto lines = list.GetItemLines();
            ASSERT_EQ(static_cast<int>(lines.size()), filter->getParameterNumSteps(index)) << index;
            float above = 0;
            for (const QnSlider::ItemLine& line : lines) {
                const Ink ink = InkOf(font, line.text, line.box, line.justification);
                EXPECT_GE(ink.bounds.getY(), above) << line.text << " of " << index << " at " << scale;
                EXPECT_TRUE(list.getLocalBounds().toFloat().contains(ink.bounds)) << line.text;
                above = ink.bounds.getBottom();
            }
        }
    }
}

// Each caption lies on the button's face, clear of the icon, and from 100 % up the icon is there.
TEST_F(Print, EveryDestinationCaptionHasRoomToBeRead) {
    for (const float scale : {0.5f, 0.6f, 1.0f, 2.0f}) {
        editor->SetGuiScale(scale, false);
        for (const QnButtonDest* button : DestinationButtons()) {
            const juce::String& caption = button->GetRow()->caption;
            const Ink ink =
                InkOf(button->GetCaptionFont(), caption, button->GetCaptionBox(), juce::Justification::centredBottom);
            ExpectReadable(ink, scale, caption);
            // The tail of a Q may reach into the margin below the face.
            const auto room = button->getLocalBounds().toFloat().reduced(button->GetRow()->inset, 0);
            EXPECT_TRUE(room.contains(ink.bounds)) << caption << " at " << scale;
            EXPECT_FALSE(button->GetIconBox().intersects(ink.bounds)) << caption << " at " << scale;
            if (scale >= 1) {
                EXPECT_FALSE(button->GetIconBox().isEmpty()) << caption << " at " << scale;
            }
        }
    }
}

} // namespace
} // namespace Quarnel::Test
