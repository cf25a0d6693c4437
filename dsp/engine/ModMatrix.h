#pragma once

#include "dsp/engine/DisplayData.h"
#include "dsp/engine/ResFiltParams.h"
#include "dsp/models/Pair.h"
#include "params/arrays/Relaxed.h"

#include <array>

namespace Quarnel {

// The value of each source at each sample of a sub-block.
struct SourceSignals {
    const Pair *lfo1, *lfo2, *env1, *env2, *fm;
};

// How much of each source goes to one destination.
struct MatrixRow {
    Pair lfo1{}, lfo2{}, env1{}, env2{}, fm{};
    bool used = false; // not all of them are 0

    Pair Sum(const SourceSignals& s, int i) const {
        if (!used)
            return 0;
        return lfo1 * s.lfo1[i] + lfo2 * s.lfo2[i] + env1 * s.env1[i] + env2 * s.env2[i] + fm * s.fm[i];
    }
};

// The depths from five sources to seven destinations. The editor may call the two Copy functions.
class ModMatrix {
public:
    void SetDestActive(int dest, bool on);
    void SetDepth(int dest, int source, float depth);

    // Works out the rows for a sub-block, leaving out the sources and destinations that are off.
    void Update(const ResFiltParams& params);

    // While modulation is off, every row is unused.
    bool IsOn() const { return on; }
    const MatrixRow& operator[](ModDest dest) const { return rows[static_cast<int>(dest)]; }

    void CopyDestActive(DestActive& copy) const;
    void CopyDepths(ModDepths& copy) const;

private:
    std::array<Relaxed<bool>, ModDestCount> destActive;
    std::array<std::array<Relaxed<float>, ModSourceCount>, ModDestCount> depths;
    std::array<bool, ModSourceCount> sourceActive{};
    bool changed = false;

    std::array<MatrixRow, ModDestCount> rows;
    bool on = false;
};

} // namespace Quarnel
