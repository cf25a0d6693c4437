// The envelope follower's circuit in continuous time, integrated by a general solver: a drive voltage charges a
// capacitor through a diode and the attack resistor, and the capacitor discharges into the drive through the release
// resistor and a second diode. This is the circuit that the follower discretises, not its discretisation.

#include "tools/reference/Circuits.h"

#include <cstdio>

namespace Reference {
namespace {

constexpr double Farads = 2.2e-6;
constexpr double Is = 4.35e-9, EmissionVolts = 0.049250645994832046, Gmin = 1e-12; // both diodes
constexpr double VoltsPerUnit = 9, Floor = 0.25, Ceiling = 6.25;                   // of the drive and the capacitor

double Diode(double v) {
    return Is * std::expm1(v / EmissionVolts) + Gmin * v;
}

// The current through a diode in series with a conductance g, across volts. Newton's method from above the root, where
// the convex residual makes it converge without overshoot.
double SeriesCurrent(double volts, double g) {
    double v = volts > 0 ? std::min(volts, EmissionVolts * std::log1p(g * volts / Is)) : 0;
    for (int i = 0; i < 100; ++i) {
        const double residual = v + Diode(v) / g - volts;
        const double slope = 1 + (Is / EmissionVolts * std::exp(v / EmissionVolts) + Gmin) / g;
        const double step = residual / slope;
        v -= step;
        if (std::abs(step) < 1e-15)
            break;
    }
    return Diode(v);
}

struct Follower {
    double attackConductance, releaseConductance;
    double drive = 0;  // volts
    double vc = Floor; // the capacitor, at rest where its limit holds it

    double Slope(double v) const {
        const double charge = SeriesCurrent(drive - v, attackConductance);
        const double discharge = SeriesCurrent(v - drive, releaseConductance);
        return (charge - discharge) / Farads;
    }

    // Fourth-order Runge-Kutta in steps of 10 us, far below the shortest time constant here (78 ms).
    void Run(double seconds) {
        constexpr double Step = 1e-5;
        for (int i = 0, steps = static_cast<int>(std::lround(seconds / Step)); i < steps; ++i) {
            const double k1 = Slope(vc), k2 = Slope(vc + Step / 2 * k1), k3 = Slope(vc + Step / 2 * k2),
                         k4 = Slope(vc + Step * k3);
            vc = std::clamp(vc + Step / 6 * (k1 + 2 * k2 + 2 * k3 + k4), Floor, Ceiling);
        }
    }

    double Envelope() const { return (vc - Floor) / 6; }
};

} // namespace

// The follower test's gate: a full MIDI velocity at half the sensitivity, which drives 9 V, with an attack of 100 ms
// (an RC of attack / 1.28) and a release of 200 ms (release / 3.3332) and no hold; the note ends after 500 ms.
void PrintFollower() {
    constexpr double Attack = 0.1, Release = 0.2;
    Follower follower{1.28 * Farads / Attack, 3.3332 * Farads / Release};
    follower.drive = VoltsPerUnit * 1.0;
    double at = 0;
    const auto report = [&](const char* name, double milliseconds) {
        follower.Run(milliseconds / 1000 - at);
        at = milliseconds / 1000;
        std::printf("        EXPECT_NEAR(%s, %.4f, 0.003);\n", name, follower.Envelope());
    };
    report("attack[24]", 25);
    report("attack[74]", 75);
    follower.Run(0.5 - at);
    follower.drive = 0;
    at = 0;
    report("release[start + 49]", 50);
    report("release[start + 199]", 200);
}

} // namespace Reference
