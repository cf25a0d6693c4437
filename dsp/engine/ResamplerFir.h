#pragma once

#include "dsp/models/Quad.h"

#include <array>
#include <span>

namespace Quarnel {

// One stage of the oversampler: a symmetric half-band filter that doubles or halves the sample rate. Its centre tap is
// 0.5 and its other odd taps are 0, so only the even ones are multiplied out, and those at the lower rate.
class ResamplerFir {
public:
    static constexpr int UpChannels = 4, DownChannels = 2;
    static constexpr int MaxHalfLength = 39;
    static constexpr int MaxLatency = 52;

    // Takes the even taps from the first up to the one beside the centre, and clears the stage.
    void Init(std::span<const float> firstHalf);
    void Reset();
    // Clears the histories of one channel alone.
    void Reset(int channel);

    // For one channel, n samples become 2n, and 2n become n. The buffers must not overlap.
    void Up1(int channel, const float* in, float* out, int n);
    void Down1(int channel, const float* in, float* out, int n);

    // The latency is that of the way up and down together, in samples of the lower rate. It is the half length of the
    // filter plus a delay on the way up.
    int GetHalfLength() const { return halfLength; }
    int GetDelay() const { return latency - halfLength; }
    int GetLatency() const { return latency; }
    void SetLatency(int samples) { latency = samples; }

private:
    // The latest samples of a signal, oldest first.
    using History = std::array<float, MaxLatency>;
    class Window;

    void Convolve(const float* in, float* sums, int n) const;

    int halfLength = 0;
    int latency = 0;
    std::array<Quad, MaxHalfLength + 1> evenTaps{};
    std::array<History, UpChannels> upHistory{};
    std::array<History, DownChannels> evenHistory{}, oddHistory{};
};

} // namespace Quarnel
