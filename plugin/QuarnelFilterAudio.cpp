// Oversampling, and the way of the audio between the host's buffer and the engine.

#include "plugin/QuarnelFilter.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Quarnel {
namespace {

// A sub-block lasts as long at every rate as 64 samples do at 44.1 kHz. Only above 4.6 MHz, where no factor is left,
// is it shorter, so that the engine's buffers, made at construction, always have room.
int SubBlockSizeFor(double sampleRate, int hostBlockSize) {
    const double longest = std::min(hostBlockSize, Oversampler::MaxBlockSizeAt(sampleRate));
    return static_cast<int>(std::clamp(sampleRate * 64 / 44100 + 0.5, 1.0, std::max(longest, 1.0)));
}

// Replaces what is not finite with 0 in the first channels, and says whether there was any.
bool ZeroNonFinite(juce::AudioBuffer<float>& buffer, int numChannels) {
    bool found = false;
    for (int channel = 0; channel < std::min(numChannels, buffer.getNumChannels()); ++channel) {
        for (float& sample : std::span(buffer.getWritePointer(channel), buffer.getNumSamples())) {
            if (!std::isfinite(sample)) {
                sample = 0;
                found = true;
            }
        }
    }
    return found;
}

void ClearChannels(juce::AudioBuffer<float>& buffer, int first, int end) {
    for (int channel = first; channel < std::min(end, buffer.getNumChannels()); ++channel)
        buffer.clear(channel, 0, buffer.getNumSamples());
}

} // namespace

void QuarnelFilter::prepareToPlay(double sampleRate, int estimatedSamplesPerBlock) {
    if (!std::isfinite(sampleRate) || sampleRate <= 0)
        return;

    const int size = SubBlockSizeFor(sampleRate, estimatedSamplesPerBlock);
    if (sampleRate != preparedRate || size != subBlockSize) {
        preparedRate = sampleRate;
        subBlockSize = size;
        oversampler.Prepare(sampleRate, size);
        bypassFade.SetSampleRate(sampleRate);
        UpdateOversampling();
        UpdateLatency();
        reset();
    }
    ResetIfRequested();
}

void QuarnelFilter::SetRealtimeOversampling(int exponent) {
    GetSettings().oversamplingRealtime = exponent;
    UpdateLatency();
}

void QuarnelFilter::SetRenderOversampling(int exponent) {
    GetSettings().oversamplingRender = exponent;
    UpdateLatency();
}

void QuarnelFilter::SetOversampling(int realtimeExponent, int renderExponent) {
    GetSettings().oversamplingRealtime = realtimeExponent;
    GetSettings().oversamplingRender = renderExponent;
    UpdateLatency();
}

// Another thread may change the settings meanwhile. Each looks again after storing, so the last to store stores what
// the settings say by then.
void QuarnelFilter::UpdateLatency() {
    const QuarnelSettings& settings = GetSettings();
    const auto latency = [&] {
        return Oversampler::LatencyFor(preparedRate, settings.oversamplingRealtime, settings.oversamplingRender);
    };
    int stored = 0;
    do {
        stored = latency();
        setReportedLatency(stored);
    } while (stored != latency());
}

void QuarnelFilter::UpdateOversampling() {
    const QuarnelSettings& settings = GetSettings();
    const auto mode = isNonRealtime() ? Oversampler::Mode::Offline : Oversampler::Mode::Realtime;
    oversampler.SetFactors(mode, settings.oversamplingRealtime, settings.EffectiveRenderExponent());
}

void QuarnelFilter::ResetIfRequested() {
    if (resetRequested.exchange(false))
        ResetNow();
}

void QuarnelFilter::ResetNow() {
    oversampler.Reset();
    bypassFade.Reset();
    UpdateOversampling();
    transport.Reset();
}

// The host-bypass flag is not borrowed for this: putting it back could undo a change that the host makes meanwhile.
void QuarnelFilter::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
    const juce::ScopedValueSetter bypassed(inBypassedBlock, true);
    processBlock(buffer, midi);
}

bool QuarnelFilter::TakesDryPath() {
    bypassFade.Switch(!IsDry());
    return bypassFade.IsDry();
}

bool QuarnelFilter::CanProcess(const juce::AudioBuffer<float>& buffer) const {
    return subBlockSize > 0 && CountMainChannels(buffer) > 0;
}

// Delays the input by the latency, so that the track stays in time.
void QuarnelFilter::ProcessDry(juce::AudioBuffer<float>& buffer, bool sideChainNeeded) {
    if (oversampler.GetLatency() == 0)
        return;

    CheckInput(buffer, getInputChannelCount());
    for (int offset = 0; offset < buffer.getNumSamples(); offset += subBlockSize) {
        const int count = std::min(subBlockSize, buffer.getNumSamples() - offset);
        UpsampleInput(buffer, count, offset, sideChainNeeded, true);
        DownsampleOutput(buffer, count, offset, true);
    }
    CheckOutput(buffer, getInputChannelCount(), getOutputChannelCount());
}

