/*
 * Compares the engine's oversampler with JUCE's at the same factors, on the same noise. Each round
 * takes one block up and straight down again with no work between, so the time is that of the
 * resampling alone. Each factor adds two rows, JUCE's being the reference of ours.
 */
#include "dsp/engine/Oversampler.h"
#include "bench/Bench.h"

#include <juce_dsp/juce_dsp.h>

namespace Quarnel::Bench {
namespace {

constexpr int BlockSize = 64;

// The fixed seed gives both oversamplers the same samples, from -0.5 to just under 0.5.
juce::AudioBuffer<float> Noise() {
    juce::AudioBuffer<float> buffer(2, BlockSize);
    juce::Random random(1);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < BlockSize; ++i)
            buffer.setSample(channel, i, random.nextFloat() - 0.5f);
    return buffer;
}

// Both time one stereo host sample on its way up and down again.
void TimeOurs(benchmark::State& state, int exponent) {
    Oversampler oversampler;
    oversampler.Prepare(48000, BlockSize);
    oversampler.SetFactors(Oversampler::Mode::Realtime, exponent, exponent);
    juce::AudioBuffer<float> in = Noise(), out = in;
    for (auto _ : state) {
        // Taken anew each round, since Upsample2 receives the addresses of these pointers and can
        // redirect them.
        float *left = in.getWritePointer(0), *right = in.getWritePointer(1);
        oversampler.Upsample2(&left, &right, BlockSize, false);
        oversampler.Downsample2(out.getWritePointer(0), out.getWritePointer(1), BlockSize, false);
        benchmark::DoNotOptimize(out.getReadPointer(0));
    }
    state.SetItemsProcessed(state.iterations() * BlockSize);
}

void TimeJuce(benchmark::State& state, int exponent) {
    using Reference = juce::dsp::Oversampling<float>;
    // JUCE takes the exponent too: it is the number of doubling stages, so 3 means 8x.
    Reference oversampler(2, exponent, Reference::filterHalfBandFIREquiripple, true);
    oversampler.initProcessing(BlockSize);
    juce::AudioBuffer<float> in = Noise(), out = in;
    juce::dsp::AudioBlock<float> inBlock(in), outBlock(out);
    for (auto _ : state) {
        oversampler.processSamplesUp(inBlock);
        // Reads the upsampled block that the call above left inside the oversampler, so the two
        // calls must stay in this order.
        oversampler.processSamplesDown(outBlock);
        benchmark::DoNotOptimize(out.getReadPointer(0));
    }
    state.SetItemsProcessed(state.iterations() * BlockSize);
}

const bool added = [] {
    // Exponents 1, 3 and 4 stand for 2x, 8x and 16x. The target of 0.25 allows ours a quarter of
    // JUCE's time.
    for (const int exponent : {1, 3, 4}) {
        const std::string factor = std::to_string(1 << exponent) + "x";
        const std::string reference = "Reference/juce::dsp::Oversampling " + factor;
        Add({reference, [=](benchmark::State& state) { TimeJuce(state, exponent); }});
        Add({"Oversampler/" + factor, [=](benchmark::State& state) { TimeOurs(state, exponent); }, reference, 0.25});
    }
    return true;
}();

} // namespace
} // namespace Quarnel::Bench
