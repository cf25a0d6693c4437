#pragma once

#include "dsp/models/Elements.h"
#include "dsp/models/Level.h"
#include "dsp/models/Pair.h"

#include <numbers>

namespace Quarnel {

// What an explicit two-pole update needs to have the poles of the trapezoidal one.
struct Tuning {
    Pair sine, cosine; // of pi * cutoff / rate
    Pair damping;      // 1 / Q
    Pair correction;   // 1 / sqrt(1 + damping * sine * cosine)

    // The share of its input that an integrator gains in one sample.
    Pair Step() const { return 2 * sine * correction; }

    // What brings the high-pass output to unity at half the rate.
    Pair HighPassGain() const { return (correction * cosine) * (correction * cosine); }
};

// A buffer's output with its gain still apart, so that a further factor on it does not have to wait for the curve.
struct Buffered {
    Pair gain, curve;

    Pair Times(Pair factor) const { return factor * gain * curve; }
    operator Pair() const { return gain * curve; }
};

// The frame of the models that advance two buffered integrators explicitly, once per sample. A circuit derives from it,
// befriends it and supplies:
//
//   nodes                                       its state, with the integrators as s1 and s2
//   StepLow(in, tuning), StepHigh(in, tuning)   advance the nodes and return the Sample
//   Detune                                      a factor on the cutoff, if it is not 1
//
// The circuit's own source file instantiates the frame, and so inlines the steps into the loop.
template <class Circuit>
class LightModel {
public:
    static constexpr double Detune = 1;

    // The damping is 2 - resonanceScale * resonance.
    void SetResonanceScale(double scale) { resonanceScale = scale; }

    // Keeps the state.
    void SetSampleRate(double rate);
    void Reset();
    Pair TakeLevel() { return level.Take(); }

    // Starts afresh with the integrators close to where their buffers give 0 V.
    void Settle();

    // The cutoff is in hertz and the resonance as the handler maps it. `out` may be `in`.
    void ProcessLow(Pair* out, const Pair* in, const Pair* cutoff, const Pair* resonance, int count);
    void ProcessHigh(Pair* out, const Pair* in, const Pair* cutoff, const Pair* resonance, int count);

protected:
    static constexpr double Rail = 5.1;

    // The follower behind an integrator, brought to unity gain at its operating point.
    Buffered Buffer(Pair v) const { return {bufferGain, SolveState(v)}; }

    Buffered Integrate(Pair& state, Line next, Pair x, Pair guess) const;

    Pair period{}; // seconds

private:
    // What a buffer gives for an integrator's state.
    static Pair SolveState(Pair v) { return CurveLookup(BufferCurve, v, Ends::Holding); }
    static Pair RestingVoltage() { return -SolveState(0); }

    Circuit& Self() { return static_cast<Circuit&>(*this); }
    Tuning Tune(Pair cutoff, Pair resonance);

    template <auto Step>
    void Run(Pair* out, const Pair* in, const Pair* cutoff, const Pair* resonance, int count);

    Pair resonanceScale = 2;
    Pair bufferGain{};
    Pair lastFrequency{}; // cycles per sample
    Level level;
};

template <class Circuit>
void LightModel<Circuit>::SetSampleRate(double rate) {
    period = 1 / rate;
    bufferGain = 1 / CurveLookup(BufferSlopeCurve, RestingVoltage(), Ends::Holding);
}

template <class Circuit>
void LightModel<Circuit>::Reset() {
    level = {};
    lastFrequency = 0;
    Self().nodes = {};
}

template <class Circuit>
void LightModel<Circuit>::Settle() {
    Reset();
    Self().nodes.s1 = Self().nodes.s2 = RestingVoltage();
}

template <class Circuit>
void LightModel<Circuit>::ProcessLow(Pair* out, const Pair* in, const Pair* cutoff, const Pair* resonance, int count) {
    Run<&Circuit::StepLow>(out, in, cutoff, resonance, count);
}

template <class Circuit>
void LightModel<Circuit>::ProcessHigh(Pair* out, const Pair* in, const Pair* cutoff, const Pair* resonance, int count) {
    Run<&Circuit::StepHigh>(out, in, cutoff, resonance, count);
}

// Moves a capacitor node to next(x), within the rails, and returns its Buffer. The guess at x is CurveLookupAhead's.
template <class Circuit>
Buffered LightModel<Circuit>::Integrate(Pair& state, Line next, Pair x, Pair guess) const {
    state = next(x);
    if ((Abs(state) <= Rail).All()) [[likely]]
        return {bufferGain, CurveLookupAhead(BufferCurve, next, x, guess)};
    state = Clamp(state, Rail);
    return Buffer(state);
}

// A step spans two samples, so it takes the mean of their cutoffs.
template <class Circuit>
Tuning LightModel<Circuit>::Tune(Pair cutoff, Pair resonance) {
    const Pair frequency = Max(cutoff * period, period);
    const Pair angle = (lastFrequency + frequency) * (0.5 * Circuit::Detune * std::numbers::pi);
    lastFrequency = frequency;
    const Pair sine = SinApprox(angle), cosine = CosApprox(angle), damping = 2 - resonance * resonanceScale;
    return {sine, cosine, damping, InverseRootApprox(damping * sine * cosine)};
}

template <class Circuit>
template <auto Step>
[[gnu::flatten]] void LightModel<Circuit>::Run(Pair* out, const Pair* in, const Pair* cutoff, const Pair* resonance,
                                               int count) {
    Circuit circuit = Self(); // A local cannot alias the output, so it may stay in registers.
    for (int i = 0; i < count; ++i) {
        const Sample sample = (circuit.*Step)(in[i], circuit.Tune(cutoff[i], resonance[i]));
        circuit.level.Note(sample.drive);
        out[i] = sample.output;
    }
    Self() = circuit;
}

} // namespace Quarnel
