#include "plugin/Transport.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

// Far beyond any music, yet all that is worked out from such values stays finite.
constexpr double MinBpm = 1e-20, MaxBpm = 1e6;
constexpr double MaxPosition = 1e12;

// A host's position may stray from ours by rounding, or by a tempo that changes within a block. A move by more than
// this is a jump.
constexpr double MaxStraySeconds = 0.001;

} // namespace

void Transport::Advance(const juce::AudioPlayHead* playHead, int numSamples, double sampleRate) {
    const auto host = playHead != nullptr ? playHead->getPosition() : juce::nullopt;
    const bool hostPlays = host && host->getIsPlaying();
    justStarted = hostPlays && !playing;
    if (host)
        playing = hostPlays;

    double start = to;
    if (hostPlays) {
        const double hostBpm = host->getBpm().orFallback(bpm);
        bpm = hostBpm > MinBpm ? std::min(hostBpm, MaxBpm) : MinBpm;
        // A host that does not say where it plays starts from the first beat.
        const double position = host->getPpqPosition().orFallback(justStarted ? 0 : to);
        if (std::abs(position) < MaxPosition)
            start = position;
    }

    jumped = justStarted || !(std::abs(start - to) <= bpm / 60 * MaxStraySeconds);

    const double beats = bpm / 60 * numSamples / sampleRate;
    from = jumped ? start : to;
    to = start + beats;
    if (from >= to)
        from = to - beats;
}

} // namespace Quarnel
