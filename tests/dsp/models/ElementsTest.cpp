#include "dsp/models/Elements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quarnel::Test {
namespace {

constexpr Diode Silicon{.saturation = 4.35e-9, .emission = 0.04925};

// The diode's own current and slope at a voltage.
double DiodeAmperes(double volts) {
    return Silicon.saturation * (std::exp(volts / Silicon.emission) - 1) + Leak * volts;
}

double DiodeSiemens(double volts) {
    return Silicon.saturation / Silicon.emission * std::exp(volts / Silicon.emission) + Leak;
}

// Across the branch at the tangent point, the resistor carries the diode's current; about it, the two conduct in
// series.
TEST(ElementsTest, ADiodeBranchCarriesTheDiodesCurrentAtItsTangentPoint) {
    for (const double diodeVolts : {-0.3, 0.0, 0.2, 0.55, 0.72})
        for (const double resistorSiemens : {1e-6, 1e-4, 0.05}) {
            SCOPED_TRACE(testing::Message() << diodeVolts << " V, " << resistorSiemens << " S");
            const double amperes = DiodeAmperes(diodeVolts);
            const double acrossBoth = diodeVolts + amperes / resistorSiemens;
            const DiodeBranch branch(Silicon, resistorSiemens, diodeVolts, std::exp(diodeVolts / Silicon.emission));

            const double current = ((branch.slope * acrossBoth + branch.offset) / branch.divisor).Left();
            EXPECT_NEAR(current, amperes, 1e-9 * std::abs(amperes) + 1e-18);
            EXPECT_NEAR(branch.DiodeVolts(acrossBoth).Left(), diodeVolts, 1e-9);

            const double g = DiodeSiemens(diodeVolts), series = g * resistorSiemens / (g + resistorSiemens);
            EXPECT_NEAR((branch.slope / branch.divisor).Left(), series, 1e-9 * series);
        }
}

} // namespace
} // namespace Quarnel::Test
