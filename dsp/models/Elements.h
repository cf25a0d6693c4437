#pragma once

#include "dsp/models/Approximations.h"
#include "dsp/models/Curves.h"
#include "dsp/models/Line.h"
#include "dsp/models/Pair.h"

#include <algorithm>

// The parts that the circuits are built from. Units are volts, amperes, siemens, farads and hertz.
namespace Quarnel {

inline constexpr double ThermalVoltage = 0.02583979328165375;

// What stands in for an open switch, and for a capacitor at DC.
inline constexpr double Leak = 1e-12;

// The circuits are tuned with this value in place of pi.
inline constexpr double TuningPi = 3.14159;

// The ratio of conductance to capacitor conductance that puts a trapezoidal pole at a frequency, given in cycles per
// sample.
inline Pair Prewarp(Pair frequency) {
    return TanPrewarp(Clamp(TuningPi * frequency, 0, 1.54));
}

// The same for a cutoff in hertz, of at least 1 Hz.
inline Pair PrewarpCutoff(Pair cutoff, Pair period) {
    return Prewarp(Max(cutoff, 1) * period);
}

// The same for the top of the audio band: 21 kHz, or a quarter of the rate if that is lower.
inline Pair PrewarpBandEdge(double rate) {
    return Prewarp(std::min(21000 / rate, 0.25));
}

// Trapezoidal companion model: the current through the capacitor is conductance * v + history.
struct Capacitor {
    double farads;
    Pair conductance{}, history{};

    Line Current() const { return {conductance, history}; }

    void SetSampleRate(double rate) { conductance = 2 * farads * rate; }
    void Open() { conductance = Leak; }
    void Advance(Pair v) { history = -2 * conductance * v - history; }
    void HoldAt(Pair v) { history = -conductance * v; }
};

// A 10 uF capacitor in series and a load to ground, which block DC: below 1.59 Hz with the usual 10 kOhm.
struct Coupling : Capacitor {
    double load;
    Pair resistance{}, gain{}; // of the output node, and from the input to it

    explicit Coupling(double loadConductance = 1e-4) : Capacitor{10e-6}, load(loadConductance) {}

    void SetSampleRate(double rate) {
        Capacitor::SetSampleRate(rate);
        UpdateDivider();
    }

    void Open() {
        Capacitor::Open();
        UpdateDivider();
    }

    // The output for an input that is a Pair or a Line.
    auto operator()(auto input) const { return Transfer()(input); }
    Line Transfer() const { return {gain, resistance * history}; }

private:
    void UpdateDivider() {
        resistance = 1 / (load + conductance);
        gain = resistance * conductance;
    }
};

// The tanh argument per volt of a differential pair behind a resistive divider.
constexpr double DividedInputScale(double seriesOhms, double shuntOhms) {
    return shuntOhms * (1 / ThermalVoltage) / (2 * (seriesOhms + shuntOhms));
}

// A differential pair or an OTA: i = bias * tanh(scale * v).
struct Transconductor {
    Pair bias, scale;

    Pair Current(Pair v) const { return bias * Tanh(scale * v).value; }

    // Two like transconductors for the price of one.
    std::array<Pair, 2> Currents(Pair first, Pair second) const {
        const auto [tanh1, tanh2] = Tanh(scale * first, scale * second);
        return {bias * tanh1.value, bias * tanh2.value};
    }

    // The chord through the origin and the estimate, given the tanh of scale * estimate. A tangent would be flat in
    // saturation and throw the next estimate far out.
    Line ChordAt(Pair estimate, Chord tanh) const {
        return Line::Through(estimate, bias * tanh.value, bias * scale * tanh.ratio);
    }

    Line ChordAt(Pair estimate) const { return ChordAt(estimate, Tanh(scale * estimate)); }

    std::array<Line, 2> ChordsAt(Pair first, Pair second) const {
        const auto [tanh1, tanh2] = Tanh(scale * first, scale * second);
        return {ChordAt(first, tanh1), ChordAt(second, tanh2)};
    }
};

// A junction diode: i = saturation * (e^(v / emission) - 1) + Leak * v, where emission is n times the thermal voltage.
struct Diode {
    double saturation, emission; // amperes, volts
};

// A diode in series with a resistor of conductance G. Replace the diode by its tangent at some voltage, i = g v + j,
// and a voltage u across both drives i = G (g u + j) / (g + G), of which the diode takes v = (G u - j) / (g + G).
// The current is kept as (slope * u + offset) / divisor, so that a circuit can bring several over one division.
struct DiodeBranch {
    Pair slope, offset, divisor;

    // The exponential is e^(volts / emission), which a circuit takes for all its diodes at once. It comes last of all,
    // so each line takes it as late as it can.
    DiodeBranch(Diode diode, Pair resistorSiemens, Pair volts, Pair exponential) : resistor(resistorSiemens) {
        const double restSiemens = diode.saturation / diode.emission; // the diode's slope at 0 V, less the leak
        const Pair intercept = diode.saturation - restSiemens * volts;
        diodeOffset = intercept * exponential - diode.saturation;
        offset = resistor * intercept * exponential - resistor * diode.saturation;
        slope = resistor * restSiemens * exponential + resistor * Leak;
        divisor = restSiemens * exponential + (resistor + Leak);
    }

    // The diode's voltage, for a voltage u across the branch.
    Pair DiodeVolts(Pair u) const {
        const Pair ohms = 1 / divisor;
        return resistor * ohms * u - diodeOffset * ohms;
    }

private:
    Pair resistor, diodeOffset; // G, and the tangent's j
};

// Two switches from a node to the rails at +-rail, each of which closes while the node is beyond it.
struct RailSwitches {
    Pair rail{}, closedConductance{};

    // The current that they draw from the node, against its voltage.
    Line LoadAt(Pair estimate) const {
        const Pair closed = Where(Abs(estimate) > rail, closedConductance);
        return {closed + 2 * Leak, closed * TimesSignOf(-rail, estimate)};
    }
};

// Where ClipCurve is a straight line to single precision. Most signals stay there, and are spared the lookup.
inline PairMask BelowClip(Pair v) {
    return Abs(v) < 2.5;
}

inline Pair Clip(Pair v) {
    const PairMask below = BelowClip(v);
    const Pair rounded = Quad(v).Low();
    return below.All() ? rounded : Select(below, rounded, CurveLookup(ClipCurve, v, Ends::Holding));
}

// The follower that most circuits put behind a capacitor.
inline Line BufferAt(Pair estimate) {
    return CurveLookupWithSlope(BufferCurve, estimate).Tangent();
}

} // namespace Quarnel
