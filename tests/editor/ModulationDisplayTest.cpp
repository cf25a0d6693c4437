/*
 * Checks the modulation display by rendering it to an image and reading the opacity of single
 * pixels, where a curve, bar or band should or should not lie. Data is handed to the display
 * through its setters, and clicks go straight to its mouse handler, which writes to the
 * processor's preset. Two tests leave the drawing out and check Lfo2Walk, which computes the curve
 * of the second LFO. One of them sets it against the samples that the LFO itself plays.
 */
#include "editor/displays/QnModVisualiser.h"
#include "plugin/ResFiltFilter.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Quarnel::Test {
namespace {

using View = QnModVisualiser::View;

class ModulationDisplayTest : public testing::Test {
protected:
    ModulationDisplayTest() {
        display.setSize(484, 176);
        display.SetProcessor(processor);
    }

    // At a height from 0 to 1.
    float OpacityAt(int x, double value) {
        // Takes a new snapshot at each call, so it sees the latest data. Value 0 lies in row 172
        // and value 1 in row 4, so 0.5 reads row 88.
        const juce::Image image = display.createComponentSnapshot(display.getLocalBounds());
        return image.getPixelAt(x, static_cast<int>(172 - 168 * value)).getFloatAlpha();
    }

    // Calls the handler directly, so a position outside the component reaches it too, as in a drag
    // that has left the display.
    void Click(float x, float y) {
        const juce::Time now;
        display.mouseDown({juce::Desktop::getInstance().getMainMouseSource(),
                           {x, y},
                           {},
                           0,
                           0,
                           0,
                           0,
                           0,
                           &display,
                           &display,
                           now,
                           {x, y},
                           now,
                           1,
                           false});
    }

