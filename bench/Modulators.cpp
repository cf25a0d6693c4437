/*
 * Times the LFOs and the pair of envelope followers on their own, in blocks of 128 samples at 96
 * kHz. One template serves both LFO classes, which must therefore offer the same setters and the
 * same Process. The followers have a function of their own, because they need a signal to detect.
 */
#include "bench/Bench.h"
#include "dsp/engine/EnvFlwPair.h"
#include "dsp/engine/LfoRhythmic2.h"
#include "dsp/engine/LfoSin2.h"

#include <cmath>
#include <vector>

namespace Quarnel::Bench {
namespace {

constexpr double Rate = 96000;
constexpr int BlockSize = 128;

// The whole set-up comes before the loop, so a round times Process alone, with the phase running
// on from block to block.
template <class Lfo>
void TimeLfo(benchmark::State& state, float hertz) {
    Lfo lfo;
    lfo.SetMaxBlockSize(BlockSize);
    lfo.SetSampleRate(Rate, BlockSize);
    lfo.SetFreqHz(hertz);
    lfo.SetMult(1);
    lfo.SetSpread(90);
    for (auto _ : state) {
        Pair min{}, max{};
        lfo.Process(min, max, -0.5, BlockSize);
        benchmark::DoNotOptimize(lfo.GetOutput());
    }
    state.SetItemsProcessed(state.iterations() * BlockSize);
}

// A plucked sawtooth, four times a second. Env 1 follows its level, and Env 2 is in the given mode.
void TimeFollowers(benchmark::State& state, EnvMode mode) {
    // 24576 samples, or 0.256 s. Being a multiple of the block size, it lets the start wrap to 0
    // after 192 blocks without any block reading past the end.
    constexpr int Length = 192 * BlockSize;
    std::vector<Pair> in(Length), drive(BlockSize);
    // The sawtooth repeats every 400 samples, at 240 Hz, and decays to about 2 % of its first
    // level.
    for (int i = 0; i < Length; ++i)
        in[i] = (i % 400 / 400.0 - 0.5) * std::exp(-4.0 * i / Length);

    EnvFlwPair followers;
    followers[1].SetMode(static_cast<int>(mode));
    followers[1].SetHold(0.05);
    for (const int k : {0, 1})
        followers[k].SetSens(50);
    followers.SetSampleRate(Rate);

    int start = 0;
    for (auto _ : state) {
        // Detect has to come first: Process takes the drive buffer that was handed to it.
        followers.Detect(&in[start], &in[start], drive.data(), BlockSize);
        followers.Process(drive.data(), BlockSize);
        benchmark::DoNotOptimize(drive.data());
        start = (start + BlockSize) % Length;
    }
    state.SetItemsProcessed(state.iterations() * BlockSize);
}

// clang-format off
const bool added =
    Add({"Modulators/LFO 1",                  [](auto& state) { TimeLfo<LfoSin2>(state, 2); },         Ladder}) &&
    Add({"Modulators/LFO 2",                  [](auto& state) { TimeLfo<LfoRhythmic2>(state, 2); },    Ladder}) &&
    Add({"Modulators/LFO 2 at 2 kHz",         [](auto& state) { TimeLfo<LfoRhythmic2>(state, 2000); }, Ladder}) &&
    Add({"Modulators/Followers, gate + gate", [](auto& state) { TimeFollowers(state, EnvMode::Gate); }, Ladder}) &&
    Add({"Modulators/Followers, gate + trig", [](auto& state) { TimeFollowers(state, EnvMode::Trig); }, Ladder});
// clang-format on

} // namespace
} // namespace Quarnel::Bench
