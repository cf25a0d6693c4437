// The engine around its circuits, per stereo sample, at 96 kHz in sub-blocks of 128.

#include "bench/Bench.h"
#include "dsp/engine/ResFilt.h"

#include <array>
#include <memory>

namespace Quarnel::Bench {
namespace {

constexpr double Rate = 96000;
constexpr int BlockSize = 128;

// A circuit that costs nothing.
class Wire : public FilterHandler {
public:
    void SetSampleRate(double) override {}
    void Reset() override {}
    void Settle2Pole(Pair, Pair) override {}
    void Settle4Pole(Pair, Pair) override {}
    // The output buffer is left as it was, so what remains to be timed is the engine's own work.
    void Process2Pole(Pair*, const Pair*, const Pair*, Pair*, int) override {}
    void Process4Pole(Pair*, const Pair*, const Pair*, Pair*, int) override {}
    Pair TakeLevel() override { return 0; }
};

// The signature matches MakeFilterHandler's, so that TimeEngine can choose between the two in one
// conditional expression. Both arguments are ignored.
std::unique_ptr<FilterHandler> MakeWire(CircuitType, FilterStage) {
    return std::make_unique<Wire>();
}

// What a row asks of the engine. With every flag false, a sawtooth runs through wires at a steady
// cutoff.
struct Load {
    bool gliding = false;   // the cutoff control never rests
    bool modulated = false; // every source goes to every destination
    bool silent = false;    // no input, and the real circuits
    bool filtering = false; // the real circuits
    bool switching = false; // the low-pass circuit changes every sub-block, so that one always fades into the next
};

// Switches on all five sources and gives each a depth of 10 at every destination, so that no route
// can be skipped for being idle.
void Modulate(ResFilt& engine) {
    // Pointers to the five setters, which share one signature, let a single loop call them all.
    for (const auto activate : {&ResFilt::SetLfo1Active, &ResFilt::SetLfo2Active, &ResFilt::SetEnv1Active,
                                &ResFilt::SetEnv2Active, &ResFilt::SetFmActive})
        (engine.*activate)(true);
    engine.GetLfo1().SetFreqHz(3);
    engine.GetLfo1().SetMult(1);
    engine.GetLfo2().SetFreqHz(4);
    engine.GetLfo2().SetMult(1);
    engine.GetEnv1().SetSens(50);
    engine.GetEnv2().SetSens(50);
    for (int dest = 0; dest < ModDestCount; ++dest) {
        engine.SetDestActive(dest, true);
        for (int source = 0; source < ModSourceCount; ++source)
            engine.SetDestSourceDepth(dest, source, 10);
    }
}

void TimeEngine(benchmark::State& state, Load load) {
    // Silence takes the real circuits too, so that its row covers what they cost without input.
    ResFilt engine(load.silent || load.filtering ? MakeFilterHandler : MakeWire);
    engine.SetCutoffScale(61.443527f, 0.009087679f, 34.782608f);
    engine.SetMaxBlockSize(BlockSize);
    engine.SetSampleRate(Rate, BlockSize, 2);
    engine.SetLpFreq(130);
    engine.SetHpFreq(80);
    engine.SetHpActive(true);
    engine.SetGlideMode(static_cast<int>(GlideMode::TwoPole));
    engine.SetGlideTime(0.25f);
    if (load.modulated)
        Modulate(engine);

    std::array<float, BlockSize> saw{};
    // For a silent load the loop ends at once, and the array keeps the zeros it was initialised
    // with.
    for (int i = 0; i < BlockSize && !load.silent; ++i)
        saw[i] = 0.25f * (2.0f * static_cast<float>(i) / BlockSize - 1);

    // Gliding and switching both advance this counter, so a row sets only one of them. With both
    // it would rise by two per block, and the parity that picks the circuit would never change.
    int block = 0;
    for (auto _ : state) {
        // The target moves by 0.1 with each block, up to 135.5, and falls back to 110 every 256
        // blocks.
        if (load.gliding)
            engine.SetLpFreq(110 + 0.1f * static_cast<float>(++block % 256));
        if (load.switching)
            engine.SetLpCircuit(static_cast<int>(++block % 2 == 0 ? CircuitType::SmpHd : CircuitType::Ms2Hd));
        // Process gets the same two arrays for both pairs of pointers, so each round needs a fresh
        // copy of the sawtooth. The copying is part of the measured time.
        auto left = saw, right = saw;
        engine.Process(left.data(), right.data(), left.data(), right.data(), BlockSize, 1);
        benchmark::DoNotOptimize(left);
    }
    state.SetItemsProcessed(state.iterations() * BlockSize);
}

// A target of 0 leaves the row without a limit: the table still shows its ratio, but can't mark it
// as missed.
bool AddRow(const std::string& name, Load load, double target) {
    return Add({"Engine/" + name, [load](benchmark::State& state) { TimeEngine(state, load); }, Ladder, target});
}

const bool added[] = {
    AddRow("no circuits, modulation off", {}, 1),
    AddRow("no circuits, modulation off, gliding", {.gliding = true}, 1),
    AddRow("no circuits, all five sources", {.modulated = true}, 5),
    AddRow("no circuits, all five sources, gliding", {.gliding = true, .modulated = true}, 5),
    AddRow("silence, with circuits", {.silent = true}, 1),
    AddRow("MS2 HD on both stages", {.filtering = true}, 0),
    AddRow("MS2 HD on both stages, the low-pass always fading", {.filtering = true, .switching = true}, 0),
};

} // namespace
} // namespace Quarnel::Bench
