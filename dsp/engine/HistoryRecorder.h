#pragma once

#include "dsp/engine/DisplayData.h"
#include "dsp/engine/Extremes.h"
#include "dsp/models/Pair.h"
#include "params/arrays/Relaxed.h"

#include <array>

namespace Quarnel {

// Keeps the recent extremes of the two lanes of a signal in a ring. The editor may call the const functions, and may
// then see a row that is half written.
class HistoryRecorder {
public:
    // Starts the ring again at its first row. Clear also empties it.
    void Rewind();
    void Clear();

    // Takes in count samples, interval of them to a row. Returns the peak of the last row that they complete, or 0.
    Pair Record(const Pair* samples, int count, double interval);

    History GetLeft() const { return Read(left); }
    History GetRight() const { return Read(right); }
    History GetBoth() const;
    // The row that is written next.
    int GetPosition() const { return position; }

private:
    struct SharedRow {
        Relaxed<float> max, min;
    };
    using Ring = std::array<SharedRow, HistoryRows>;

    static History Read(const Ring& ring);
    void Write(const Extremes& row);

    Ring left, right;
    Relaxed<int> position;
    Extremes unfinishedRow;
    double samplesInRow = 0;
};

} // namespace Quarnel
