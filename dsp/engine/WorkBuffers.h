#pragma once

#include "dsp/models/Pair.h"
#include "params/arrays/ArrayBasic.h"

#include <array>
#include <initializer_list>

namespace Quarnel {

// What a circuit is given for one sub-block.
struct StageBuffers {
    Pair* audio = nullptr;     // filtered in place
    Pair* cutoff = nullptr;    // hertz
    Pair* resonance = nullptr; // 1 is the edge of self-oscillation
};

// The signals that the steps of a sub-block hand to one another, one pair a sample.
struct WorkBuffers {
    Pair* padded = nullptr; // the main input times the pad
    Pair* side = nullptr;
    Pair* noiseA = nullptr;
    Pair* noiseB = nullptr;
    Pair* zeros = nullptr; // stands in for a source that is off
    Pair* env1 = nullptr;  // in both lanes
    Pair* env2 = nullptr;
    Pair* fm = nullptr;
    Pair* preFactor = nullptr;
    Pair* postFactor = nullptr;
    Pair* bypass = nullptr; // the undriven signal that a stage fades to when it is switched off
    StageBuffers highPass, lowPass;
    Pair* cutoffBases = nullptr; // hertz, before transposition: the low-pass stage's on the left

    // Until the audio reaches the stages, their buffers are free for other work.
    std::array<Pair*, 3> Scratch() const { return {bypass, highPass.audio, lowPass.audio}; }

    // Points every buffer at length zeros of its own in the storage.
    void Allocate(ArrayBasic2<Pair>& storage, int length) {
        // clang-format off
        const auto all = {&padded, &side, &noiseA, &noiseB, &zeros, &env1, &env2, &fm, &preFactor, &postFactor, &bypass,
                          &highPass.audio, &highPass.cutoff, &highPass.resonance,
                          &lowPass.audio, &lowPass.cutoff, &lowPass.resonance, &cutoffBases};
        // clang-format on
        // Lengths are round numbers. Without a gap the same sample of every buffer would want the same cache set.
        constexpr int Gap = 12;
        storage.SetSizeClear(static_cast<int>(all.size()), length + Gap);
        int row = 0;
        for (Pair** buffer : all)
            *buffer = storage[row++];
    }
};

} // namespace Quarnel
