#include "dsp/engine/ResamplerFir.h"

#include <algorithm>

namespace Quarnel {
namespace {

// The outputs that are summed side by side, which keeps the adders busy and leaves each sum in the order of its taps.
constexpr int QuadsPerBatch = 4, Batch = 4 * QuadsPerBatch;

// The most samples that are taken through the stack at a time.
constexpr int Chunk = 16 * Batch;

} // namespace

// A chunk of a signal in one piece with its history, and with zeros to fill the last batch.
class ResamplerFir::Window {
public:
    // Takes every Stride-th sample, and moves the history on.
    template <int Stride>
    void Load(History& history, const float* in, int n) {
        std::ranges::copy(history, samples);
        for (int i = 0; i < n; ++i)
            samples[MaxLatency + i] = in[Stride * i];
        std::fill_n(&samples[MaxLatency + n], Batch, 0.0f);
        std::copy_n(&samples[n], MaxLatency, history.begin());
    }

    const float* DelayedBy(int delay) const { return &samples[MaxLatency - delay]; }

private:
    float samples[MaxLatency + Chunk + Batch];
};

void ResamplerFir::Init(std::span<const float> firstHalf) {
    latency = halfLength = 2 * static_cast<int>(firstHalf.size()) - 1;
    for (int k = 0; k < std::ssize(firstHalf); ++k)
        evenTaps[k] = evenTaps[halfLength - k] = firstHalf[k];
    Reset();
}

void ResamplerFir::Reset() {
    upHistory = {};
    evenHistory = oddHistory = {};
}

void ResamplerFir::Reset(int channel) {
    upHistory[channel] = {};
    if (channel < DownChannels)
        evenHistory[channel] = oddHistory[channel] = {};
}

void ResamplerFir::Up1(int channel, const float* in, float* out, int n) {
    for (int done = 0; done < n; done += Chunk) {
        const int count = std::min(n - done, Chunk);
        Window window;
        window.Load<1>(upHistory[channel], &in[done], count);
        float sums[Chunk + Batch];
        std::fill_n(sums, count + Batch, 0.0f);
        Convolve(window.DelayedBy(latency), sums, count);

        // The gain of 2 makes up for the zeros between the samples, and makes the centre tap a plain copy.
        const float* const centre = window.DelayedBy(latency - (halfLength + 1) / 2);
        for (int i = 0; i < count; ++i) {
            out[2 * (done + i)] = 2 * sums[i];
            out[2 * (done + i) + 1] = centre[i];
        }
    }
}

void ResamplerFir::Down1(int channel, const float* in, float* out, int n) {
    for (int done = 0; done < n; done += Chunk) {
        const int count = std::min(n - done, Chunk);
        Window even, odd;
        even.Load<2>(evenHistory[channel], &in[2 * done], count);
        odd.Load<2>(oddHistory[channel], &in[2 * done + 1], count);

        const float* const centre = odd.DelayedBy((halfLength + 1) / 2);
        float sums[Chunk + Batch];
        for (int i = 0; i < count + Batch; ++i)
            sums[i] = 0.5f * centre[i];
        Convolve(even.DelayedBy(halfLength), sums, count);
        std::copy_n(sums, count, &out[done]);
    }
}

// Adds evenTaps[k] * in[i + k] to sums[i], for whole batches.
void ResamplerFir::Convolve(const float* in, float* sums, int n) const {
    for (int i = 0; i < n; i += Batch) {
        Quad batch[QuadsPerBatch];
        for (int q = 0; q < QuadsPerBatch; ++q)
            batch[q] = Quad::Load(&sums[i + 4 * q]);
        for (int k = 0; k <= halfLength; ++k)
            for (int q = 0; q < QuadsPerBatch; ++q)
                batch[q] += evenTaps[k] * Quad::Load(&in[i + 4 * q + k]);
        for (int q = 0; q < QuadsPerBatch; ++q)
            batch[q].Store(&sums[i + 4 * q]);
    }
}

} // namespace Quarnel
