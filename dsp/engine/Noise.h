#pragma once

#include "dsp/models/Pair.h"

#include <array>
#include <cstdint>

namespace Quarnel {

// Triangular noise at about -165 dB. It keeps the states of circuits, DC blockers and glides away from denormals, and
// gives self-oscillation something to grow from.
class Noise {
public:
    // Each instance in a process gets a sequence of its own, on whatever thread it is made.
    Noise();

    // Writes two stereo signals, all four channels independent.
    void Fill(Pair* a, Pair* b, int count);

private:
    std::array<std::uint32_t, 4> states;
};

} // namespace Quarnel
