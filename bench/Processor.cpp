#include "bench/Bench.h"
#include "plugin/ResFiltFilter.h"

#include <malloc.h>

namespace Quarnel::Bench {
namespace {

constexpr double Rate = 48000;
constexpr int BlockSize = 512;

// A stereo instance as it first starts.
std::unique_ptr<ResFiltFilter> MakeInstance() {
    auto filter = std::make_unique<ResFiltFilter>();
    BusLayout layout({{2}, {2}}, 0);
    layout.setAllBusesEnabled(true, BusDirection::Input);
    layout.setAllBusesEnabled(true, BusDirection::Output);
    filter->setBusLayout(layout);
    filter->prepareToPlay(Rate, BlockSize);
    return filter;
}

double MegabytesOnHeap() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

// The memory does not depend on the factor: there is always room for the highest.
void TimeConstruction(benchmark::State& state) {
    for (auto _ : state) {
        const double before = MegabytesOnHeap();
        const auto filter = MakeInstance();
        state.SetLabel(juce::String(MegabytesOnHeap() - before, 2).toStdString() + " MB each (at most 5)");
    }
    state.SetItemsProcessed(state.iterations());
}

// The init preset with its cutoff automated, on a sawtooth at -12 dBFS.
void TimeBlocks(benchmark::State& state, int exponent) {
    const auto filter = MakeInstance();
    filter->SetRealtimeOversampling(exponent);

    juce::AudioBuffer<float> in(2, BlockSize), audio;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < BlockSize; ++i)
            in.setSample(channel, i, static_cast<float>(i % 128 - 64) / 256);
    juce::MidiBuffer midi;

    int block = 0;
    for (auto _ : state) {
        audio.makeCopyOf(in, true);
        filter->setParameter(ParamIndex::LpFreq, 0.4f + static_cast<float>(++block % 64) / 256);
        filter->processBlock(audio, midi);
    }
    state.SetItemsProcessed(state.iterations() * BlockSize);
}

const bool added = Add({"Processor/new instance at 48 kHz", TimeConstruction}) &&
                   Add({"Processor/init preset, x1", [](benchmark::State& state) { TimeBlocks(state, 0); }, Ladder}) &&
                   Add({"Processor/init preset, x2", [](benchmark::State& state) { TimeBlocks(state, 1); }, Ladder});

} // namespace
} // namespace Quarnel::Bench
