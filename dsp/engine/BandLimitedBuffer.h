#pragma once

#include "dsp/models/Pair.h"
#include "params/arrays/ArrayBasic.h"

namespace Quarnel {

// The output of a generator whose jumps and corners must not alias. The generator adds its plain samples and reports
// each edge, which is then smoothed over the 16 samples around it. The output lags by half of that.
class BandLimitedBuffer {
public:
    static constexpr int Taps = 16;
    static constexpr int Delay = Taps / 2;

    void SetMaxBlockSize(int n) { slots.SetSize(n + Overhang); }
    int GetMaxBlockSize() const { return slots.GetSize() - Overhang; }
    void Clear();

    // Takes over what the last block wrote beyond its end.
    void BeginBlock(int count);

    // Where the block's samples are added, and where its finished output is read.
    Pair* GetInput() { return &slots[Delay]; }
    Pair* GetData() { return slots.GetData(); }

    // An edge that lies `age` (0 to 1) samples before nextSample. Slopes are per sample.
    void AddEdge(int nextSample, double age, Pair valueJump, Pair slopeJump);

private:
    static constexpr int Overhang = Taps + 1;

    ArrayBasic<Pair> slots;
    int previousCount = 0;
};

} // namespace Quarnel
