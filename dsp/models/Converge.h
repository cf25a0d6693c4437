#pragma once

#include "dsp/models/Pair.h"

#include <array>
#include <functional>

namespace Quarnel {

// How little a node must move from one pass to the next to count as solved.
struct Tolerance {
    double relative = 1e-3, absolute = 1e-6;

    PairMask Met(Pair before, Pair after) const { return Abs(before - after) < relative * Abs(after) + absolute; }

    template <std::size_t Count>
    PairMask Met(const std::array<Pair, Count>& before, const std::array<Pair, Count>& after) const {
        PairMask met = Met(before[0], after[0]);
        for (std::size_t i = 1; i < Count; ++i)
            met = met & Met(before[i], after[i]);
        return met;
    }
};

// Replaces the nodes by pass(nodes) until the listed members have come to rest in both lanes, or the passes run out.
// The comparisons stop at the first member that has moved. List the input first: it decides most first passes.
template <auto... Members, class Nodes, class Pass>
inline void Converge(Nodes& nodes, int passLimit, Pass pass, Tolerance tolerance = {}) {
    for (int passes = 0; passes < passLimit; ++passes) {
        const Nodes before = nodes;
        nodes = pass(before);
        if ((tolerance.Met(std::invoke(Members, before), std::invoke(Members, nodes)).All() && ...))
            break;
    }
}

} // namespace Quarnel
