/*
 * Tests the filter display by its pixels and StageResponse by its numbers. The display tests hand
 * stages to a QnVisualiser with SetData, take a snapshot, and read levels back out of the image.
 * DrawnDecibels finds the top of a fill by its opacity, while the two tests of the gain scale look
 * for bright pixels beside a gain line. The last test needs no display: it compares the swept gain
 * with a search over many fixed cutoffs.
 */
#include "editor/displays/QnVisualiser.h"
#include "editor/displays/StageResponse.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {
namespace {

constexpr int Width = 484, Height = 236;
constexpr auto Sections = CircuitType::OsrHd, Ladder = CircuitType::JprHd;
constexpr StageView Off;

// All three cutoffs are equal, and so are the three resonances, so the stage has no swept range
// until a test raises maxCutoffHz or maxResonance.
StageView Stage(float cutoffHz, float resonance, CircuitType circuit = Sections, bool fourPole = false) {
    return {cutoffHz, cutoffHz, cutoffHz, resonance, resonance, resonance, static_cast<int>(circuit),
            false,    fourPole, true};
}

class ResponseDisplayTest : public testing::Test {
protected:
    // The level at the top of what is painted at least this opaque, from -24 dB at the bottom of the display.
    double DrawnDecibels(double hertz, float opacity) {
        display.setSize(Width, Height);
        display.modVisualiser.SetView(QnModVisualiser::View::Off);
        const juce::Image image = display.createComponentSnapshot(display.getLocalBounds());
        // The axis is logarithmic, from 10 Hz at the left edge to 20 kHz at the right: 1000 Hz
        // falls in column 293 of 484. 20 kHz itself would lie one column outside the image.
        const int x = static_cast<int>(Width * std::log(hertz / 10) / std::log(2000));
        int y = 0;
        while (y < Height && image.getPixelAt(x, y).getFloatAlpha() < opacity)
            ++y;
        // The height spans 8 * 6.02 dB, so a row is 0.204 dB and a tolerance of 0.5 dB is about
        // two and a half rows. Row 120 reads as 0 dB, and row 188 as -13.9. A column where nothing
        // is opaque enough ends at Height and reads as -23.7 dB.
        return (Height / 2 + 2 - y) * 6.0206 * 8 / Height;
    }

