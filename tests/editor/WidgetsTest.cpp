/*
 * Tests that the knob and the LED pick and blend the frames of an image strip. MakeStrip builds
 * strips whose frames are each one flat colour, and LookOf paints a widget at the size of a frame,
 * so a single pixel tells which frames were drawn and in what proportion.
 */
#include "editor/widgets/QnLed.h"
#include "editor/widgets/QnSlider.h"
#include "params/ConvertFloat.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {
namespace {

constexpr int Side = 8;

// The frames are stacked from top to bottom, with frame 0 uppermost.
juce::Image MakeStrip(int frames, const std::function<juce::Colour(int frame)>& colourOf) {
    juce::Image strip(juce::Image::ARGB, Side, frames * Side, true);
    for (int frame = 0; frame < frames; ++frame)
        strip.clear({0, frame * Side, Side, Side}, colourOf(frame));
    return strip;
}

juce::Colour LookOf(juce::Component& widget) {
    widget.setSize(Side, Side);
    return widget.createComponentSnapshot(widget.getLocalBounds()).getPixelAt(Side / 2, Side / 2);
}

class Widgets : public testing::Test {
protected:
    const juce::ScopedJuceInitialiser_GUI gui;
    LayoutRecord row;
};

TEST_F(Widgets, AKnobShowsTheFrameOfItsValueAndOfTheValueThatItSnapsTo) {
    row.type = RowType::Knob;
    // The red channel holds the frame's number, so the 129 frames can be read back directly.
    QnSlider knob("", MakeStrip(129, [](int frame) { return juce::Colour(frame, 0, 0); }), row);
    const auto frameAt = [&](double normalised) {
        knob.SetNormalised(normalised, juce::dontSendNotification);
        return int{LookOf(knob).getRed()};
    };
    // Fractions of a frame are dropped: 0.007 * 128 is 0.896, yet it still shows frame 0.
    for (const auto& [normalised, frame] : {std::pair(0.0, 0), {0.007, 0}, {0.5, 64}, {0.51, 65}, {1.0, 128}})
        EXPECT_EQ(frameAt(normalised), frame) << normalised;

    // So near the middle, 0.51 now snaps to it and shows frame 64, not 65.
    const ConvertFloatSnapMiddle snapping("-100, 0, 100, 6", "%", 0);
    knob.SetConverter(&snapping);
    EXPECT_EQ(frameAt(0.51), 64);

    // With a single frame the value becomes its opacity, so 0.5 gives an alpha of about 128 of
    // 255.
    knob.SetImage(MakeStrip(1, [](int) { return juce::Colours::white; }));
    knob.SetNormalised(0.5, juce::dontSendNotification);
    EXPECT_NEAR(LookOf(knob).getAlpha(), 128, 2);
}

// Each threshold is the level at which its frame shows alone. A level of 0.2 is a third of the way
// from 0.125 to 0.35, hence 2/3 red and 1/3 green; 4 lies past the last threshold and stays blue.
// Unless the LED is dual, the negative level is ignored.
TEST_F(Widgets, AnLedBlendsItsFrames) {
    const juce::Colour frames[]{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const juce::Image strip = MakeStrip(4, [&](int frame) { return frames[frame]; });
    const struct {
        QnLed::Thresholds thresholds;
        bool dual;
        double negative, positive;
        float red, green, blue;
    } cases[]{
        {{0, 0.125f, 0.35f, 1}, false, -1, 0, 0, 0, 0},
        {{0, 0.125f, 0.35f, 1}, false, 0, 0.2, 2 / 3.0f, 1 / 3.0f, 0},
        {{0, 0.125f, 0.35f, 1}, false, 0, 0.4, 0, 0.923f, 0.077f},
        {{0, 0.125f, 0.35f, 1}, false, 0, 4, 0, 0, 1},
        {{0, 1, 2, 3}, true, -0.8, 0.6, 0.8f * 0.8f / 1.4f, 0.6f / 1.4f, 0},
    };
    for (const auto& [thresholds, dual, negative, positive, red, green, blue] : cases) {
        SCOPED_TRACE(positive);
        QnLed led("", strip, row, thresholds);
        led.SetLevels(dual, negative, positive);
        const juce::Colour look = LookOf(led);
        EXPECT_NEAR(look.getFloatRed(), red, 0.015);
        EXPECT_NEAR(look.getFloatGreen(), green, 0.015);
        EXPECT_NEAR(look.getFloatBlue(), blue, 0.015);
    }
}

} // namespace
} // namespace Quarnel::Test
