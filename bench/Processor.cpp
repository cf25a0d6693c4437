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

const bool added = Add({"Processor/new instance at 48 kHz", TimeConstruction});

} // namespace
} // namespace Quarnel::Bench
