#include "plugin/Transport.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

// Far beyond any music, yet all that is worked out from such values stays finite.
constexpr double MinBpm = 1e-20, MaxBpm = 1e6;
constexpr double MaxPosition = 1e12;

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
        if (const double position = host->getPpqPosition().orFallback(to); std::abs(position) < MaxPosition)
            start = position;
    }

    const double beats = bpm / 60 * numSamples / sampleRate;
    from = to;
    to = start + beats;
    if (from >= to)
        from = to - beats;
}

} // namespace Quarnel
