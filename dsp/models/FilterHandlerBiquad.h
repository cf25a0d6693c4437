#pragma once

#include "dsp/models/FilterHandler.h"
#include "dsp/models/ResonanceMap.h"

namespace Quarnel {

// The handler of a two-pole circuit. Four poles are a second instance in series, which has half the resonance and keeps
// its state while it is not heard. Filter is the model's block operation, and ResonanceScale is what the first instance
// multiplies the resonance by.
template <class Model, auto Filter, int ResonanceScale>
class FilterHandlerBiquad : public FilterHandler {
public:
    void SetSampleRate(double rate) override {
        first.SetSampleRate(rate);
        second.SetSampleRate(rate);
        first.SetResonanceScale(ResonanceScale);
        second.SetResonanceScale(ResonanceScale / 2.0);
        resonanceMap.SetSampleRate(rate);
    }

    void Reset() override {
        first.Reset();
        second.Reset();
    }

    // The second instance can be switched in at any time, and from zero it would start with a full-scale thump.
    void Settle2Pole(Pair cutoff, Pair resonance) override { Settle4Pole(cutoff, resonance); }

    void Settle4Pole(Pair cutoff, Pair resonance) override {
        MapResonance(&cutoff, &resonance, 1);
        Settle(second, Settle(first, 0, cutoff, resonance), cutoff, resonance);
    }

    void Process2Pole(Pair* out, const Pair* in, const Pair* cutoff, Pair* resonance, int count) override {
        MapResonance(cutoff, resonance, count);
        (first.*Filter)(out, in, cutoff, resonance, count);
    }

    void Process4Pole(Pair* out, const Pair* in, const Pair* cutoff, Pair* resonance, int count) override {
        Process2Pole(out, in, cutoff, resonance, count);
        (second.*Filter)(out, out, cutoff, resonance, count);
    }

    Pair TakeLevel() override { return Max(first.TakeLevel(), second.TakeLevel()); }

protected:
    Model first, second;

private:
    void MapResonance(const Pair* cutoff, Pair* resonance, int count) const {
        resonanceMap.MapInPlace<ResonanceMap::Biquad>(cutoff, resonance, count);
    }

    // Returns the instance's output at rest. An explicit model rests in the same place at every setting.
    static Pair Settle(Model& model, Pair in, Pair cutoff, Pair resonance) {
        if constexpr (requires { model.Settle(); }) {
            model.Settle();
            return 0;
        } else {
            return model.Tick(in, cutoff, resonance);
        }
    }

    ResonanceMap resonanceMap;
};

// The solved Sallen-Key circuits, which have a model for each stage.
template <class Model>
using FilterHandlerSKF = FilterHandlerBiquad<Model, &Model::Process, 1>;

// The explicit Sallen-Key circuits, which have a block operation for each stage.
template <class Model, auto Filter>
using FilterHandlerSKFMD = FilterHandlerBiquad<Model, Filter, 2>;
template <class Model>
using FilterHandlerSKFMD_Low = FilterHandlerSKFMD<Model, &Model::ProcessLow>;
template <class Model>
using FilterHandlerSKFMD_High = FilterHandlerSKFMD<Model, &Model::ProcessHigh>;

// The explicit state-variable circuit is handled alike.
template <class Model, auto Filter>
using FilterHandlerSVFMD = FilterHandlerSKFMD<Model, Filter>;
template <class Model>
using FilterHandlerSVFMD_Low = FilterHandlerSVFMD<Model, &Model::ProcessLow>;
template <class Model>
using FilterHandlerSVFMD_High = FilterHandlerSVFMD<Model, &Model::ProcessHigh>;

// The solved state-variable circuit, which has an output node for each stage.
template <class Model, FilterStage Mode>
class FilterHandlerSVF final : public FilterHandlerBiquad<Model, &Model::Process, 2> {
public:
    FilterHandlerSVF() { SetMode(Mode); }

private:
    void SetMode(FilterStage mode) {
        const bool lowPass = mode == FilterStage::LowPass;
        this->first.SetOutputMix(lowPass, !lowPass);
        this->second.SetOutputMix(lowPass, !lowPass);
    }
};

} // namespace Quarnel
