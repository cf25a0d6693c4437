/*
 * Folds sample pairs into rows of extremes and keeps them in one ring per lane. Record carries an
 * unfinished row from call to call, Write stores a finished one and moves the shared position on,
 * and the getters copy the rings in storage order, not by age.
 */
#include "dsp/engine/HistoryRecorder.h"

#include <algorithm>

namespace Quarnel {

void HistoryRecorder::Rewind() {
    position = 0;
    samplesInRow = 0;
}

void HistoryRecorder::Clear() {
    Rewind();
    left.fill({});
    right.fill({});
    unfinishedRow = {};
}

Pair HistoryRecorder::Record(const Pair* samples, int count, double interval) {
    Extremes row = unfinishedRow;
    double filled = samplesInRow;
    Pair peak = 0;
    for (int i = 0; i < count; ++i) {
        row.Include(samples[i]);
        if (++filled >= interval) {
            // The remainder counts towards the next row, so that a fractional interval holds on
            // average: at 2.5, rows take 3 and 2 samples in turn.
            filled -= interval;
            Write(row);
            peak = row.Peak();
            // Neighbouring rows share a sample, so that the trace has no gaps.
            row = {samples[i], samples[i]};
        }
    }
    unfinishedRow = row;
    samplesInRow = filled;
    return peak;
}

void HistoryRecorder::Write(const Extremes& row) {
    const int at = position;
    left[at] = {static_cast<float>(row.max.Left()), static_cast<float>(row.min.Left())};
    right[at] = {static_cast<float>(row.max.Right()), static_cast<float>(row.min.Right())};
    position = (at + 1) % HistoryRows;
}

History HistoryRecorder::Read(const Ring& ring) {
    History history;
    std::ranges::transform(ring, history.begin(), [](const SharedRow& row) { return HistoryRow{row.max, row.min}; });
    return history;
}

History HistoryRecorder::GetBoth() const {
    History history;
    std::ranges::transform(GetLeft(), GetRight(), history.begin(), [](HistoryRow a, HistoryRow b) {
        return HistoryRow{std::max(a.max, b.max), std::min(a.min, b.min)};
    });
    return history;
}

} // namespace Quarnel
