/*
 * Takes a shared set of converters through the path from typed text to value, to a knob position
 * between 0 and 1, and back to text. The first test pins exact results under a locale with a
 * decimal comma; later ones sweep the whole list for round trips, limits and allocations. The
 * converter that switches between hertz and notes has state, so it gets its own test with a local
 * instance.
 */
#include "params/ConvertEnum.h"
#include "params/ConvertLfoRate.h"
#include "tests/support/Allocations.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quarnel::Test {
namespace {

const ConvertFloat percent("0 %, 125 %", "%", 0);
const ConvertFloatSnapMiddle shift("-96 st, 0 st, 96 st, 6", "st", 1);
const ConvertEnum poles("Off, 1 Pole, 2 Pole");
const ConvertEnumValues steps;
const ConvertSwitch onOff;
const ConvertAmp gain;
const ConvertLfoHz hertz;
const ConvertEnvTime attack("0.1 mS, 100 mS, 10 S");
const ConvertCutoffHzToSt cutoff;
const ConvertFloatExpPwr multiplier(4.0f / 3);
const ConvertMixEqualGain mix;
// Its values equal the rate in hertz at 120 beats a minute: 1/4 gives 2, the dotted 1/4d gives 2 /
// 1.5 = 4/3 and the triplet 1/4t gives 2 * 1.5 = 3. Its k stands for 1024, so 1 kNote is 0.5 /
// 1024 = 1/2048.
const ConvertLfoBeat notes;

// The sweeping tests loop over this list, so a converter added here is covered by them.
const ConvertValue* const converters[] = {&percent, &shift,  &poles,  &steps,      &onOff, &gain,
                                          &hertz,   &attack, &cutoff, &multiplier, &mix,   &notes};

// The text buffer is local; the returned string copies it before it goes.
std::string TextOf(const ConvertValue& converter, float value, bool fullPrecision = false) {
    StringFixed text;
    return converter.ValueToText(text, value, fullPrecision).GetChars();
}

TEST(Converters, ReadNormaliseAndShowValuesUnderAnyLocale) {
    // Stepped converters place a value in the middle of its band: the third of three poles is at
    // 2.5 / 3 = 0.8333, and 16, the twelfth of 16 steps, at 11.5 / 16. Text that cannot be read
    // gives a fallback that depends on the converter: 0 for percent, -1 for the pole list, 2 for
    // the steps and 1 for the gain.
    const struct {
        const ConvertValue& converter;
        const char* typed;
        float value, normalised;
        const char* shown;
    } cases[] = {
        {percent, "25", 25, 0.2f, "25 %"},
        {percent, "loud", 0, 0, "0 %"},
        {shift, "0", 0, 0.5f, "0.0 st"},
        {shift, "-45.12 st", -45.12f, 0.25f, "-45.1 st"},
        {shift, "45.12", 45.12f, 0.75f, "45.1 st"},
        {poles, "2 pole", 2, 0.8333f, "2 Pole"},
        {poles, "3 Pole", -1, 0, "Off"},
        {steps, "16", 16, 11.5f / 16, "16"},
        {steps, "17", 2, 0.5f / 16, "2"},
        {onOff, "ON", 1, 0.75f, "Yes"},
        {onOff, "off", 0, 0.25f, "No"},
        {onOff, "1", 1, 0.75f, "Yes"},
        {onOff, "o", -1, 0, "No"},
        {gain, "0 dB", 1, 0.5f, "0.0dB"},
        {gain, "-6", 0.5011872f, 0.3840f, "-6.0dB"},
        {gain, "-OO dB", 0, 0, "-oodB"},
        {gain, "-160", 1e-8f, 0, "-oodB"},
        {gain, "nan", 1, 0.5f, "0.0dB"},
        {hertz, "2 Hz", 2, 0.5f, "2.000 Hz"},
        {hertz, "100", 100, 1, "100.0 Hz"},
        {attack, "0.1 mS", 0.0001f, 0, "0.10 mS"},
        {attack, "100ms", 0.1f, 0.5f, "100.00 mS"},
        {attack, "10 S", 10, 1, "10.00 S"},
        {cutoff, "0 Hz", 61.443527f, 0, "0.000 Hz"},
        {cutoff, "0.8 K", 116.46307f, 0.5f, "800.0 Hz"},
        {cutoff, "20 kHz", 171.48262f, 1, "20.00 kHz"},
        {multiplier, "2", 2, 0.1312f, "2.0000 x"},
        {multiplier, "32.768 kx", 32768, 1, "32.768 kx"},
        {mix, "25 %", 0.25f, 0.3926f, "25 %"},
        {mix, "-6 dB", 0.5011872f, 0.5004f, "50 %"},
        {mix, "150 %", 1, 1, "100 %"},
        {notes, "1/4 Note", 2, 0.5f, "1/4 Note"},
        {notes, "1/4d", 4.0f / 3, 0.4312f, "1/4d Note"},
        {notes, "1 / 4 T note", 3, 0.5707f, "1/4t Note"},
        {notes, "1t Note", 0.75f, 0.3384f, "1t Note"},
        {notes, "1 kNote", 1.0f / 2048, 0.0006f, "1 kNote"},
        {notes, "oo", 0, 0, "oo Note"},
        {notes, "1/ oo", 1e20f, 1, "0 Note"},
    };
    // Stays in force until the test ends. Code that followed the locale would stop reading
    // "-45.12" at the point and show a comma.
    const DecimalCommaLocale comma;
    for (const auto& [converter, typed, value, normalised, shown] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_FLOAT_EQ(converter.TextToValue(typed), value);
        // Starts from the listed value, not from the one just read, so an error in reading does
        // not spread to the other two checks.
        EXPECT_NEAR(converter.ToNormalised(value), normalised, 1e-4);
        EXPECT_EQ(TextOf(converter, value), shown);
    }
}

TEST(Converters, FullPrecisionTextsBringTheValueBack) {
    // Floats near 23.75 lie about 0.0000019 apart, so eight decimals are enough to tell this one
    // from its neighbour.
    EXPECT_EQ(TextOf(percent, 23.750002f, true), "23.75000191 %");
    EXPECT_EQ(TextOf(mix, 1, true), "100.00000000 %");

    for (const ConvertValue* converter : converters) {
        for (int i = 0; i <= 1000; ++i) {
            const float value = converter->FromNormalised(static_cast<float>(i) / 1000);
            const auto text = TextOf(*converter, value, true);
            // The value read back goes through the knob position once more, as a typed value does
            // on its way to a parameter, so both conversions have to agree with the text.
            const float back = converter->FromNormalised(converter->ToNormalised(converter->TextToValue(text.c_str())));
            // Stepped values must return to the same step. For the others the tolerance grows with
            // the value, and the added 1e-6 keeps it above nothing at 0.
            if (converter->GetNumSteps() > 0)
                ASSERT_EQ(std::lround(back), std::lround(value)) << text;
            else // The cutoff's four digits set the tolerance.
                ASSERT_NEAR(back, value, 1e-4 * std::abs(value) + 1e-6) << text;
        }
    }
}

TEST(Converters, KnobsRestAtTheMiddleAndOnListedValues) {
    // Positions up to 0.0282 from the middle rest at exactly 0, and those 0.0285 away have left
    // it.
    for (const float normalised : {0.4718f, 0.5f, 0.5282f})
        EXPECT_EQ(shift.FromNormalised(normalised), 0);
    EXPECT_LT(shift.FromNormalised(0.4715f), 0);
    EXPECT_GT(shift.FromNormalised(0.5285f), 0);

    // 14 is not in the list and lies halfway between 12 and 16; the lower one is shown. The pole
    // list instead shows nothing for a value between two entries.
    EXPECT_EQ(TextOf(steps, 14), "12");
    EXPECT_EQ(steps.FromNormalised(1), 32);
    EXPECT_EQ(TextOf(poles, 2.5f), "");

    // SnapOctaves takes a ratio but answers in octaves, hence exp2. A rate of 1.65 rests at 1.5,
    // while 1.7 already goes up to 2.
    for (const auto& [rate, snapped] : {std::pair{0.6, 2.0 / 3}, {0.9, 1}, {1.2, 4.0 / 3}, {1.65, 1.5}, {1.7, 2}})
        EXPECT_NEAR(std::exp2(WarpBpm::SnapOctaves(rate)), snapped, 1e-6);
}

TEST(Converters, NothingLeadsOutsideTheLimits) {
    for (const ConvertValue* converter : converters) {
        // The ends of the knob define the limits, with a little room for rounding. A NaN fails
        // both comparisons, so it cannot slip through.
        const auto expectWithinLimits = [&](float value) {
            EXPECT_GE(value, converter->FromNormalised(0) - 1e-6);
            EXPECT_LE(value, converter->FromNormalised(1) * 1.00001);
        };
        for (const float wild : {NAN, INFINITY, -INFINITY, 3e38f, -3e38f, -1.0f}) {
            const float normalised = converter->ToNormalised(wild);
            EXPECT_TRUE(normalised >= 0 && normalised <= 1) << wild;
            expectWithinLimits(converter->FromNormalised(wild));
            // Written out in full, 3e38 alone would take 39 digits.
            EXPECT_LT(TextOf(*converter, wild, true).size(), 32u);
        }
        for (const char* text :
             {"inf", "-inf", "1e999", "1e39 k", "inf dB", "1/inf", static_cast<const char*>(nullptr)})
            EXPECT_TRUE(std::isfinite(converter->TextToValue(text))) << text;
        // C's number parsing accepts this spelling of NaN, so it has to be caught and treated like
        // any unreadable text.
        EXPECT_EQ(converter->TextToValue("-NAN(1)"), converter->TextToValue("?"));
    }
    // A number too large for a float still counts as large: it ends at the upper limit, not at the
    // fallback.
    EXPECT_EQ(TextOf(cutoff, cutoff.TextToValue("1e999 Hz")), "20.00 kHz");
}

TEST(Converters, NeverAllocate) {
    const auto convertAll = [] {
        StringFixed text;
        for (const ConvertValue* converter : converters)
            converter->TextToValue(converter->ValueToText(text, converter->FromNormalised(0.3f), true).GetChars());
    };
    EXPECT_EQ(CountAllocations(convertAll), 0);
    // The counter-check: building a converter does allocate, which shows that the zero above is
    // not due to a counter that sees nothing.
    EXPECT_GT(CountAllocations([] { ConvertEnum("One, Two").GetNumSteps(); }), 0);
}

TEST(Converters, ARateIsReadInTheUnitThatItNamesElseInTheLiveOne) {
    ConvertLfoHzBeat rate("0 Hz, 2 Hz, 32 Hz");
    for (const bool synced : {false, true}) {
        rate.SetSync(synced);
        EXPECT_EQ(rate.TextToValue("1/8 Note"), 4);
        EXPECT_EQ(rate.TextToValue("3 Hz"), 3);
        // A bare 2 means 2 Hz, or when synced two whole notes, which is 0.5 / 2 = 0.25.
        EXPECT_EQ(rate.TextToValue("2"), synced ? 0.25f : 2);
        // When synced, 1.9 snaps to 2, a quarter note; in hertz it stays as it is.
        EXPECT_EQ(TextOf(rate, rate.FromNormalised(rate.ToNormalised(1.9f))), synced ? "1/4 Note" : "1.900 Hz");
    }
}

} // namespace
} // namespace Quarnel::Test
