// Holds every circuit to its sound. The values come from a separate, scalar rendering of the circuits' equations, one
// lane and one equation at a time.

#include "tests/models/Rig.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {
namespace {

using enum CircuitType;
using enum FilterStage;

// A sawtooth under a rising cutoff: moderate and at the brink of oscillation on the left, overdriven on the right.
Feed Sweep(int i) {
    // One period lasts 100 samples, 960 Hz at a rate of 96000. The offset of 50 makes it start at
    // 50 / 50 - 1 = 0 without a jump; it climbs to 0.98 at i = 49 and falls to -1 at i = 50.
    const double sawtooth = (i + 50) % 100 / 50.0 - 1;
    // The frequency climbs from 300 at i = 0 to 300 + 15 * 599 = 9285 at the last sample. The
    // table below holds for exactly this input, so a change here invalidates every row.
    return {Pair(0.25, 3) * sawtooth, 300.0 + 15 * i, {1.05, 0.6}};
}

// Has to exceed the last probe, which indexes the output.
constexpr int Length = 600;
// The probes lie two sawtooth periods apart, so each sees the same input phase: (160 + 50) % 100 /
// 50 - 1 = -0.8, which is -0.2 on the left and -2.4 on the right. What differs is the frequency,
// at 2700, 5700 and 8700, and the circuit's past.
constexpr int Probes[] = {160, 360, 560};

// One row of the table: the output pairs follow the order of Probes, whose size sets their number.
// The level is a figure apart from the output: the first two rows share theirs although their
// probes differ.
struct Rendering {
    Response response;
    Pair out[std::size(Probes)];
    Pair level;
};

// clang-format off
constexpr Rendering Renderings[] = {
    {{OsrMd, LowPass,  2}, {{-0.118498, -0.096688}, {-0.406987, -1.947920}, {-0.057417, -1.947851}}, {1.0301, 6.6578}},
    {{OsrMd, LowPass,  4}, {{ 0.197365,  1.301488}, {-0.306509, -0.605396}, {-0.276789, -1.825835}}, {1.0301, 6.6578}},
    {{OsrMd, HighPass, 2}, {{ 0.108885,  0.107836}, { 0.198348,  0.527725}, {-0.139323,  0.048868}}, {1.0697, 6.4878}},
    {{OsrMd, HighPass, 4}, {{ 0.325788,  1.023143}, {-0.129788, -0.458306}, { 0.049366, -0.030223}}, {1.0697, 6.4878}},
    {{OsrHd, LowPass,  2}, {{-0.107965,  0.094759}, {-0.448590, -1.938125}, {-0.054285, -1.937929}}, {0.9461, 5.9260}},
    {{OsrHd, LowPass,  4}, {{ 0.193353,  1.381318}, {-0.291708, -0.284943}, {-0.347915, -1.570262}}, {0.9461, 5.9260}},
    {{OsrHd, HighPass, 2}, {{ 0.090171, -0.051760}, { 0.228576,  0.541125}, {-0.151937,  0.057087}}, {0.9461, 5.9260}},
    {{OsrHd, HighPass, 4}, {{ 0.321291,  1.003310}, {-0.126117, -0.404309}, {-0.004904, -0.090052}}, {0.9461, 5.9260}},
    {{JprHd, LowPass,  2}, {{-0.353856,  0.431477}, {-0.583102, -0.600814}, {-0.096622, -0.897435}}, {2.4023, 4.1700}},
    {{JprHd, LowPass,  4}, {{ 0.002374,  0.784725}, {-0.336175,  0.345373}, {-0.430371, -0.466621}}, {2.4023, 4.6538}},
    {{JprHd, HighPass, 2}, {{-0.079750,  0.176398}, { 0.278521,  0.195974}, {-0.031632,  0.048385}}, {2.5447, 4.0931}},
    {{JprHd, HighPass, 4}, {{ 0.367195,  0.240855}, {-0.063112, -0.104103}, {-0.081224, -0.031292}}, {2.5446, 5.3489}},
    {{ShrHd, LowPass,  2}, {{-0.519527,  0.641873}, {-0.558970, -0.589495}, {-0.292134, -0.666571}}, {1.7565, 4.6427}},
    {{ShrHd, LowPass,  4}, {{ 0.027875,  0.656177}, {-0.512178,  0.645341}, {-0.513513, -0.565873}}, {1.7565, 6.0355}},
    {{ShrHd, HighPass, 2}, {{ 0.156288,  0.117816}, { 0.558989,  0.514841}, {-0.360792, -0.032356}}, {3.6283, 4.3284}},
    {{ShrHd, HighPass, 4}, {{ 0.563551,  0.625634}, {-0.236309, -0.208702}, {-0.079015, -0.142502}}, {3.6283, 5.6407}},
    {{PrdHd, LowPass,  2}, {{-0.244662,  0.098613}, {-0.444770, -0.220502}, {-0.421669, -0.369865}}, {1.9099, 10.0394}},
    {{PrdHd, LowPass,  4}, {{ 0.057183,  0.325229}, {-0.079576,  0.389512}, {-0.318410, -0.002770}}, {1.9073, 11.0700}},
    {{PrdHd, HighPass, 2}, {{ 0.246387,  0.242123}, { 0.184182,  0.067585}, {-0.155463,  0.008873}}, {1.1126, 3.5861}},
    {{PrdHd, HighPass, 4}, {{ 0.214940, -0.012125}, {-0.126824, -0.054072}, { 0.012087,  0.007332}}, {1.1126, 4.3392}},
};
// clang-format on

TEST(Rendering, MatchesTheScalarOne) {
    for (const Rendering& expected : Renderings) {
        SCOPED_TRACE(expected.response);
        // A new rig for each row, so no circuit inherits state from the one before. The 300 equals
        // the frequency at which the sweep starts.
        Rig rig(expected.response, 96000, 300, 0.9);
        const auto out = rig.Run(Length, Sweep);
        for (std::size_t probe = 0; probe < std::size(Probes); ++probe) {
            // The table's six decimals account for at most 5e-7 of this tolerance; the rest is
            // room for the difference between the two ways of computing.
            EXPECT_NEAR(out[Probes[probe]].Left(), expected.out[probe].Left(), 2e-5) << Probes[probe];
            EXPECT_NEAR(out[Probes[probe]].Right(), expected.out[probe].Right(), 2e-5) << Probes[probe];
        }
        // Taken once, after the whole run, and kept for both lanes. With four decimals in the
        // table, rounding uses up to 5e-5 of the 1e-4 allowed.
        const Pair level = rig.handler->TakeLevel();
        EXPECT_NEAR(level.Left(), expected.level.Left(), 1e-4);
        EXPECT_NEAR(level.Right(), expected.level.Right(), 1e-4);
    }
}

} // namespace
} // namespace Quarnel::Test
