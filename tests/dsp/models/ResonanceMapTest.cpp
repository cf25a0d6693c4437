/*
 * Runs one sample through freshly settled low-pass rigs and checks the resonance that comes back,
 * since Process overwrites its resonance buffer with the mapped value.
 */
#include "tests/dsp/models/CircuitRig.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {
namespace {

// At 0.5, OsrHd gives 4 * 0.5 / (3 * 0.5 + 1) = 0.8; at 0.9, JprHd with two poles gives 4 * 0.9 /
// (7 - 3 * 0.9) = 0.8372. Halfway to the cap, an eighth of the excess over 1 is left.
TEST(ResonanceMap, WarpsByFamilyAndFadesTheExcessTowardsTheCap) {
    struct Case {
        CircuitType circuit;
        int poles;
        double rate, cutoff, resonance, mapped;
    };
    // clang-format off
    constexpr Case Cases[] = {
        {CircuitType::OsrHd, 2, 352800, 20000, 0.5,  0.8},
        {CircuitType::OsrHd, 4, 352800,     0, 1.25, 1.3026316},
        {CircuitType::OsrHd, 2, 352800, 49100, 1.25, 1 + 0.3026316 / 8}, // half of the cap
        {CircuitType::OsrHd, 2, 352800, 98200, 1.25, 1},
        {CircuitType::OsrHd, 2, 352800,     0, 3,    5.1428571},
        {CircuitType::JprHd, 2,  44100,  1000, 0.9,  0.8372093},
        {CircuitType::JprHd, 4,  44100,  1000, 0.9,  0.9},
        {CircuitType::JprHd, 2,  44100,     0, 3,    1.5},
        {CircuitType::JprHd, 4,  32000,  8000, 1.25, 1 + 0.5 / 8}, // the cap is at most half the rate
    };
    // clang-format on
    for (const Case& c : Cases) {
        Pair signal = 0, cutoff = c.cutoff, resonance = c.resonance;
        CircuitRig({c.circuit, FilterStage::LowPass, c.poles}, c.rate, cutoff, 0)
            .Process(&signal, &signal, &cutoff, &resonance, 1);
        EXPECT_NEAR(resonance.Left(), c.mapped, 1e-7) << "case " << &c - Cases;
    }
}

} // namespace
} // namespace Quarnel::Test
