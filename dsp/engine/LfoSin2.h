#pragma once

#include "dsp/engine/LfoControls.h"
#include "dsp/models/Pair.h"
#include "params/arrays/ArrayBasic.h"
#include "params/arrays/Relaxed.h"

#include <array>

namespace Quarnel {

// What the editor draws LFO 1 from. All of it is in turns, and the positions are taken modulo 2.
struct LfoSin2ParamsVis {
    Relaxed<float> spread;
    std::array<LfoTravel, 2> travel; // left, right

    bool operator==(const LfoSin2ParamsVis&) const = default;
};

// What the setters of LFO 1 write, beside those that both LFOs have.
struct LfoSin2Params {
    float spreadTurns = 0;
    bool midi = false;
};

// LFO 1: a raised cosine whose two channels can be spread apart. It is for the audio thread.
class LfoSin2 : public LfoBase<LfoSin2, LfoSin2ParamsVis> {
public:
    // (1 + cos 2 pi phase) / 2 within 1.3e-6, for a phase from 0 to 1.
    static Pair Wave(Pair phase) {
        const Pair a = Abs(phase - 0.5);
        const Pair s = a * a;
        return ((a * -35.226974f + 61.64494f) * s + (a * -5.580916f + -31.550951f)) * (s * s) +
               (a * -0.07740171f + 9.8720875f) * s;
    }

    void SetSpread(float degrees) { params.spreadTurns = degrees * 0.0027777778f; }
    void SetMidi(bool on) { params.midi = on; }

    // A new MIDI note.
    void Trigger(bool legato) { triggerPending |= params.midi && !legato; }
    // Restarts the wave at the next block, where the phase of both channels' reference is this many turns.
    void RequestTrigger(double turns = 0) {
        triggerPending = true;
        startTurns = turns;
    }

    void SetMaxBlockSize(int n);
    // Clears the output. The phases go on from where they are.
    void Reset();

    // Writes count samples of the wave (0 to 1) plus the offset to the output, and reports their range: max from
    // zero up, min from its own value down.
    void Process(Pair& min, Pair& max, Pair offset, int count);

    Pair* GetOutput() { return output.GetData(); }

private:
    // In turns.
    struct Channel {
        double phase = 0;
        double deviation = 0; // from the reference phase that both channels follow
        double displayPhase = 0;
    };

    void Restart(double turns);
    double Steer(int c, double nominal, int count);

    LfoSin2Params params;
    std::array<Channel, 2> channels;
    RisingEdge trigger;
    bool triggerPending = true;
    double startTurns = 0;
    ArrayBasic<Pair> output;
};

} // namespace Quarnel