    // Must stay the first member: JUCE has to be running before the processor and the display are
    // built, and until both are gone.
    juce::ScopedJuceInitialiser_GUI gui;
    ResFiltFilter processor;
    QnModVisualiser display;
};

TEST_F(ModulationDisplayTest, Lfo1ShowsTwoCyclesOfBothChannelsAndAHighlightThatWraps) {
    // Two cycles span 480 columns, 240 each. The highlight starts 1.9 cycles in and runs for 0.3
    // of a cycle, from about column 456 over the right edge and on to about column 48. So 470 and
    // 12 are bright, while 430 and 70 are not.
    LfoSin2ParamsVis lfo;
    lfo.spread = 0.25f;
    lfo.travel[0] = {1.9f, 0.3f};
    display.SetLfo1Data(lfo);

    for (const auto& [x, opacity] : {std::pair{12, 0.75f}, {70, 0.25f}, {240, 0.25f}, {430, 0.25f}, {470, 0.75f}}) {
        // The left channel is drawn as a cosine. A spread of 0.25 moves the right one by a quarter
        // of a cycle, which makes it a sine.
        const double angle = 2 * std::numbers::pi * (x - 0.5) / 240;
        EXPECT_NEAR(OpacityAt(x, 0.5 + 0.5 * std::cos(angle)), opacity, 0.08) << "left at " << x;
        EXPECT_NEAR(OpacityAt(x, 0.5 + 0.5 * std::sin(angle)), opacity, 0.08) << "right at " << x;
    }
    // Here the left curve is near 1 and the right near 0.5. Nothing at 0.2 shows that the area
    // below the curves is not filled.
    EXPECT_EQ(OpacityAt(240, 0.2), 0);
}

TEST_F(ModulationDisplayTest, Lfo2ShowsTheSelectedPatternAsACurveOverBars) {
    // Step 0 is left at 1, so the steps are 1, 0.5 and 0.25. The curve glides from each to the
    // next and from the last back to the first, so the middle of a step shows the mean of two:
    // 0.75, 0.375 and 0.625.
    processor.SetStepValue(5, 1, 0.5f);
    processor.SetStepValue(5, 2, 0.25f);
    display.SetView(View::Lfo2);
    display.SetPattern(5);
    display.SetStepCount(3);

    for (const auto& [x, value] : {std::pair{80, 0.75}, {240, 0.375}, {400, 0.625}})
        EXPECT_GT(OpacityAt(x, value), 0.4) << x;
    // Column 300 lies in the second step, whose faint bar ends at 0.5. The curve has fallen to
    // about 0.28 there and does not disturb the reading.
    EXPECT_NEAR(OpacityAt(300, 0.47), 0.08, 0.01);
    EXPECT_EQ(OpacityAt(300, 0.53), 0);
}

TEST(Lfo2WalkTest, TracesWhatTheLfoPlays) {
    // clang-format off
    const struct { int steps; float asym, curve, swing, phase, spread; } cases[] = {
        {4,  0,   0,   0,   0,   0},
        {8,  40,  50,  -30, 0,   0},
        {6,  0,   -40, 0,   90,  0},
        {32, -20, 0,   25,  0,   120},
        {3,  0,   20,  0,   -45, -200},
        {3,  0,   -40, -45, 504, 0},   // starts in a step beyond the count, where the LFO waits for step 0
        {4,  0,   0,   100, 91,  0},   // steps shorter than a column
    };
    // clang-format on
    constexpr int Samples = 48000, Block = 100;
    for (const auto& c : cases) {
        LfoRhythmic2 lfo;
        Lfo2Walk::Steps steps;
        // Gives the LFO and the walk the same values, 0, 0.7, 0.3, 1 and so on, in which
        // neighbours differ.
        for (int i = 0; i < std::ssize(steps); ++i)
            lfo.GetPatternValues()[i] = steps[i] = (i * 7 % 11) / 10.0f;
        lfo.GetSteps().counts[0] = c.steps;
        lfo.SetMaxBlockSize(Block);
        lfo.SetSampleRate(Samples, Block);
        lfo.SetSource(static_cast<int>(Lfo2Source::Manual));
        lfo.SetFreqHz(c.steps / 2.0f); // the whole pattern in a second
        lfo.SetMult(1);
        lfo.SetAsym(c.asym);
        lfo.SetCurve(c.curve);
        lfo.SetSwing(c.swing);
        lfo.SetPhase(c.phase);
        lfo.SetSpread(c.spread);
        lfo.RequestTrigger();

        std::vector<Pair> played;
        for (Pair min = 0, max = 0; std::ssize(played) < Samples;) {
            lfo.Process(min, max, 0, Block);
            played.insert(played.end(), lfo.GetOutput(), lfo.GetOutput() + Block);
        }
        for (const int channel : {0, 1}) {
            Lfo2Walk walk(lfo.GetParamsVis(), steps, c.steps, channel);
            double error = 0;
            for (int i = Block; i < Samples; i += Block) {
                // The LFO's output comes OutputDelay samples late, so the matching sample lies
                // that much further on. The last i is 47900, so OutputDelay has to stay below
                // Block for the index to be in range.
                const Pair sample = played[i + LfoRhythmic2::OutputDelay];
                // Advance counts four steps as 1. A pattern of 6 steps is 1.5 long, and each of
                // the 480 blocks moves the walk by 0.003125.
                const double drawn = walk.Advance(c.steps / 4.0 * Block / Samples);
                error = std::max(error, std::abs(drawn - (channel == 0 ? sample.Left() : sample.Right())));
            }
            EXPECT_LT(error, 0.005) << c.steps << " steps, channel " << channel;
        }
    }
}

TEST(Lfo2WalkTest, NegativeRandomnessSparesTheOddSteps) {
    LfoRhythmic2ParamsVis shape;
    shape.random[0].fill(0.5f);
    const Lfo2Walk::Steps steps{1, 0, 1, 0};
    // The percentage blends each step towards its random value, here 0.5: at 80 %, 1 becomes 0.6
    // and 0 becomes 0.4. At -80 % the even steps still blend, but the odd ones keep their 0.
    for (const auto& [percent, odd] : {std::pair{80.0f, 0.4}, {-80.0f, 0.0}}) {
        shape.rand = percent;
        Lfo2Walk walk(shape, steps, 4, 0);
        EXPECT_NEAR(walk.Advance(0), 0.6, 1e-4);
        EXPECT_NEAR(walk.Advance(0.25), odd, 1e-4);
    }
}

TEST_F(ModulationDisplayTest, HistoriesAreBandsWithTheirNewestColumnsBright) {
    History low, high, fm;
    low.fill({0.3f, 0.1f});
    high.fill({0.9f, 0.7f});
    // FM is drawn around the middle, so 0.5 is added to its values, whereas the envelopes are
    // drawn from the bottom.
    fm.fill({-0.1f, -0.3f}); // from 0.4 down to 0.2 of the height
    display.SetEnv1History(low, 10);
    display.SetEnv2History(high, 10);
    display.SetFmHistory(fm, 10);

    for (const auto& [view, inside, outside] :
         {std::tuple{View::Env1, 0.15, 0.35}, {View::Env2, 0.8, 0.2}, {View::Fm, 0.35, 0.15}}) {
        display.SetView(view);
        EXPECT_EQ(OpacityAt(200, outside), 0);
        // The history stays in place like a ring. Its bright newest part ends near column 10 and
        // reaches back over the left edge to the right end, so 9 and 463 are bright but 12 and 460
        // are not.
        for (const int x : {12, 460})
            EXPECT_NEAR(OpacityAt(x, inside), 0.35, 0.01);
        for (const int x : {9, 463})
            EXPECT_GT(OpacityAt(x, inside), 0.9);
    }
    display.SetView(View::Off);
    EXPECT_EQ(OpacityAt(200, 0.35), 0);
}

// The processor passes on every finite input, and FM records the input as it comes.
TEST_F(ModulationDisplayTest, AHistoryFarBeyondTheScaleFillsTheWholeHeight) {
    // The first level is far beyond the range of an int. The second is close to the largest float,
    // so multiplying it by the height in pixels would overflow to infinity.
    for (const float level : {1e12f, 3e38f}) {
        History rows;
        rows.fill({level, -level});
        display.SetEnv1History(rows, 10);
        display.SetFmHistory(rows, 10);
        for (const View view : {View::Env1, View::Fm}) {
            display.SetView(view);
            for (const double height : {0.0, 0.5, 1.0})
                EXPECT_NEAR(OpacityAt(200, height), 0.35, 0.01)
                    << "level " << level << ", view " << static_cast<int>(view) << ", at " << height;
        }
    }
}

TEST_F(ModulationDisplayTest, ClicksEditTheStepsOfThePresetInTheLfo2ViewOnlyAndMarkItModified) {
    const ResFiltPreset& preset = processor.GetCurrentPreset();
    LfoRhythmic2Steps expected = preset.GetSteps();
    display.SetPattern(2);
    display.SetStepCount(8);
    Click(100, 50);
    EXPECT_EQ(preset.GetSteps(), expected);
    EXPECT_FALSE(preset.IsModified());

    display.SetView(View::Lfo2);
    // Positions outside are held to the nearest step and value: this one sets step 0 to 0, and the
    // last click sets step 7 to 1. Eight steps are 60 columns wide, so 130 falls in step 2, and
    // its 0.518 snaps to 0.5.
    Click(-30, 500);
    Click(130, 85); // 0.518 of the height
    Click(600, -9);
    expected.values[2][0] = 0;
    expected.values[2][2] = 0.5f;
    expected.values[2][7] = 1;
    EXPECT_EQ(preset.GetSteps(), expected);
    EXPECT_TRUE(preset.IsModified());
    EXPECT_NEAR(OpacityAt(460, 0.9), 0.08, 0.01);
}

} // namespace
} // namespace Quarnel::Test
