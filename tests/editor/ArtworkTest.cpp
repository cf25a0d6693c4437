/*
 * Checks that the layout table, the picture strips and the fonts agree with one another. The
 * fixture builds the layout from the processor's own converters, so the tick marks are tested with
 * the values that the parameters use. The tests look up rows by name, compare picture sizes with
 * widget bounds, and read single pixels for the knob pointers and titles. Layout coordinates
 * belong to the doubled background of 2040 by 788 pixels.
 */
#include "editor/Artwork.h"

#include "editor/Layout.h"
#include "plugin/ResFiltFilter.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {
namespace {

class ArtworkTest : public testing::Test {
protected:
    // The order matters: JUCE has to be up before the processor and go down after it, and the
    // layout's lambda asks the processor for its converters.
    juce::ScopedJuceInitialiser_GUI gui;
    ResFiltFilter processor;
    const LayoutList layout{[this](int i) -> const ConvertValue& { return *processor.GetParam(i).GetConverter(); }};
};

TEST_F(ArtworkTest, RowsAreFlippedAndDoubled) {
    const LayoutRecord& knob = *layout.Find("LpFreq");
    EXPECT_EQ(knob.GetBounds(), juce::Rectangle(1596, 76, 208, 208));
    EXPECT_EQ(knob.knobRadius, 64);
    EXPECT_EQ(knob.inset, 40);
    EXPECT_EQ(layout.Find("Pad")->GetBounds(), juce::Rectangle(26, 366, 88, 88));
    EXPECT_EQ(layout.Find("Nothing"), nullptr);
}

TEST_F(ArtworkTest, ADoubleClickChoosesTheNumeralUnderItOrElseItsSector) {
    const struct {
        const char* row;
        float degrees;
        const char* value;
    } cases[] = {
        {"LpFreq", 90, "800"}, {"LpFreq", 122, "800"}, {"LpFreq", 126, "135"}, {"LpFreq", -70, "20k"},
        {"LpFreq", -90, ""},   {"Shift", 225, "-72"},  {"Shift", 193, "-72"},  {"Shift", 180, "-48"},
    };
    for (const auto& [name, degrees, value] : cases) {
        const LayoutRecord& row = *layout.Find(name);
        const ConvertValue& converter = *processor.GetParam(row.parameter).GetConverter();
        // Angles run anticlockwise from the right with y upwards, so 90 is the top of the knob and
        // 225 its lower left, where Shift reads -72.
        const float angle = juce::degreesToRadians(degrees);
        // No tick, as in the gap below LpFreq at -90 degrees, becomes -1, which is outside the
        // normalised range.
        EXPECT_EQ(row.ticks.FindTick(std::cos(angle), std::sin(angle)).value_or(-1),
                  *value != 0 ? converter.ToNormalised(converter.TextToValue(value)) : -1)
            << name << " at " << degrees;
    }
}

TEST_F(ArtworkTest, EveryPictureFitsTheWidgetsThatShowIt) {
    const Artwork artwork;
    EXPECT_EQ(artwork.GetPicture(Picture::Background).getBounds(), juce::Rectangle(1020, 394));
    EXPECT_EQ(artwork.GetPicture(Picture::Background2x).getBounds(), juce::Rectangle(2040, 788));
    EXPECT_EQ(artwork.GetPicture(Picture::BackgroundSmall).getBounds(), juce::Rectangle(510, 197));

    for (const LayoutRecord& row : layout)
        for (const Picture picture : {row.picture, row.secondPicture}) {
            if (picture == Picture::None)
                continue;
            // A strip stacks its frames downwards, so its height is the widget's times the number
            // of frames. A selector has one frame for each step of its parameter; the other rows
            // take the count from the picture table.
            const int frames = row.type == RowType::ItemSelector
                                   ? processor.GetParam(row.parameter).GetConverter()->GetNumSteps()
                                   : PictureFiles[static_cast<size_t>(picture)].frames;
            EXPECT_EQ(artwork.GetPicture(picture).getWidth(), row.GetBounds().getWidth()) << row.name;
            EXPECT_EQ(artwork.GetPicture(picture).getHeight(), frames * row.GetBounds().getHeight()) << row.name;
        }
    for (const Drawing drawing : {Drawing::PowerIcon, Drawing::ModulationIcon, Drawing::Logo})
        EXPECT_NE(Artwork::MakeDrawing(drawing), nullptr);
}

TEST_F(ArtworkTest, KnobPointersTurnWithTheirFrames) {
    const Artwork artwork;
    for (const char* name : {"LpFreq", "LpRes", "Pre", "Track", "DestValue"}) {
        const LayoutRecord& row = *layout.Find(name);
        const juce::Image& strip =
            artwork.GetPicture(row.secondPicture != Picture::None ? row.secondPicture : row.picture);
        // The pointer is expected at the lower left in frame 0, at the top in frame 64 and at the
        // lower right in frame 128, with y downwards.
        for (const auto& [frame, x, y] : {std::tuple{0, -0.707f, 0.707f}, {64, 0, -1}, {128, 0.707f, 0.707f}}) {
            // Frames are squares as wide as the strip, so the centre of frame 64 lies 64.5 widths
            // down. The pixel probed is at 0.76 of the radius, or 48.6 pixels out for a radius of
            // 64.
            const auto centre = juce::Point(0.5f, frame + 0.5f) * strip.getWidth();
            const auto tip = (centre + juce::Point(x, y) * (0.76f * row.knobRadius)).toInt();
            EXPECT_GT(strip.getPixelAt(tip.x, tip.y).getRed(), 220) << name << " frame " << frame;
        }
    }
}

// The height in pixels of the amber print in an area of a picture.
int HeightOfTitle(const juce::Image& picture, juce::Rectangle<int> area) {
    int rows = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y) {
        bool isPrinted = false;
        // One amber pixel is enough for a row to count, and rows without any are left out,
        // wherever they lie.
        for (int x = area.getX(); x < area.getRight(); ++x) {
            const juce::Colour pixel = picture.getPixelAt(x, y);
            // Asking for more than twice as much red as blue rules out white and grey print,
            // however bright.
            isPrinted |= pixel.getRed() > 120 && pixel.getRed() > 2 * pixel.getBlue();
        }
        rows += isPrinted ? 1 : 0;
    }
    return rows;
}

