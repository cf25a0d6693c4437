/*
 * Pins the component curves to known values, then checks lookups beyond the last knot, at NaN and
 * by the two short cuts. The small readers below turn a curve into a plain function of one double,
 * so that one table can list values, held ends and slopes alike. Value and Slope read the right
 * lane and Held the left, with 0.1 in the other, so both lanes are exercised.
 */
#include "dsp/models/Curves.h"

#include "dsp/models/Elements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quarnel::Test {
namespace {

template <const auto& Curve>
double Value(double x) {
    return CurveLookup(Curve, {0.1, x}, Ends::Extending).Right();
}

// Stays at the end value beyond the curve's ends, where Value goes on in a straight line:
// FeedbackCurve at -4 is held at -3.28501 but extended to -3.28501 - 0.61855 = -3.90356.
template <const auto& Curve>
double Held(double x) {
    return CurveLookup(Curve, {x, 0.1}, Ends::Holding).Left();
}

template <const auto& Curve>
double Slope(double x) {
    return CurveLookupWithSlope(Curve, {0.1, x}).slope.Right();
}

struct Spot {
    double (*read)(double);
    double x, expected;
};

// The characteristics of the parts between their knots and beyond their ends, to six figures.
// clang-format off
constexpr Spot Spots[] = {
    {Value<BufferCurve>,       0,          -1.0349963},
    {Value<BufferCurve>,       1.0469834,  0},
    {Value<BufferCurve>,       -100,       -4.99994},
    {Value<BufferCurve>,       16.98906,   4.39416 + 10 * 0.0029963},
    {Held<BufferCurve>,        100,        4.39416},
    {Slope<BufferCurve>,       1.0349963,  0.990771},
    {Value<OffsetBufferCurve>, 0,          -2.19215},
    {Slope<OffsetBufferCurve>, 0,          0.921099},
    {Value<RailCurve>,         0,          2.2411189},
    {Value<RailCurve>,         -2.8277748, 0},
    {Slope<RailCurve>,         -2.2411189, 0.8076415},
    {Value<FeedbackCurve>,     -1,         -1.85934},
    {Value<FeedbackCurve>,     1,          1.88846},
    {Value<FeedbackCurve>,     3,          3.33576},
    {Value<FeedbackCurve>,     -4,         -3.28501 - 0.61855},
    {Held<FeedbackCurve>,      -4,         -3.28501},
    {Slope<FeedbackCurve>,     10,         0.62852},
    {Value<LimiterCurve>,      -0.06,      -0.428339},
    {Value<LimiterCurve>,      0.5,        1.24515},
    {Slope<LimiterCurve>,      0,          67.2038},
    {Slope<LimiterCurve>,      -0.5,       1.85639},
    {Value<KneeCurve>,         -2.453125,  -1.01758 - 0.9538347},
    {Held<ClipCurve>,          -1e300,     -4.99453},
    {Slope<ClipCurve>,         -5,         0.323455},
    {Held<Clip15Curve>,        -5,         -5},
    {Held<Clip15Curve>,        30,         15.0024},
    {Held<FallingCurve>,       6,          0.116891},
};
// clang-format on

TEST(Curves, PassThroughTheirSpotValues) {
    // The tolerance is absolute up to a magnitude of 1 and relative above it: 5e-6 for an expected
    // 0, but 3.4e-4 for the slope of 67.2038.
    for (const Spot& spot : Spots)
        EXPECT_NEAR(spot.read(spot.x), spot.expected, 5e-6 * std::fmax(1, std::abs(spot.expected)))
            << "row " << &spot - Spots;
}

TEST(Curves, OfSlopesNeverDipBelowTheirFloor) {
    for (double x = -48; x < 24; x += 0.01)
        for (const auto slope : {Held<BufferSlopeCurve>, Held<OffsetBufferSlopeCurve>, Held<RailSlopeCurve>})
            ASSERT_GT(slope(x), 0.1 - 1e-7) << x;
}

// A held lookup has to turn NaN into a finite end value, whereas an extending one passes it on.
// ClipCurve is compared by magnitude, which leaves the sign open.
TEST(Curves, ReadTheLastSegmentForNaN) {
    EXPECT_FLOAT_EQ(Held<BufferCurve>(NAN), 4.39416f);
    EXPECT_FLOAT_EQ(std::abs(Held<ClipCurve>(NAN)), 4.99453f);
    EXPECT_TRUE(std::isnan(Value<FeedbackCurve>(NAN)));
}

TEST(Curves, GiveTheSameByTheShortCuts) {
    constexpr Line Argument{0.5, -0.2};
    for (double x = -10; x < 10; x += 0.0123) {
        ASSERT_NEAR(Clip({x, 1}).Left(), Held<ClipCurve>(x), 3e-7) << x;
        // The miss is put on the right lane alone, and that is the lane read. However large it is,
        // the result must match the direct lookup.
        for (const double miss : {0.0, 0.05, -0.3, 1e9})
            ASSERT_NEAR(CurveLookupAhead(FeedbackCurve, Argument, x, {x, x + miss}).Right(),
                        Value<FeedbackCurve>(Argument(x).Left()), 3e-7)
                << x << " missed by " << miss;
    }
}

} // namespace
} // namespace Quarnel::Test
