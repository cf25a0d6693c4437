/*
 * Runs the chosen circuit of a filter stage, and blends it with the one it replaces after a
 * switch. Update takes the controls and may swap banks, Settle then brings a fresh circuit to
 * rest, and Filter works on the audio in place. The drive and its inverse are only set up here,
 * for the caller to apply around Filter.
 */
#include "dsp/engine/Stage.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {

Stage::Stage(FilterStage kind, const FilterHandlerFactory& makeHandler) {
    for (auto& circuits : handlers)
        for (int type = 0; type < CircuitTypeCount; ++type)
            circuits[type] = makeHandler(static_cast<CircuitType>(type), kind);
}

void Stage::SetSampleRate(double rate) {
    fade.SetSampleRate(rate);
    crossFade.SetSampleRate(rate);
    for (const auto& circuits : handlers)
        for (const auto& handler : circuits)
            handler->SetSampleRate(rate);
}

void Stage::Reset() {
    for (const auto& circuits : handlers)
        for (const auto& handler : circuits)
            handler->Reset();
    DropOutgoing();
    // With both silence flags down, an enabled stage runs at least once before it can be left out.
    inputSilent = outputSilent = settled = false;
}

void Stage::Update(const StageParams& newParams, int count) {
    const StageParams old = params;
    params = newParams;
    if (params.circuit != old.circuit || params.fourPole != old.fourPole)
        SwitchCircuit(old, count);

    const float gain = gainOf(params.drive);
    drive.MoveTo(gain, count);
    inverseDrive.MoveTo(1 / gain, count);

    fade.Switch(params.active);
    if (count <= 0)
        fade.Jump();
}

// While audio plays, the new circuit starts from rest in the other bank, and the old one goes on beside it. A circuit
// that has not been settled since a reset has not been heard, and is not worth hearing.
void Stage::SwitchCircuit(const StageParams& old, int count) {
    if (count <= 0 || !IsEnabled() || !settled) {
        DropOutgoing();
        // The bank stays, so a change of poles alone keeps the same handler, which is still
        // settled. Another circuit has to be settled first.
        settled = settled && params.circuit == old.circuit;
        return;
    }
    if (outgoing.handler != nullptr) {
        // Putting the old choice back makes the next Update see the difference again, so the
        // switch is retried until the fade is over. The other controls are taken at once.
        params.circuit = old.circuit;
        params.fourPole = old.fourPole;
        return;
    }

    // HandlerOf looks in the current bank, so the outgoing circuit must be fetched before the bank
    // flips.
    outgoing = {HandlerOf(old.circuit), old.fourPole};
    bank ^= 1;
    // This copy may still hold the state of an earlier use.
    if (FilterHandler* const handler = Chosen().handler)
        handler->Reset();
    settled = false;
    // The jump to 0 in between makes the fade start with the old circuit alone.
    crossFade.Switch(false);
    crossFade.Jump();
    crossFade.Switch(true);
}

void Stage::Settle(Pair cutoff, Pair resonance) {
    FilterHandler* const handler = settled ? nullptr : Chosen().handler;
    // Set even without a handler, so a number that names no circuit counts as settled too.
    settled = true;
    if (handler == nullptr)
        return;
    if (params.fourPole)
        handler->Settle4Pole(cutoff, resonance);
    else
        handler->Settle2Pole(cutoff, resonance);
}

bool Stage::MustRun(bool mainInputSilent) const {
    // 100 percent is the edge of self-oscillation, where sound can arise from silence. Otherwise
    // the stage's own flags keep it running for a tail, and the main input wakes it without the
    // delay of a sub-block.
    const bool canOscillate = params.resonance >= 100;
    return IsEnabled() && (canOscillate || !mainInputSilent || !inputSilent || !outputSilent);
}

Pair Stage::Filter(const StageBuffers& buffers, int count) {
    return outgoing.handler != nullptr ? FilterBoth(buffers, count) : Chosen().Filter(buffers, count);
}

// A handler maps the resonances in place, so the outgoing circuit is given a copy, a piece at a time.
Pair Stage::FilterBoth(const StageBuffers& buffers, int count) {
    Pair level = 0;
    for (int start = 0; start < count; start += PieceLength) {
        const int n = std::min(PieceLength, count - start);
        const StageBuffers piece{buffers.audio + start, buffers.cutoff + start, buffers.resonance + start};
        // CrossFade drops the outgoing circuit once the fade ends, which can be midway: 150
        // samples go as 64, 64 and 22, and the later pieces may need the chosen one alone.
        if (outgoing.handler == nullptr) {
            level = Max(Chosen().Filter(piece, n), level);
            continue;
        }
        std::copy_n(piece.audio, n, outgoingAudio.data());
        std::copy_n(piece.resonance, n, outgoingResonance.data());
        level = Max(outgoing.Filter({outgoingAudio.data(), piece.cutoff, outgoingResonance.data()}, n), level);
        level = Max(Chosen().Filter(piece, n), level);
        CrossFade(piece.audio, n);
    }
    return level;
}

Pair Stage::Running::Filter(const StageBuffers& buffers, int count) const {
    if (handler == nullptr)
        return 0;
    if (fourPole)
        handler->Process4Pole(buffers.audio, buffers.audio, buffers.cutoff, buffers.resonance, count);
    else
        handler->Process2Pole(buffers.audio, buffers.audio, buffers.cutoff, buffers.resonance, count);
    return handler->TakeLevel();
}

void Stage::CrossFade(Pair* audio, int count) {
    Fade weight = crossFade;
    for (int i = 0; i < count; ++i) {
        const Pair w = weight.Next();
        audio[i] = w * audio[i] + (1 - w) * outgoingAudio[i];
    }
    crossFade = weight;
    if (crossFade.Settle())
        DropOutgoing();
}

float Stage::GainOf(float decibels) {
    // 20 dB gives 10, and its inverse in Update 0.1.
    return std::pow(10.0f, static_cast<float>(decibels * 0.05));
}

// Null for a number that names no circuit, which leaves the signal as it is.
Stage::Running Stage::Chosen() const {
    return {HandlerOf(params.circuit), params.fourPole};
}

FilterHandler* Stage::HandlerOf(int circuit) const {
    return circuit >= 0 && circuit < CircuitTypeCount ? handlers[bank][circuit].get() : nullptr;
}

} // namespace Quarnel
