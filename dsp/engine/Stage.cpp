#include "dsp/engine/Stage.h"

#include <cmath>

namespace Quarnel {

Stage::Stage(FilterStage kind, const FilterHandlerFactory& makeHandler) {
    for (int type = 0; type < CircuitTypeCount; ++type)
        handlers[type] = makeHandler(static_cast<CircuitType>(type), kind);
}

void Stage::SetSampleRate(double rate) {
    fade.SetSampleRate(rate);
    for (const auto& handler : handlers)
        handler->SetSampleRate(rate);
}

void Stage::Reset() {
    for (const auto& handler : handlers)
        handler->Reset();
    inputSilent = outputSilent = settled = false;
}

void Stage::Update(const StageParams& newParams, int count) {
    if (newParams.circuit != params.circuit)
        settled = false;
    params = newParams;

    const float gain = gainOf(params.drive);
    drive.MoveTo(gain, count);
    inverseDrive.MoveTo(1 / gain, count);

    fade.Switch(params.active);
    if (count <= 0)
        fade.Jump();
}

void Stage::Settle(Pair cutoff, Pair resonance) {
    FilterHandler* const handler = settled ? nullptr : Chosen();
    settled = true;
    if (handler == nullptr)
        return;
    if (params.fourPole)
        handler->Settle4Pole(cutoff, resonance);
    else
        handler->Settle2Pole(cutoff, resonance);
}

bool Stage::MustRun(bool mainInputSilent) const {
    const bool canOscillate = params.resonance >= 100;
    return IsEnabled() && (canOscillate || !mainInputSilent || !inputSilent || !outputSilent);
}

Pair Stage::Filter(const StageBuffers& buffers, int count) {
    FilterHandler* const handler = Chosen();
    if (handler == nullptr)
        return 0;
    if (params.fourPole)
        handler->Process4Pole(buffers.audio, buffers.audio, buffers.cutoff, buffers.resonance, count);
    else
        handler->Process2Pole(buffers.audio, buffers.audio, buffers.cutoff, buffers.resonance, count);
    return handler->TakeLevel();
}

float Stage::GainOf(float decibels) {
    return std::pow(10.0f, static_cast<float>(decibels * 0.05));
}

// Null for a number that names no circuit, which leaves the signal as it is.
FilterHandler* Stage::Chosen() const {
    return params.circuit >= 0 && params.circuit < CircuitTypeCount ? handlers[params.circuit].get() : nullptr;
}

} // namespace Quarnel
