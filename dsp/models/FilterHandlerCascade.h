#pragma once

#include "dsp/models/FilterHandler.h"
#include "dsp/models/ResonanceMap.h"

namespace Quarnel {

// The handler of a four-stage circuit. One instance serves both responses, which differ only in the tap that is heard
// and in the law of the resonance, so the circuit runs on undisturbed when the response changes.
template <class Model>
class FilterHandlerCascade final : public FilterHandler {
public:
    void SetSampleRate(double rate) override {
        model.SetSampleRate(rate);
        resonanceMap.SetSampleRate(rate);
    }

    void Reset() override { model.Reset(); }

    void Settle2Pole(Pair cutoff, Pair resonance) override {
        MapResonance2Pole(&cutoff, &resonance, 1);
        model.Tick(0, cutoff, resonance);
    }

    void Settle4Pole(Pair cutoff, Pair resonance) override {
        MapResonance4Pole(&cutoff, &resonance, 1);
        model.Tick(0, cutoff, resonance);
    }

    void Process2Pole(Pair* out, const Pair* in, const Pair* cutoff, Pair* resonance, int count) override {
        model.SetOutputMix(1, 0);
        MapResonance2Pole(cutoff, resonance, count);
        model.Process(out, in, cutoff, resonance, count);
    }

    void Process4Pole(Pair* out, const Pair* in, const Pair* cutoff, Pair* resonance, int count) override {
        model.SetOutputMix(0, 1);
        MapResonance4Pole(cutoff, resonance, count);
        model.Process(out, in, cutoff, resonance, count);
    }

    Pair TakeLevel() override { return model.TakeLevel(); }

private:
    void MapResonance2Pole(const Pair* cutoff, Pair* resonance, int count) const {
        resonanceMap.MapInPlace<ResonanceMap::Cascade2Pole>(cutoff, resonance, count);
    }

    void MapResonance4Pole(const Pair* cutoff, Pair* resonance, int count) const {
        resonanceMap.MapInPlace<ResonanceMap::Cascade4Pole>(cutoff, resonance, count);
    }

    Model model;
    ResonanceMap resonanceMap;
};

} // namespace Quarnel
