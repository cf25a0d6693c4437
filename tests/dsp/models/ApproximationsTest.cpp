/*
 * Holds fast two-lane approximations of common functions against exact scalar counterparts. Each
 * table row names the pair, a range, a bound and whether the bound limits the absolute or the
 * relative error. One test sweeps the rows and judges both lanes at once; the other pins FastExp2
 * at whole octaves and far outside its range. A new approximation needs just a new row, with a
 * lambda if its signature is not that of one Pair in and one out.
 */
#include "dsp/models/Approximations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Quarnel::Test {
namespace {

enum class Error { Absolute, Relative };
using enum Error;

struct Approximation {
    const char* name;
    Pair (*approximate)(Pair);
    double (*exact)(double);
    double from, to, bound;
    Error error;
};

constexpr double QuarterTurn = std::numbers::pi / 2;

double InverseRoot(double x) {
    return 1 / std::sqrt(1 + x);
}

double TanhOverArgument(double x) {
    return std::tanh(x) / x;
}

// clang-format off
const Approximation Approximations[] = {
    {"TanPrewarp",    TanPrewarp,                                        std::tan,         1e-5,  1.2,         1.2e-3, Relative},
    {"TanPrewarp",    TanPrewarp,                                        std::tan,         1.2,   1.54,        6e-3,   Relative},
    {"SinApprox",     SinApprox,                                         std::sin,         0,     QuarterTurn, 4e-6,   Absolute},
    {"CosApprox",     CosApprox,                                         std::cos,         0,     QuarterTurn, 3e-5,   Absolute},
    {"InverseRoot",   InverseRootApprox,                                 InverseRoot,      0,     1,           1e-3,   Relative},
    {"Tanh",          [](Pair x) { return Tanh(x).value; },              std::tanh,        -100,  100,         1e-4,   Absolute},
    {"Tanh, second",  [](Pair x) { return Tanh(1, x)[1].value; },        std::tanh,        -100,  100,         1e-4,   Absolute},
    {"Tanh, ratio",   [](Pair x) { return Tanh(x, 1)[0].ratio; },        TanhOverArgument, 1e-9,  8,           1e-4,   Relative},
    {"Log",           Log,                                               std::log,         0.4,   2.5,         1e-15,  Absolute},
    {"Log",           Log,                                               std::log,         3,     1e12,        1e-15,  Relative},
    {"FastExp2",      [](Pair x) { return FastExp2(x); },                std::exp2,        -126,  127,         3e-7,   Relative},
    {"FastExp2x4",    [](Pair x) { return FastExp2x4(1, 2, 3, x)[3]; },  std::exp2,        -3,    3,           3e-7,   Relative},
};
// clang-format on

TEST(Approximations, StayWithinTheirStatedErrorInBothLanes) {
    // Odd, so that no step falls on the middle of a range, where the two lanes would be equal.
    constexpr int Steps = 10007;
    for (const Approximation& a : Approximations)
        for (int i = 0; i <= Steps; ++i) {
            const double along = static_cast<double>(i) / Steps;
            // The right lane runs backwards through the range, from `to` to `from`, so a result
            // that mixes up the lanes shows.
            const Pair x(std::lerp(a.from, a.to, along), std::lerp(a.to, a.from, along));
            const Pair exact(a.exact(x.Left()), a.exact(x.Right()));
            // A relative bound shrinks to nothing where the exact value is 0, so the relative rows
            // keep clear of such points.
            const Pair allowed = a.bound * (a.error == Relative ? Abs(exact) : 1);
            ASSERT_TRUE((Abs(a.approximate(x) - exact) <= allowed).All()) << a.name << " at " << x.Left();
        }
}

TEST(Approximations, FastExp2IsExactAtOctavesAndHoldsItsExponent) {
    for (const double octaves : {-126, -1, 0, 1, 127})
        EXPECT_EQ(FastExp2(octaves).Left(), std::exp2(octaves));
    // Beyond the range, the result stays at 2 to the 127th above, but drops to 0 below and not to
    // 2 to the -126th.
    EXPECT_EQ(FastExp2(1e300).Left(), std::exp2(127));
    EXPECT_EQ(FastExp2(-1e300).Left(), 0);
}

} // namespace
} // namespace Quarnel::Test
