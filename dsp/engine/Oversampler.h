#pragma once

#include "dsp/engine/ResamplerFir.h"
#include "params/arrays/ArrayBasic.h"

#include <array>

namespace Quarnel {

// Takes a sub-block up to the engine's rate and back, through up to six half-band stages, and owns the buffers that the
// engine works in. Once either mode oversamples, the way up and down takes 52 host samples whatever the factor.
// An exponent e stands for the factor 2^e. It has no lock: only the static functions are for other threads.
class Oversampler {
public:
    enum class Mode { Realtime, Offline };

    static constexpr int MaxExponent = 6;
    static constexpr int Latency = 52;

    // How often a host rate has to be halved to come to 72 kHz or less. Each halving takes one off the exponents.
    static int CountHalvings(double rate);
    static int EffectiveExponent(double rate, int exponent);
    static int LatencyFor(double rate, int realtimeExponent, int offlineExponent);
    static constexpr int GetMaxFactor() { return 1 << MaxExponent; }

    // The most samples that a sub-block comes to at the engine's rate: 64 samples at 44.1 kHz last 1.45 ms, which are
    // 6688 samples at the highest engine rate of 64 x 72 kHz, and the rounding to whole host samples adds up to 32.
    static constexpr int MaxEngineBlock = 6720;
    // The longest sub-block in host samples that stays within MaxEngineBlock at that rate, whatever the factor.
    static int MaxBlockSizeAt(double rate) { return MaxEngineBlock >> EffectiveExponent(rate, MaxExponent); }

    // Ready for sub-blocks of up to MaxBlockSizeAt, at any rate.
    Oversampler();

    // The host's rate, and the longest sub-block in host samples. A new rate resets. Only a sub-block longer than
    // MaxBlockSizeAt allocates.
    void Prepare(double rate, int n);
    // A new exponent for the mode resets. A change of mode alone does not.
    void SetFactors(Mode newMode, int realtime, int offline);
    void Reset();
    // Forgets what one channel has carried, up, down and in its delay, for a channel that starts to carry another
    // signal or that is taken up again.
    void ResetChannel(int channel);

    // Each reads n host samples through the channel pointers and points them at n * GetFactor() samples of its own.
    // In bypass there are n of them, only delayed. The channels are main left and right, side-chain left and right.
    void Upsample1(float** ch0, int n, bool bypass);
    void Upsample2(float** ch0, float** ch1, int n, bool bypass);
    void Upsample4(float** ch0, float** ch1, float** ch2, float** ch3, int n, bool bypass);

    // Each brings back to n host samples what the buffers of the main channels hold by now.
    void Downsample1(float* out0, int n, bool bypass);
    void Downsample2(float* out0, float* out1, int n, bool bypass);

    double GetSampleRate() const { return sampleRate; }
    int GetBlockSize() const { return blockSize; }
    int GetExponent() const { return activeExponent; }
    int GetFactor() const { return 1 << activeExponent; }

    // The main channels of the last sub-block's input, delayed as in bypass. The delay is kept current out of bypass,
    // so that bypass can start at once.
    const float* GetDelayedInput(int channel) const { return delayed[channel].GetData(); }

    // In host samples: up and down together, and the way up alone.
    int GetLatency() const { return latency; }
    int GetUpLatency() const { return upLatency; }

private:
    static constexpr int Channels = ResamplerFir::UpChannels;
    static constexpr int MainChannels = 2;

    void ResetStages();
    void DesignStages();
    void ReserveWork();
    void UpdateLatency();
    int InnerLatency() const;
    int ComputeUpLatency() const;

    float* Upsample(int channel, const float* in, int n, bool bypass);
    void Downsample(int channel, float* out, int n, bool bypass);
    float* BufferAbove(int stage, int channel);
    void Delay(int channel, const float* in, float* out, int n);

    Mode mode = Mode::Realtime;
    int realtimeExponent = 0, offlineExponent = 0;
    double sampleRate = 1;
    int blockSize = 1;
    int activeExponent = 0;
    int latency = 0;
    int upLatency = 0;

    // Stage s converts between 2^s and 2^(s + 1) times the host rate.
    std::array<ResamplerFir, MaxExponent> stages;
    std::array<std::array<float, Latency>, Channels> delayLines{};
    std::array<ArrayBasic<float>, Channels> work;
    std::array<ArrayBasic<float>, MainChannels> delayed;
    ArrayBasic<float> spare; // between two stages, for one channel at a time
};

} // namespace Quarnel
