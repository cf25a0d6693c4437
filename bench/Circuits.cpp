/*
 * Times each filter circuit alone, as a low-pass and as a high-pass, so that its cost per sample
 * can be compared with the ladder row. A constant registers the rows during static initialisation,
 * and each row's lambda carries its circuit and stage to the one timing function. The handler is
 * made and settled before the loop, so only filling the control arrays and filtering are timed.
 */
#include "bench/Bench.h"
#include "dsp/models/FilterHandler.h"

#include <array>

namespace Quarnel::Bench {
namespace {

// The reference's work: 2 poles at 96 kHz and 70 % resonance, with a moving cutoff, on a sawtooth at -12 dBFS.
void TimeCircuit(benchmark::State& state, CircuitType type, FilterStage stage) {
    constexpr double Rate = 96000;
    constexpr double Resonance = 0.7;
    constexpr int BlockSize = 128;

    const auto handler = MakeFilterHandler(type, stage);
    handler->SetSampleRate(Rate);
    handler->Settle2Pole(500, Resonance);

    std::array<Pair, BlockSize> in, out, cutoff, resonance;
    // One sawtooth period per block, from -0.25 to just under 0.25; at 96 kHz that is 750 Hz.
    for (int i = 0; i < BlockSize; ++i)
        in[i] = 0.25 * (2.0 * i / BlockSize - 1);

    int block = 0;
    for (auto _ : state) {
        // Starts climb from 500 to 3050 Hz in 256 blocks, then drop back. Within a block the
        // cutoff rises by almost 10 Hz, up to where the next block starts.
        const double startHz = 500 + 10 * (block++ % 256);
        for (int i = 0; i < BlockSize; ++i)
            cutoff[i] = startHz + 10.0 * i / BlockSize;
        // Filled anew for each block, because the handler takes this array through a non-const
        // pointer.
        resonance.fill(Resonance);
        handler->Process2Pole(out.data(), in.data(), cutoff.data(), resonance.data(), BlockSize);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * BlockSize);
}

struct Circuit {
    CircuitType type;
    const char* name;
    double target;
};

// clang-format off
constexpr Circuit Circuits[] = {
    {CircuitType::Ms2Md, "MS2 MD", 2},
    {CircuitType::SmpMd, "SMP MD", 2},
    {CircuitType::OsrMd, "OSR MD", 2},
    {CircuitType::Ms1Hd, "MS1 HD", 5},
    {CircuitType::Ms2Hd, "MS2 HD", 5},
    {CircuitType::SmpHd, "SMP HD", 5},
    {CircuitType::OsrHd, "OSR HD", 5},
    {CircuitType::JprHd, "JPR HD", 8},
    {CircuitType::ShrHd, "SHR HD", 8},
    {CircuitType::PrdHd, "PRD HD", 8},
};
// clang-format on

bool AddCircuits() {
    for (const Circuit& circuit : Circuits)
        for (const FilterStage stage : {FilterStage::LowPass, FilterStage::HighPass}) {
            const char* response = stage == FilterStage::LowPass ? " low-pass" : " high-pass";
            // The lambda copies the circuit and the stage, since it runs long after this loop has
            // ended.
            Add({std::string("Circuit/") + circuit.name + response,
                 [=](benchmark::State& state) { TimeCircuit(state, circuit.type, stage); }, Ladder, circuit.target});
        }
    return true;
}

const bool added = AddCircuits();

} // namespace
} // namespace Quarnel::Bench
