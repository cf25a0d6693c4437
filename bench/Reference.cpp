/*
 * Times JUCE's ladder filter, the yardstick for the rows that name it as their reference. A change
 * to its load shifts all of their ratios, so it should keep step with the load in TimeCircuit.
 */
#include "bench/Bench.h"

#include <juce_dsp/juce_dsp.h>

namespace Quarnel::Bench {
namespace {

// A 2-pole low-pass at 96 kHz and 70 % resonance, with a moving cutoff, on a sawtooth at -12 dBFS.
void TimeLadder(benchmark::State& state) {
    constexpr double Rate = 96000;
    constexpr int BlockSize = 128;

    juce::dsp::LadderFilter<float> filter;
    filter.prepare({Rate, BlockSize, 2});
    filter.setMode(juce::dsp::LadderFilterMode::LPF12);
    filter.setResonance(0.7f);

    juce::AudioBuffer<float> in(2, BlockSize), out(2, BlockSize);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < BlockSize; ++i)
            in.setSample(channel, i, 0.25f * (2.0f * static_cast<float>(i) / BlockSize - 1));
    const juce::dsp::AudioBlock<const float> inBlock(in);
    juce::dsp::AudioBlock<float> outBlock(out);

    int block = 0;
    for (auto _ : state) {
        // Set once per block, in steps of 10 Hz between 500 and 3050 Hz.
        filter.setCutoffFrequencyHz(500.0f + 10.0f * static_cast<float>(++block % 256));
        // The separate output leaves the input intact, so every round filters the same sawtooth.
        filter.process(juce::dsp::ProcessContextNonReplacing<float>(inBlock, outBlock));
        benchmark::DoNotOptimize(out.getReadPointer(0));
    }
    state.SetItemsProcessed(state.iterations() * BlockSize);
}

const bool added = Add({Ladder, TimeLadder});

} // namespace
} // namespace Quarnel::Bench
