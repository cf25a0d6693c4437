#pragma once

#include "dsp/engine/DcBlocker.h"
#include "dsp/engine/DisplayData.h"
#include "dsp/engine/Fade.h"
#include "dsp/engine/PadGain.h"
#include "dsp/engine/Ramp.h"
#include "dsp/engine/ResFiltParams.h"
#include "dsp/engine/Stage.h"
#include "dsp/engine/WorkBuffers.h"

namespace Quarnel {

// The way of the audio through the engine. A stage is its drive, its circuit and the inverse of its drive.
//
//     serial:    pad -- DC -- pre -- high-pass -- DC -- low-pass -- DC -- post -- mix
//
//     parallel:  pad -- DC -- pre --+-- high-pass -- DC --+-- post -- mix
//                                   +-- low-pass --- DC --+
//
// The dry side of the mix comes from right after the pad. A stage that is off is a wire in series and a gap in
// parallel, unless both are off. A new routing waits for the wet side to fade out, and fades in.
class SignalChain {
public:
    explicit SignalChain(const FilterHandlerFactory& makeHandler);

    void SetSampleRate(double rate);
    void ResetDcBlockers();

    // Starts a sub-block of count samples, or jumps for a count of 0.
    void Update(const ResFiltParams& params, int count);

    // Fills the padded and side-chain buffers and notes their peaks. A sample that is not finite counts as 0.
    void ReadInput(const float* left, const float* right, const float* sideLeft, const float* sideRight,
                   float sideFactor, const WorkBuffers& buffers, int count, LedLevels& peaks);

    bool IsAnyStageEnabled() const { return highPass.IsEnabled() || lowPass.IsEnabled(); }

    // These two hold from ReadInput to Process.
    bool MustRunAnyStage() const { return highPass.MustRun(inputSilent) || lowPass.MustRun(inputSilent); }
    bool IsOutputSilent() const { return inputSilent && highPass.outputSilent && lowPass.outputSilent; }

    // Takes the padded input to the output, and notes how hard the circuits were driven. The two channels may be one
    // buffer, which then gets the right one.
    void Process(const WorkBuffers& buffers, float* left, float* right, int count, LedLevels& peaks);

    Stage lowPass, highPass;

private:
    template <Routing Route>
    void Run(WorkBuffers buffers, float* left, float* right, int count, LedLevels& peaks);
    template <Routing Route>
    void FeedStages(WorkBuffers buffers, int count);
    template <Routing Route>
    void LeaveHighPass(WorkBuffers buffers, int count);
    template <Routing Route>
    void LeaveLowPass(WorkBuffers buffers, float* left, float* right, int count);

    void FollowRouting(Routing wanted, int count);

    Routing routing = Routing::Serial;
    PadGain pad;
    double padOctaves = 0;
    Ramp preGain, postGain, mix;
    Fade bothOff, routingFade;
    DcBlocker inputDc, highPassDc, lowPassDc;
    bool inputSilent = false;
};

} // namespace Quarnel
