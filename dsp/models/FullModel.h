#pragma once

#include "dsp/models/Converge.h"
#include "dsp/models/Elements.h"
#include "dsp/models/Level.h"
#include "dsp/models/Pair.h"

namespace Quarnel {

// The frame of the models that solve their node equations by iteration every sample. A circuit derives from it,
// befriends it and supplies:
//
//   nodes                    its voltages, which are the first estimates of the next sample
//   VisitCapacitors(visit)   calls visit(capacitor, voltage across it) for each Capacitor and Coupling
//   SetConstants(rate)       sets whatever else depends on the rate; the capacitors are set by then
//   Solve(in, cutoff, resonance, passLimit)   updates the nodes and returns the Sample
//   PassLimit                if it is not 8
//
// Solve also finds the operating point, with the capacitors open, so a bias must not be read from their conductance.
// The circuit's own source file instantiates the frame, and so inlines Solve into the loop.
template <class Circuit>
class FullModel {
public:
    static constexpr int PassLimit = 8;

    // Keeps the state.
    void SetSampleRate(double rate);
    void Reset();
    Pair TakeLevel() { return level.Take(); }

    // The two-pole circuits take a factor on their resonance, which is lower in the second of two in series.
    void SetResonanceScale(double scale) { resonanceScale = scale; }

    // The cutoff is in hertz and the resonance as the handler maps it. `out` may be `in`.
    void Process(Pair* out, const Pair* in, const Pair* cutoff, const Pair* resonance, int count);

    // Puts the circuit at rest at its DC operating point, and returns the output there.
    Pair Tick(Pair in, Pair cutoff, Pair resonance);

protected:
    Pair period{}; // seconds
    Pair resonanceScale = 1;

private:
    static constexpr int SettlingPassLimit = 32;

    Circuit& Self() { return static_cast<Circuit&>(*this); }

    Level level;
};

template <class Circuit>
void FullModel<Circuit>::SetSampleRate(double rate) {
    period = 1 / rate;
    Self().VisitCapacitors([rate](auto& capacitor, Pair) { capacitor.SetSampleRate(rate); });
    Self().SetConstants(rate);
}

template <class Circuit>
void FullModel<Circuit>::Reset() {
    level = {};
    Self().nodes = {};
    Self().VisitCapacitors([](auto& capacitor, Pair) { capacitor.history = 0; });
}

template <class Circuit>
[[gnu::flatten]] void FullModel<Circuit>::Process(Pair* out, const Pair* in, const Pair* cutoff, const Pair* resonance,
                                                  int count) {
    Circuit circuit = Self(); // A local cannot alias the output, so it may stay in registers.
    for (int i = 0; i < count; ++i) {
        const Sample sample = circuit.Solve(in[i], cutoff[i], resonance[i], Circuit::PassLimit);
        circuit.VisitCapacitors([](auto& capacitor, Pair v) { capacitor.Advance(v); });
        circuit.level.Note(sample.drive);
        out[i] = sample.output;
    }
    Self() = circuit;
}

template <class Circuit>
Pair FullModel<Circuit>::Tick(Pair in, Pair cutoff, Pair resonance) {
    Reset();
    Circuit atDc = Self();
    atDc.VisitCapacitors([](auto& capacitor, Pair) { capacitor.Open(); });
    const Sample sample = atDc.Solve(in, cutoff, resonance, SettlingPassLimit);
    Self().nodes = atDc.nodes;
    Self().VisitCapacitors([](auto& capacitor, Pair v) { capacitor.HoldAt(v); });
    return sample.output;
}

} // namespace Quarnel
