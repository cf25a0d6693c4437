#pragma once

#include "dsp/engine/ModMatrix.h"
#include "dsp/models/Pair.h"

#include <algorithm>

// How the matrix turns a gain down: the law that it follows for the depths of one sub-block.

namespace Quarnel {

// An LFO as the gains see it.
struct LfoTraits {
    // The faster an LFO runs, the more of its depth goes past the fader as plain amplitude modulation, which has no
    // harmonics to alias. At 20 kHz all of it does.
    static constexpr double LinearSharePerHertz = 5e-5f;

    template <class Lfo>
    explicit LfoTraits(const Lfo& lfo)
        : lift(lfo.IsUni() ? 0 : 0.5), linearShare(std::min(1.0, lfo.GetRateHz() * LinearSharePerHertz)) {}

    Pair lift; // brings its values into 0 to 1
    Pair linearShare;
};

// The modulation of one gain. The fader is fully up when every source is at the end that its depth favours, and
// depths of more than 100 % in all are scaled to fit.
class GainLaw {
public:
    // The fader law: (2^(6.5 u) - 1) / (2^6.5 - 1) for a position u from 0 to 1.
    static constexpr double FaderOctaves = 6.5;
    static constexpr double FaderScale = 0.01117197796702385;

    // Only FM can push a fader past the top: to 4 with a full-scale input and the highest pad. From about 10 on, the
    // output would overflow.
    static constexpr double HighestPosition = 4;

    GainLaw(const MatrixRow& percent, const LfoTraits& lfo1, const LfoTraits& lfo2)
        : fader{percent.lfo1 * 0.01 * (1 - lfo1.linearShare),
                percent.lfo2 * 0.01 * (1 - lfo2.linearShare),
                percent.env1 * 0.01,
                percent.env2 * 0.01,
                percent.fm * 0.01,
                percent.used},
          linear1(percent.lfo1 * 0.01, lfo1), linear2(percent.lfo2 * 0.01, lfo2) {
        Pair total = 0, positive = 0;
        for (const Pair gain : {fader.lfo1, fader.lfo2, fader.env1, fader.env2, fader.fm}) {
            total += Abs(gain);
            positive += Max(gain, 0);
        }
        top = positive - fader.lfo1 * lfo1.lift - fader.lfo2 * lfo2.lift;
        fit = 1 / Max(total, 1);
    }

    bool operator==(const GainLaw& other) const {
        const auto same = [](Pair a, Pair b) { return a.Left() == b.Left() && a.Right() == b.Right(); };
        const MatrixRow &f = fader, &g = other.fader;
        return same(f.lfo1, g.lfo1) && same(f.lfo2, g.lfo2) && same(f.env1, g.env1) && same(f.env2, g.env2) &&
               same(f.fm, g.fm) && f.used == g.used && same(linear1.slope, other.linear1.slope) &&
               same(linear1.intercept, other.linear1.intercept) && same(linear2.slope, other.linear2.slope) &&
               same(linear2.intercept, other.linear2.intercept) && same(top, other.top) && same(fit, other.fit);
    }

    Pair Exponent(const SourceSignals& sources, int i) const {
        return FaderOctaves * Min((fader.Sum(sources, i) - top) * fit + 1, HighestPosition);
    }

    // The power is 2 to the exponent.
    Pair Factor(Pair power, const SourceSignals& sources, int i) const {
        return (power - 1) * FaderScale * linear1.At(sources.lfo1[i]) * linear2.At(sources.lfo2[i]);
    }

    // The same with the plain amplitude modulation of both laws blended, a share of the way from this one to the next.
    Pair FactorTowards(const GainLaw& next, Pair power, const SourceSignals& sources, int i, Pair share) const {
        const Pair from = linear1.At(sources.lfo1[i]) * linear2.At(sources.lfo2[i]);
        const Pair to = next.linear1.At(sources.lfo1[i]) * next.linear2.At(sources.lfo2[i]);
        return (power - 1) * FaderScale * (from + (to - from) * share);
    }

private:
    // 1 + depth (2 x - 1) for an LFO at x from 0 to 1.
    struct AmplitudeModulation {
        AmplitudeModulation(Pair gain, const LfoTraits& lfo)
            : slope(2 * lfo.linearShare * gain), intercept(1 + slope * (lfo.lift - 0.5)) {}

        Pair At(Pair value) const { return slope * value + intercept; }

        Pair slope, intercept;
    };

    MatrixRow fader;
    AmplitudeModulation linear1, linear2;
    Pair top, fit;
};

} // namespace Quarnel
