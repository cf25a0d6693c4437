/*
 * Turns the stored depths and switches into one row of gains for each destination. The setters
 * only store a value and mark a change. Update rebuilds the rows when a change is marked or the
 * active sources differ, so a new depth is heard only after the next Update.
 */
#include "dsp/engine/ModMatrix.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

// Modulation is off unless the magnitudes of all gains add up to more than this.
constexpr float LeastTotalGain = 1e-6f;

} // namespace

void ModMatrix::SetDestActive(int dest, bool active) {
    destActive[dest] = active;
    changed = true;
}

void ModMatrix::SetDepth(int dest, int source, float depth) {
    depths[dest][source] = depth;
    changed = true;
}

void ModMatrix::Update(const ResFiltParams& params) {
    if (!changed && sourceActive == params.sourceActive)
        return;
    changed = false;
    sourceActive = params.sourceActive;

    float total = 0;
    for (int dest = 0; dest < ModDestCount; ++dest) {
        std::array<float, ModSourceCount> gains{};
        for (int source = 0; source < ModSourceCount; ++source) {
            if (destActive[dest] && sourceActive[source])
                gains[source] = depths[dest][source];
            // Magnitudes are added, so depths of 0.5 and -0.5 total 1 instead of cancelling and
            // switching modulation off.
            total += std::abs(gains[source]);
        }
        // The names must follow the index order of ModSource.
        const auto [lfo1, lfo2, env1, env2, fm] = gains;
        rows[dest] = {lfo1, lfo2, env1, env2, fm, gains != decltype(gains){}};
    }

    on = total > LeastTotalGain;
    if (!on)
        rows = {};
}

void ModMatrix::CopyDestActive(DestActive& copy) const {
    std::ranges::copy(destActive, copy.begin());
}

void ModMatrix::CopyDepths(ModDepths& copy) const {
    for (int dest = 0; dest < ModDestCount; ++dest)
        std::ranges::copy(depths[dest], copy[dest].begin());
}

} // namespace Quarnel