// The titles of the lower sections, from their plates' top left corners: 6 px tall at 100 %.
TEST_F(ArtworkTest, ThePictureForTheSmallScalesHasTitlesThatCanBeRead) {
    const Artwork artwork;
    const juce::Rectangle<int> Titles[]{
        {3, 297, 140, 40}, {3, 496, 140, 40}, {984, 496, 140, 40}, {1718, 620, 100, 40}};
    // The plates are given in doubled coordinates, so they are halved for 100 % and quartered for
    // the small picture. Plain shrinking would leave 3 of the 6 rows, but at least 5 are wanted.
    for (const juce::Rectangle<int> title : Titles) {
        EXPECT_EQ(HeightOfTitle(artwork.GetPicture(Picture::Background), title / 2), 6) << title.toString();
        EXPECT_GE(HeightOfTitle(artwork.GetPicture(Picture::BackgroundSmall), title / 4), 5) << title.toString();
    }
}

TEST_F(ArtworkTest, NoCaptionHasToBeSqueezed) {
    constexpr float LabelBorder = 10;
    const Fonts fonts;
    for (const LayoutRecord& row : layout) {
        if (row.type == RowType::ItemSelector || row.caption.isEmpty())
            continue;
        const bool isKnob = row.type == RowType::Knob;
        const juce::Font font = fonts[isKnob ? FontSlot::Label : FontSlot::Caption].withHeight(row.captionHeight);
        // A knob's label loses a fixed border, while the other widgets give up three insets and
        // the caption's offset.
        const float room = row.bounds.getWidth() - (isKnob ? LabelBorder : 3 * row.inset + row.captionOffset.x);
        EXPECT_LE(font.getStringWidthFloat(row.caption), room) << row.name;
    }
}

} // namespace
} // namespace Quarnel::Test
