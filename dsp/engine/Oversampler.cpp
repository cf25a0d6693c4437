#include "dsp/engine/Oversampler.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Quarnel {
namespace {

constexpr double HighestBaseRateHz = 72000;

// The even taps of each half-band filter, from its end to its centre. The higher a stage's rate, the wider the gap
// between the signal and its image, and the shorter the filter.
// clang-format off
constexpr float Taps79[] = {
    -8.433e-06f,    2.77966e-05f,  -7.10476e-05f, 0.000154906f,  -0.000303657f,
    0.000550302f,   -0.000937915f, 0.0015209828f, -0.00236699f,  0.0035588278f,
    -0.005199212f,  0.0074194456f, -0.010397231f, 0.014393857f,  -0.019835606f,
    0.02750793f,    -0.039086603f, 0.05894705f,   -0.1032109f,   0.31733498f};
constexpr float Taps27[] = {
    0.000130875f, -0.0010090728f, 0.0043132296f, -0.0134404665f, 0.034792624f, -0.08569126f, 0.31090492f};
constexpr float Taps15[] = {-0.0016014137f, 0.013718554f, -0.06281497f, 0.3006975f};
constexpr float Taps11[] = {0.0061438726f, -0.049665947f, 0.29352218f};
// clang-format on

constexpr std::span<const float> StageTaps[Oversampler::MaxExponent] = {Taps79, Taps27, Taps15, Taps11, Taps11, Taps11};

static_assert(Oversampler::Latency <= ResamplerFir::MaxLatency);

// What a positive number lacks of a multiple of 2^exponent.
int PadToMultiple(int number, int exponent) {
    return -number & ((1 << exponent) - 1);
}

} // namespace

int Oversampler::CountHalvings(double rate) {
    int halvings = 0;
    for (; rate > HighestBaseRateHz && std::isfinite(rate); rate *= 0.5)
        ++halvings;
    return halvings;
}

int Oversampler::EffectiveExponent(double rate, int exponent) {
    return std::clamp(exponent - CountHalvings(rate), 0, MaxExponent);
}

int Oversampler::LatencyFor(double rate, int realtimeExponent, int offlineExponent) {
    return EffectiveExponent(rate, std::max(realtimeExponent, offlineExponent)) > 0 ? Latency : 0;
}

Oversampler::Oversampler() {
    DesignStages();
    UpdateLatency();
    for (ArrayBasic<float>& buffer : work)
        buffer.Reserve(MaxEngineBlock);
    for (ArrayBasic<float>& buffer : delayed)
        buffer.Reserve(MaxEngineBlock);
    spare.Reserve(MaxEngineBlock / 2);
    ReserveWork();
}

void Oversampler::Prepare(double rate, int n) {
    blockSize = n;
    if (rate != sampleRate) {
        sampleRate = rate;
        UpdateLatency();
        Reset();
    }
    ReserveWork();
}

// Room for the highest factor that the rate allows, so that a change of factor never allocates.
void Oversampler::ReserveWork() {
    const int length = blockSize << EffectiveExponent(sampleRate, MaxExponent);
    for (ArrayBasic<float>& buffer : work) {
        buffer.Reserve(length);
        std::fill_n(buffer.GetData(), length, 0.0f);
    }
    for (ArrayBasic<float>& buffer : delayed) {
        buffer.Reserve(blockSize);
        std::fill_n(buffer.GetData(), blockSize, 0.0f);
    }
    spare.Reserve(length / 2);
}

void Oversampler::SetFactors(Mode newMode, int realtime, int offline) {
    if (newMode == mode && realtime == realtimeExponent && offline == offlineExponent)
        return;
    mode = newMode;
    if (mode == Mode::Realtime ? realtime != realtimeExponent : offline != offlineExponent)
        ResetStages();
    realtimeExponent = realtime;
    offlineExponent = offline;
    // Those of the main channels hold the last input alone at every factor, and bypass plays on through them unless
    // the latency changes.
    const int oldLatency = latency, oldExponent = activeExponent;
    UpdateLatency();
    if (latency != oldLatency)
        delayLines = {};
    // A stage that the other mode took up lay idle since, and holds what it carried then.
    for (int s = oldExponent; s < activeExponent; ++s)
        stages[s].Reset();
}

void Oversampler::Reset() {
    ResetStages();
    delayLines = {};
}

void Oversampler::ResetChannel(int channel) {
    for (ResamplerFir& stage : stages)
        stage.Reset(channel);
    delayLines[channel] = {};
}