void QuarnelFilter::CheckInput(juce::AudioBuffer<float>& buffer, int numInputChannels) {
    if (GetSettings().checkIo && ZeroNonFinite(buffer, numInputChannels))
        GetSettings().inputError = true;
}

void QuarnelFilter::CheckOutput(juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels) {
    if (!GetSettings().checkIo)
        return;

    ClearChannels(buffer, numInputChannels, numOutputChannels);
    if (ZeroNonFinite(buffer, numOutputChannels)) {
        ClearChannels(buffer, 0, numOutputChannels);
        ResetNow();
        GetSettings().outputError = true;
    }
}

// The channels of the layout that the buffer lacks are taken to be absent.
int QuarnelFilter::CountMainChannels(const juce::AudioBuffer<float>& buffer) const {
    return std::min(getBusLayout().getBusNumChannels(BusLayout::MainBus, BusDirection::Input), buffer.getNumChannels());
}

int QuarnelFilter::CountSideChainChannels(const juce::AudioBuffer<float>& buffer) const {
    if (!getBusLayout().isSideChainEnabled())
        return 0;
    return std::min(getBusLayout().getBusNumChannels(BusLayout::SideChainBus, BusDirection::Input),
                    buffer.getNumChannels() - CountMainChannels(buffer));
}

QuarnelFilter::EngineInput QuarnelFilter::UpsampleInput(juce::AudioBuffer<float>& buffer, int count, int offset,
                                                        bool sideChainNeeded, bool dry) {
    const int numMain = CountMainChannels(buffer);
    const int total = numMain + (sideChainNeeded ? CountSideChainChannels(buffer) : 0);

    FollowCarriedSignals(numMain, total);
    // Three channels go up as four, with the last one twice.
    float* in[BusLayout::MaxInputChannels];
    for (int channel = 0; channel < BusLayout::MaxInputChannels; ++channel)
        in[channel] = buffer.getWritePointer(std::min(channel, total - 1), offset);
    if (total == 1)
        oversampler.Upsample1(&in[0], count, dry);
    else if (total == 2)
        oversampler.Upsample2(&in[0], &in[1], count, dry);
    else
        oversampler.Upsample4(&in[0], &in[1], &in[2], &in[3], count, dry);

    float *const left = in[0], *const right = in[numMain - 1];
    if (total > numMain)
        return {left, right, in[numMain], in[total - 1], 1};
    return {left, right, left, right, sideChainNeeded ? 0.0f : 1.0f};
}

// A channel of the oversampler that was idle, or carried another signal, would let the first samples of its new signal
// bring with them what it last held: a side chain that a source takes up again, or that the host connects again, from
// before, or the side chain of a mono layout in the right channel of a stereo one.
void QuarnelFilter::FollowCarriedSignals(int numMain, int total) {
    constexpr int SideChainLeft = 2, Nothing = -1;
    const int used = total <= 2 ? total : BusLayout::MaxInputChannels;
    for (int channel = 0; channel < BusLayout::MaxInputChannels; ++channel) {
        const int source = std::min(channel, total - 1);
        const int signal = channel >= used ? Nothing : source < numMain ? source : SideChainLeft + source - numMain;
        if (signal != carried[channel] && signal != Nothing)
            oversampler.ResetChannel(channel);
        carried[channel] = signal;
    }
}

void QuarnelFilter::DownsampleOutput(juce::AudioBuffer<float>& buffer, int count, int offset, bool dry) {
    if (CountMainChannels(buffer) == 1)
        oversampler.Downsample1(buffer.getWritePointer(0, offset), count, dry);
    else
        oversampler.Downsample2(buffer.getWritePointer(0, offset), buffer.getWritePointer(1, offset), count, dry);
    if (!dry)
        BlendWithDry(buffer, count, offset);
}

// Out of bypass, or on the way into it: the engine's output weighs w against the input delayed as in bypass. A fade
// into bypass may end within a block, which then goes on as in bypass.
void QuarnelFilter::BlendWithDry(juce::AudioBuffer<float>& buffer, int count, int offset) {
    if (bypassFade.Settle() && !bypassFade.IsDry())
        return;
    BypassFade weight = bypassFade;
    for (int channel = 0; channel < std::min(CountMainChannels(buffer), 2); ++channel) {
        weight = bypassFade;
        float* const out = buffer.getWritePointer(channel, offset);
        const float* const delayed = oversampler.GetDelayedInput(channel);
        for (int i = 0; i < count; ++i) {
            const double w = weight.Next();
            out[i] = static_cast<float>(w * out[i] + (1 - w) * delayed[i]);
        }
    }
    bypassFade = weight;
}

} // namespace Quarnel
