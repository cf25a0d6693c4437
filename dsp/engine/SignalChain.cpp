#include "dsp/engine/SignalChain.h"

#include "dsp/engine/Extremes.h"

#include <array>

// Every loop here works on local copies of its ramps and states, which the compiler can then keep in registers.
namespace Quarnel {
namespace {

// 60 dB above full scale. A sample beyond it, or one that is not finite, is a fault upstream and is taken as silence:
// kept, it would hold the DC blockers, and with them the circuits, off their operating point for many seconds.
constexpr double LargestInput = 1000;

// Writes the two channels times the gain to the buffer, and returns the peak.
template <class Gain>
Pair Interleave(const float* left, const float* right, Gain gain, Pair* out, int count) {
    Pair peak = 0;
    for (int i = 0; i < count; ++i) {
        const Pair x(left[i], right[i]);
        out[i] = gain.Next() * Where(Abs(x) <= LargestInput, x);
        peak = Max(Abs(out[i]), peak);
    }
    return peak;
}

} // namespace

SignalChain::SignalChain(const FilterHandlerFactory& makeHandler)
    : lowPass(FilterStage::LowPass, makeHandler), highPass(FilterStage::HighPass, makeHandler) {}

void SignalChain::SetSampleRate(double rate) {
    lowPass.SetSampleRate(rate);
    highPass.SetSampleRate(rate);
    bothOff.SetSampleRate(rate);
    routingFade.SetSampleRate(rate);
    pad.SetSampleRate(rate);
    for (DcBlocker* blocker : {&inputDc, &highPassDc, &lowPassDc})
        blocker->SetSampleRate(rate);
}

void SignalChain::ResetDcBlockers() {
    for (DcBlocker* blocker : {&inputDc, &highPassDc, &lowPassDc})
        blocker->Reset();
}

void SignalChain::Update(const ResFiltParams& params, int count) {
    // The gain into the stages, in octaves: from +12 dB to -12 dB.
    static constexpr std::array<double, 5> PadOctaves{2, 1, 0, -1, -2};
    if (params.pad >= 0 && params.pad < std::ssize(PadOctaves))
        padOctaves = PadOctaves[params.pad];

    FollowRouting(params.routing, count);
    pad.MoveTo(padOctaves, count);
    preGain.MoveTo(params.pre, count);
    postGain.MoveTo(params.post, count);
    mix.MoveTo(params.mix, count);
    lowPass.Update(params.lowPass, count);
    highPass.Update(params.highPass, count);

    bothOff.Switch(!params.lowPass.active && !params.highPass.active);
    if (count <= 0)
        bothOff.Jump();
}

// A routing is left at the bottom of the dip.
void SignalChain::FollowRouting(Routing wanted, int count) {
    if (count <= 0) {
        routing = wanted;
        routingFade.Switch(true);
        routingFade.Jump();
        return;
    }
    if (wanted != routing && routingFade.Settle() && routingFade.GetWeight() == 0)
        routing = wanted;
    routingFade.Switch(wanted == routing);
}

void SignalChain::ReadInput(const float* left, const float* right, const float* sideLeft, const float* sideRight,
                            float sideFactor, const WorkBuffers& buffers, int count, LedLevels& peaks) {
    Ramp sideGain;
    sideGain.MoveTo(sideFactor, 0);
    peaks[Meter::Input] = Interleave(left, right, pad, buffers.padded, count);
    peaks[Meter::SideChain] = Interleave(sideLeft, sideRight, sideGain, buffers.side, count);
    inputSilent = IsSilent(peaks[Meter::Input]);
}

void SignalChain::Process(const WorkBuffers& buffers, float* left, float* right, int count, LedLevels& peaks) {
    if (routing == Routing::Serial)
        Run<Routing::Serial>(buffers, left, right, count, peaks);
    else
        Run<Routing::Parallel>(buffers, left, right, count, peaks);
}

template <Routing Route>
void SignalChain::Run(WorkBuffers buffers, float* left, float* right, int count, LedLevels& peaks) {
    // Both are decided by what the stages heard in the previous sub-block.
    const bool highPassRuns = highPass.MustRun(inputSilent), lowPassRuns = lowPass.MustRun(inputSilent);

    FeedStages<Route>(buffers, count);
    if (highPassRuns)
        peaks[Meter::HighPass] = highPass.Filter(buffers.highPass, count);
    else
        highPass.DropOutgoing();
    LeaveHighPass<Route>(buffers, count);
    if (lowPassRuns)
        peaks[Meter::LowPass] = lowPass.Filter(buffers.lowPass, count);
    else
        lowPass.DropOutgoing();
    LeaveLowPass<Route>(buffers, left, right, count);
}

template <Routing Route>
void SignalChain::FeedStages(WorkBuffers buffers, int count) {
    Ramp pre = preGain, highDrive = highPass.drive, lowDrive = lowPass.drive;
    DcBlocker dc = inputDc;
    Pair highPeak = 0, lowPeak = 0;
    for (int i = 0; i < count; ++i) {
        const Pair dry = pre.Next() * buffers.preFactor[i] * dc.Pass(buffers.padded[i] + buffers.noiseA[i]);
        buffers.bypass[i] = dry;
        buffers.highPass.audio[i] = highDrive.Next() * dry;
        highPeak = Max(Abs(buffers.highPass.audio[i]), highPeak);
        if constexpr (Route == Routing::Parallel) {
            buffers.lowPass.audio[i] = lowDrive.Next() * dry;
            lowPeak = Max(Abs(buffers.lowPass.audio[i]), lowPeak);
        }
    }
    inputDc = dc;
    highPass.inputSilent = IsSilent(highPeak);
    if constexpr (Route == Routing::Parallel)
        lowPass.inputSilent = IsSilent(lowPeak);
}

template <Routing Route>
void SignalChain::LeaveHighPass(WorkBuffers buffers, int count) {
    const bool fading = !highPass.fade.Settle();
    Ramp inverseDrive = highPass.inverseDrive, lowDrive = lowPass.drive;
    DcBlocker dc = highPassDc;
    Pair weight = highPass.fade.GetWeight();
    Pair outputPeak = 0, lowPeak = 0;
    for (int i = 0; i < count; ++i) {
        if (fading)
            weight = highPass.fade.Next();
        // A stage that is off has left its driven input in the buffer, so this is the dry signal again.
        Pair x = buffers.highPass.audio[i] * inverseDrive.Next();
        if constexpr (Route == Routing::Parallel)
            x *= weight;
        else if (fading)
            x = weight * x + (1 - weight) * buffers.bypass[i];
        outputPeak = Max(Abs(x), outputPeak);

        const Pair y = dc.Pass(x + buffers.noiseB[i]);
        if constexpr (Route == Routing::Parallel) {
            buffers.highPass.audio[i] = y;
        } else {
            buffers.bypass[i] = y;
            buffers.lowPass.audio[i] = lowDrive.Next() * y;
            lowPeak = Max(Abs(buffers.lowPass.audio[i]), lowPeak);
        }
    }
    highPassDc = dc;
    highPass.outputSilent = IsSilent(outputPeak);
    if constexpr (Route == Routing::Serial)
        lowPass.inputSilent = IsSilent(lowPeak);
}

template <Routing Route>
void SignalChain::LeaveLowPass(WorkBuffers buffers, float* left, float* right, int count) {
    constexpr bool Parallel = Route == Routing::Parallel;
    const bool fading = !lowPass.fade.Settle(), bothOffFading = Parallel && !bothOff.Settle();
    const bool dipping = !routingFade.Settle();
    Ramp inverseDrive = lowPass.inverseDrive, post = postGain, wetShare = mix;
    DcBlocker dc = lowPassDc;
    Fade dip = routingFade;
    PadGain padOut = pad;
    Pair weight = lowPass.fade.GetWeight(), bypassWeight = bothOff.GetWeight();
    Pair outputPeak = 0;
    for (int i = 0; i < count; ++i) {
        if (fading)
            weight = lowPass.fade.Next();
        if (bothOffFading)
            bypassWeight = bothOff.Next();
        Pair x = buffers.lowPass.audio[i] * inverseDrive.Next();
        if constexpr (Parallel)
            x = weight * x + bypassWeight * buffers.bypass[i];
        else if (fading)
            x = weight * x + (1 - weight) * buffers.bypass[i];
        outputPeak = Max(Abs(x), outputPeak);

        Pair y = dc.Pass(x + buffers.noiseA[i]);
        if constexpr (Parallel)
            y += buffers.highPass.audio[i];
        if (dipping)
            y *= dip.Next();
        // The pad's inverse is a power of two at rest, so the product is exactly that of one ramp.
        const Pair wet = wetShare.Next(), gain = post.Next() * padOut.NextInverse();
        const Pair out = wet * gain * buffers.postFactor[i] * y + (1 - wet) * buffers.padded[i];
        left[i] = static_cast<float>(out.Left());
        right[i] = static_cast<float>(out.Right());
    }
    lowPassDc = dc;
    routingFade = dip;
    pad = padOut;
    lowPass.outputSilent = IsSilent(outputPeak);
}

} // namespace Quarnel