// The side chain's delay lines lie idle while the stages run.
void Oversampler::ResetStages() {
    for (ResamplerFir& stage : stages)
        stage.Reset();
    std::fill(delayLines.begin() + MainChannels, delayLines.end(), std::array<float, Latency>{});
}

// Each stage is padded to a latency of whole host samples.
void Oversampler::DesignStages() {
    for (int s = 0; s < MaxExponent; ++s) {
        stages[s].Init(StageTaps[s]);
        stages[s].SetLatency(stages[s].GetHalfLength() + PadToMultiple(stages[s].GetHalfLength(), s));
    }
}

// The first stage makes up what the others leave of the fixed latency.
void Oversampler::UpdateLatency() {
    activeExponent = EffectiveExponent(sampleRate, mode == Mode::Realtime ? realtimeExponent : offlineExponent);
    latency = LatencyFor(sampleRate, realtimeExponent, offlineExponent);
    stages[0].SetLatency(Latency - InnerLatency());
    upLatency = ComputeUpLatency();
}

int Oversampler::InnerLatency() const {
    int sum = 0;
    for (int s = 1; s < activeExponent; ++s)
        sum += stages[s].GetLatency() >> s;
    return sum;
}

// Each stage's share is rounded up to whole host samples.
int Oversampler::ComputeUpLatency() const {
    int sum = 0;
    for (int s = 0; s < activeExponent; ++s)
        sum += (stages[s].GetDelay() >> s) + (stages[s].GetHalfLength() >> (s + 1)) + 1;
    return sum;
}

void Oversampler::Upsample1(float** ch0, int n, bool bypass) {
    *ch0 = Upsample(0, *ch0, n, bypass);
}

void Oversampler::Upsample2(float** ch0, float** ch1, int n, bool bypass) {
    Upsample1(ch0, n, bypass);
    *ch1 = Upsample(1, *ch1, n, bypass);
}

void Oversampler::Upsample4(float** ch0, float** ch1, float** ch2, float** ch3, int n, bool bypass) {
    Upsample2(ch0, ch1, n, bypass);
    *ch2 = Upsample(2, *ch2, n, bypass);
    *ch3 = Upsample(3, *ch3, n, bypass);
}

void Oversampler::Downsample1(float* out0, int n, bool bypass) {
    Downsample(0, out0, n, bypass);
}

void Oversampler::Downsample2(float* out0, float* out1, int n, bool bypass) {
    Downsample(0, out0, n, bypass);
    Downsample(1, out1, n, bypass);
}

float* Oversampler::Upsample(int channel, const float* in, int n, bool bypass) {
    float* const result = work[channel].GetData();
    if (latency == 0) {
        std::copy_n(in, n, result);
    } else if (activeExponent == 0 || bypass) {
        Delay(channel, in, result, n);
    } else {
        if (channel < MainChannels)
            Delay(channel, in, delayed[channel].GetData(), n);
        for (int s = 0; s < activeExponent; ++s) {
            float* const out = BufferAbove(s, channel);
            stages[s].Up1(channel, in, out, n << s);
            in = out;
        }
    }
    // Without stages the engine is about to filter the delayed input in place.
    if (!bypass && channel < MainChannels && activeExponent == 0)
        std::copy_n(result, n, delayed[channel].GetData());
    return result;
}

void Oversampler::Downsample(int channel, float* out, int n, bool bypass) {
    if (activeExponent == 0 || bypass)
        std::copy_n(work[channel].GetData(), n, out);
    else
        for (int s = activeExponent - 1; s >= 0; --s)
            stages[s].Down1(channel, BufferAbove(s, channel), s > 0 ? BufferAbove(s - 1, channel) : out, n << s);
}

// Where the signal lies at a stage's higher rate. The stages alternate between two buffers, the last using the
// engine's.
float* Oversampler::BufferAbove(int stage, int channel) {
    return ((activeExponent - stage) % 2 == 1 ? work[channel] : spare).GetData();
}

void Oversampler::Delay(int channel, const float* in, float* out, int n) {
    auto& line = delayLines[channel];
    const int swapped = std::min(n, Latency);
    std::copy_n(line.begin(), swapped, out);
    std::copy_n(in, n - swapped, out + swapped);
    std::shift_left(line.begin(), line.end(), swapped);
    std::copy_n(in + n - swapped, swapped, line.end() - swapped);
}

} // namespace Quarnel
