/*
 * Process produces one block: a pending or pressed trigger first restarts both channels, Steer
 * then settles one increment for each, and the sample loop steps the two phases together. Both
 * channels follow a shared reference, and deviation holds how far each stands from it. Restart
 * jumps straight to the wanted deviation, while a later change of spread is spread over the
 * increments.
 */
#include "dsp/engine/LfoSin2.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace Quarnel {
namespace {

constexpr double MaxIncrement = 0.45; // turns a sample

} // namespace

void LfoSin2::SetMaxBlockSize(int n) {
    if (n != output.GetSize())
        output.SetSizeClear(n);
}

void LfoSin2::Reset() {
    std::ranges::fill(output, Pair{});
}

void LfoSin2::Process(Pair& min, Pair& max, Pair offset, int count) {
    vis.spread = params.spreadTurns;
    // Read ahead of the test below, so that a pending trigger cannot keep the edge detector from
    // seeing this block's value.
    const bool pressed = trigger.Crosses(TriggerThreshold, common.trigger);
    if (std::exchange(triggerPending, false) || pressed)
        Restart(std::exchange(startTurns, 0));
    if (refreshRequested.Exchange(false))
        for (const int c : {LfoLeft, LfoRight})
            vis.travel[c].StartAt(channels[c].displayPhase);

    rateHz = common.mult * common.rateHz;
    const double nominal = rateHz > 0 ? std::min(rateHz / sampleRate, MaxIncrement) : 0;
    const Pair increment(Steer(LfoLeft, nominal, count), Steer(LfoRight, nominal, count));

    Pair phase(channels[LfoLeft].phase, channels[LfoRight].phase);
    Pair lowest = min, highest{};
    for (Pair& sample : std::span(output.GetData(), count)) {
        phase += increment;
        // An increment is negative where the correction outweighs the rate, so both ends need
        // wrapping.
        if (((phase >= 1) | (phase < 0)).Any()) {
            phase -= Where(phase >= 1, 1);
            phase += Where(phase < 0, 1);
        }
        sample = Wave(phase) + offset;
        lowest = Min(lowest, sample);
        highest = Max(highest, sample);
    }
    channels[LfoLeft].phase = phase.Left();
    channels[LfoRight].phase = phase.Right();
    min = lowest;
    max = highest;
}

void LfoSin2::Restart(double turns) {
    for (const int c : {LfoLeft, LfoRight}) {
        const double lag = -SpreadLag(params.spreadTurns, c), start = turns + lag;
        // The display follows the reference, whose lag the editor draws into the wave.
        channels[c] = {.phase = start - std::floor(start), .deviation = lag, .displayPhase = WrapPosition(turns, 2)};
        vis.travel[c].advance = 0;
    }
}

// The increment that brings a channel to its place behind the reference by the end of the block, so that a change of
// spread glides.
double LfoSin2::Steer(int c, double nominal, int count) {
    Channel& channel = channels[c];
    // From a deviation of 0 to a target of -0.1 over 100 samples, each sample gets -0.001 extra.
    // Whatever the limit cuts off stays out of deviation, so later blocks make it up. A count of 0
    // would divide by zero.
    const double correction = (-SpreadLag(params.spreadTurns, c) - channel.deviation) / count;
    const double increment = LimitIncrement(nominal + correction, MaxIncrement);
    channel.deviation += (increment - nominal) * count;

    vis.travel[c].Add(increment * count);
    channel.displayPhase = std::fmod(channel.displayPhase + increment * count, 2);
    return increment;
}

} // namespace Quarnel
