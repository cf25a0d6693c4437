#pragma once

#include "dsp/engine/ResFilt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace Quarnel::Test {

// What the circuits of one stage were given during the last run.
struct StageLog {
    struct Settling {
        CircuitType type;
        int poles;
        Pair cutoff, resonance;
    };

    std::vector<Pair> input, cutoff, resonance;
    std::vector<Settling> settlings;
    CircuitType type{};
    int poles = 0;
    double gain = 1; // all that a probe does to the signal
};

// Stands in for a circuit, and writes down what the engine does with it.
class Probe : public FilterHandler {
public:
    static constexpr double Level = 0.75;

    Probe(CircuitType circuit, StageLog& stageLog) : type(circuit), log(stageLog) {}

    void SetSampleRate(double) override {}
    void Reset() override {}
    void Settle2Pole(Pair cutoff, Pair resonance) override { log.settlings.push_back({type, 2, cutoff, resonance}); }
    void Settle4Pole(Pair cutoff, Pair resonance) override { log.settlings.push_back({type, 4, cutoff, resonance}); }
    Pair TakeLevel() override { return Level; }

    void Process2Pole(Pair* out, const Pair* in, const Pair* cutoff, Pair* resonance, int count) override {
        log.type = type;
        log.poles = 2;
        log.input.insert(log.input.end(), in, in + count);
        log.cutoff.insert(log.cutoff.end(), cutoff, cutoff + count);
        log.resonance.insert(log.resonance.end(), resonance, resonance + count);
        std::transform(in, in + count, out, [&](Pair x) { return x * log.gain; });
    }

    void Process4Pole(Pair* out, const Pair* in, const Pair* cutoff, Pair* resonance, int count) override {
        Process2Pole(out, in, cutoff, resonance, count);
        log.poles = 4;
    }

private:
    CircuitType type;
    StageLog& log;
};

// An engine prepared as the processor prepares it: a low-pass at 1 kHz, and the high-pass off at 100 Hz.
struct EngineRig {
    enum class Circuits { Probes, Real };
    using Signal = std::function<double(int sample)>;

    static constexpr int Rate = 48000, Block = 64;
    static constexpr float OffsetHz = 34.782608f, RangeSemitones = 110.04f;

    static float Pitch(double hertz) { return static_cast<float>(12 * std::log2(hertz + OffsetHz)); }
    static int Samples(double seconds) { return static_cast<int>(std::lround(seconds * Rate)); }

    static Signal Constant(double value) {
        return [=](int) { return value; };
    }

    static Signal Sine(double hertz, double amplitude) {
        return [=](int n) { return amplitude * std::sin(2 * std::numbers::pi * hertz * n / Rate); };
    }

    // Loud enough to keep the stages running, and untouched by the DC blockers.
    static double Buzz(int n) { return n % 2 == 0 ? 0.25 : -0.25; }

    explicit EngineRig(Circuits circuits = Circuits::Probes)
        : engine([&](CircuitType type, FilterStage stage) -> std::unique_ptr<FilterHandler> {
              if (circuits == Circuits::Real)
                  return MakeFilterHandler(type, stage);
              return std::make_unique<Probe>(type, stage == FilterStage::LowPass ? lowPass : highPass);
          }) {
        engine.SetCutoffScale(Pitch(0), 1 / RangeSemitones, OffsetHz);
        engine.SetMaxBlockSize(Block);
        engine.SetSampleRate(Rate, Block, 1);
        engine.UpdateParams(0);

        engine.SetPad(2);
        engine.SetLpFreq(Pitch(1000));
        engine.SetHpFreq(Pitch(100));
        engine.GetLfo1().SetMult(1);
        engine.GetLfo2().SetMult(1);
    }

    void Route(ModSource source, ModDest dest, float depth) {
        engine.SetDestActive(static_cast<int>(dest), true);
        engine.SetDestSourceDepth(static_cast<int>(dest), static_cast<int>(source), depth);
    }

    // Gives both channels the signal and returns the left output. Without a side signal the side-chain is missing.
    std::vector<float> Run(int count, const Signal& main = Buzz, const Signal& side = nullptr) {
        for (StageLog* log : {&lowPass, &highPass})
            *log = {{}, {}, {}, {}, {}, 0, log->gain};
        std::vector<float> left(count), sideChain(count);
        for (int i = 0; i < count; ++i) {
            left[i] = static_cast<float>(main(now + i));
            sideChain[i] = side ? static_cast<float>(side(now + i)) : left[i];
        }
        std::vector<float> right = left;
        for (int i = 0; i < count; i += Block)
            engine.Process(&left[i], &right[i], &sideChain[i], &sideChain[i], std::min(Block, count - i), side ? 1 : 0);
        now += count;
        return left;
    }

    // The gain of the engine at each of the next samples.
    std::vector<float> RunGain(int count) {
        const int start = now;
        std::vector<float> gain = Run(count);
        for (int i = 0; i < count; ++i)
            gain[i] /= static_cast<float>(Buzz(start + i));
        return gain;
    }

    // How far the left low-pass cutoff is above 1 kHz at the end of a run, in semitones.
    double RunTransposition(int count) {
        Run(count);
        return 12 * std::log2(lowPass.cutoff.back().Left() / 1000);
    }

    StageLog lowPass, highPass;
    ResFilt engine;
    int now = 0;
};

inline double PeakOf(const std::vector<float>& signal) {
    double peak = 0;
    for (const float x : signal)
        peak = std::isfinite(x) ? std::max<double>(peak, std::abs(x)) : INFINITY;
    return peak;
}

} // namespace Quarnel::Test