    // Opacities that tell the two fills apart. The search for Swept also stops at the denser fill,
    // so it finds whichever top is higher.
    static constexpr float Current = 0.7f, Swept = 0.3f;
    // Declared before the display, so that JUCE is up before the component is made and is shut
    // down after it is gone.
    juce::ScopedJuceInitialiser_GUI gui;
    QnVisualiser display;
};

// Without resonance a two-pole section has a Q of 0.5 and a gain of 1 / (1 + (f / fc)^2): an
// octave above the cutoff that is 1/5, or -13.98 dB. In parallel the high-pass has the opposite
// sign there, so 4/5 and 1/5 leave 3/5, or -4.44 dB. Half dry at the cutoff, the wet signal is a
// quarter turn behind at half the gain, and |0.5 - 0.25i| = 0.559 is -5.05 dB.
TEST_F(ResponseDisplayTest, DrawsTheGainOfTheStagesAsTheyAreRoutedAndMixed) {
    constexpr MiscView Serial{1, 0, Routing::Serial}, Parallel{1, 0, Routing::Parallel};
    // clang-format off
    const struct { const char* name; StageView lp, hp; MiscView misc; double hertz, decibels; } cases[] = {
        {"no data yet",          Off,                            Off,                            {},       1000, 0},
        {"both off, parallel",   Off,                            Off,                            Parallel, 1000, 0},
        {"two poles",            Stage(1000, 0),                 Off,                            Serial,   2000, -13.98},
        {"four poles",           Stage(1000, 0, Sections, true), Off,                            Serial,   1000, -12.04},
        {"Q of 2.5",             Stage(1000, 0.5f),              Off,                            Serial,   1000, 7.96},
        {"and a Q of 0.83",      Stage(1000, 0.5f, Sections, true), Off,                         Serial,   1000, 6.38},
        {"ladder",               Stage(1000, 0.5f, Ladder, true), Off,                           Serial,   1000, 3.52},
        {"ladder's second tap",  Stage(1000, 0.5f, Ladder),      Off,                            Serial,   1000, 5.70},
        {"high-pass",            Off,                            Stage(1000, 0),                 Serial,   500,  -13.98},
        {"high-pass ladder",     Off,                            Stage(100, 0.5f, Ladder, true), Serial,   9000, 0},
        {"in series",            Stage(1000, 0),                 Stage(1000, 0),                 Serial,   1000, -12.04},
        {"in parallel",          Stage(1000, 0),                 Stage(1000, 0),                 Parallel, 2000, -4.44},
        {"alone in parallel",    Stage(1000, 0),                 Off,                            Parallel, 2000, -13.98},
        {"half dry",             Stage(1000, 0),                 Off,                            {0.5f},   1000, -5.05},
    };
    // clang-format on
    for (const auto& c : cases) {
        // One display serves all cases, so each call must fully replace the picture of the case
        // before.
        display.SetData(c.lp, c.hp, c.misc);
        EXPECT_NEAR(DrawnDecibels(c.hertz, Current), c.decibels, 0.5) << c.name;
    }
}

TEST_F(ResponseDisplayTest, DrawsTheSweptRangeInALighterFill) {
    StageView lp = Stage(200, 0);
    lp.maxCutoffHz = 4000;
    lp.maxResonance = 0.5f;
    display.SetData(lp, Off, {1});
    // The current response stays at 200 Hz without resonance, whatever the maxima are.
    EXPECT_NEAR(DrawnDecibels(400, Current), -13.98, 0.5);
    // At the highest Q of 2.5 the response peaks at 0.96 of the cutoff. Peaks at 400 and 3000 Hz
    // thus need cutoffs of about 417 and 3128 Hz, both within the sweep, so both points reach the
    // same level.
    for (const double hertz : {400, 3000})
        EXPECT_NEAR(DrawnDecibels(hertz, Swept), 8.14, 0.3); // Q / sqrt(1 - 1 / 4Q^2)
}

// The gain scale's print is far lighter than either fill.
TEST_F(ResponseDisplayTest, TheGainScaleShowsOverTheFills) {
    StageView lp = Stage(20000, 0);
    lp.maxCutoffHz = 20000;
    display.SetData(lp, Off, {1});
    display.setSize(Width, Height);
    display.modVisualiser.SetView(QnModVisualiser::View::Off);
    const juce::Image image = display.createComponentSnapshot(display.getLocalBounds());
    // Counts bright pixels in the twelve rows that end just above the baseline, which is given
    // relative to the gain line: 17 looks at rows 5 to 16 below the line, and -5 at rows 6 to 17
    // above it.
    const auto printedPixels = [&](float decibels, int fromBaseline) {
        const int line = static_cast<int>(QnVisualiser::GainToY(std::pow(10, decibels / 20), Height));
        int count = 0;
        for (int y = line + fromBaseline - 12; y < line + fromBaseline; ++y)
            for (int x = 4; x < 40; ++x)
                count += image.getPixelAt(x, y).getGreen() > 150;
        return count;
    };
    for (const auto& [decibels, fromBaseline] : {std::pair{12.0f, 17}, {0.0f, -5}, {-12.0f, -5}})
        EXPECT_GT(printedPixels(decibels, fromBaseline), 20) << decibels << " dB";
    // No label belongs to -6 dB, where the fill covers the rows: a count of zero shows that the
    // fill alone does not pass for print.
    EXPECT_EQ(printedPixels(-6, -5), 0);
}

// At 50 % a unit of the display is a quarter of a pixel, and capitals of 12 units would be 3 pixels tall.
TEST_F(ResponseDisplayTest, TheGainScaleCanBeReadAtHalfSize) {
    constexpr float PixelsPerUnit = 0.25f;
    display.setSize(Width, Height);
    display.modVisualiser.SetView(QnModVisualiser::View::Off);
    const juce::Image image = display.createComponentSnapshot(display.getLocalBounds(), true, PixelsPerUnit);
    // Counts rows that hold print anywhere, not pixels, because the height of the letters is what
    // must survive the scaling.
    const auto printedRows = [&](float decibels, bool isBelowLine) {
        const int line = static_cast<int>(PixelsPerUnit * QnVisualiser::GainToY(std::pow(10, decibels / 20), Height));
        int rows = 0;
        for (int y = isBelowLine ? line : line - 8; y < (isBelowLine ? line + 8 : line); ++y) {
            bool isPrinted = false;
            for (int x = 1; x < 12; ++x)
                isPrinted |= image.getPixelAt(x, y).getGreen() > 120;
            rows += isPrinted ? 1 : 0;
        }
        return rows;
    };
    for (const auto& [decibels, isBelowLine] : {std::pair{12.0f, true}, {0.0f, false}, {-12.0f, false}})
        EXPECT_GE(printedRows(decibels, isBelowLine), 5) << decibels << " dB";
}

// The three frequencies lie below, inside and above the sweep from 300 to 3000 Hz, so the highest
// gain may come from either end or from a cutoff in between.
TEST(StageResponseTest, TheSweptResponseIsTheHighestOfAllCutoffs) {
    for (const FilterStage stage : {FilterStage::LowPass, FilterStage::HighPass})
        for (const CircuitType circuit : {Sections, Ladder})
            for (const bool fourPole : {false, true})
                for (const float resonance : {0.0f, 0.3f, 0.8f})
                    for (const double hertz : {100, 1000, 10000}) {
                        double highest = 0;
                        // Steps of 0.1 % may stop that much short of 3000 Hz. Far above the cutoff
                        // a four-pole low-pass then reads about 0.4 % low, which the tolerance of
                        // 1 % allows.
                        for (float cutoff = 300; cutoff <= 3000; cutoff *= 1.001f) {
                            const StageResponse fixed(Stage(cutoff, resonance, circuit, fourPole), stage);
                            highest = std::max(highest, std::abs(fixed.Current(hertz)));
                        }
                        StageView swept = Stage(300, resonance, circuit, fourPole);
                        swept.maxCutoffHz = 3000;
                        EXPECT_NEAR(std::abs(StageResponse(swept, stage).Swept(hertz)) / highest, 1, 0.01)
                            << swept.circuitType << " " << fourPole << " " << resonance << " " << hertz;
                    }
}

} // namespace
} // namespace Quarnel::Test
