#include "dsp/engine/GainModulator.h"

#include "dsp/engine/Extremes.h"
#include "dsp/models/Approximations.h"

#include <algorithm>

namespace Quarnel {
namespace {

// The fader law: (2^(6.5 u) - 1) / (2^6.5 - 1) for a position u from 0 to 1.
constexpr double FaderOctaves = 6.5;
constexpr double FaderScale = 0.01117197796702385;

// Only FM can push a fader past the top: to 4 with a full-scale input and the highest pad. From about 10 on, the output
// would overflow.
constexpr double HighestPosition = 4;

// The faster an LFO runs, the more of its depth goes past the fader as plain amplitude modulation, which has no
// harmonics to alias. At 20 kHz all of it does.
constexpr double LinearSharePerHertz = 5e-5f;

// An LFO as the gains see it.
struct LfoTraits {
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

    Pair Exponent(const SourceSignals& sources, int i) const {
        return FaderOctaves * Min((fader.Sum(sources, i) - top) * fit + 1, HighestPosition);
    }

    // The power is 2 to the exponent.
    Pair Factor(Pair power, const SourceSignals& sources, int i) const {
        return (power - 1) * FaderScale * linear1.At(sources.lfo1[i]) * linear2.At(sources.lfo2[i]);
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

} // namespace

double GainModulator::Process(const ModMatrix& matrix, const Modulators& modulators, bool outputSilent,
                              const WorkBuffers& buffers, int count) {
    if (matrix.IsOn() && outputSilent)
        return Hold(buffers, count);
    if (!matrix[ModDest::Pre].used && !matrix[ModDest::Post].used) {
        lastPre = lastPost = 1;
        return Hold(buffers, count);
    }

    const LfoTraits lfo1(modulators.lfo1), lfo2(modulators.lfo2);
    const GainLaw preLaw(matrix[ModDest::Pre], lfo1, lfo2), postLaw(matrix[ModDest::Post], lfo1, lfo2);
    const SourceSignals sources = modulators.GetSignals();
    Pair *const pre = buffers.preFactor, *const post = buffers.postFactor;
    for (int i = 0; i < count; ++i) {
        pre[i] = preLaw.Exponent(sources, i);
        post[i] = postLaw.Exponent(sources, i);
    }
    FastExp2InPlace(pre, post, count);
    Pair peak = 0;
    for (int i = 0; i < count; ++i) {
        pre[i] = preLaw.Factor(pre[i], sources, i);
        post[i] = postLaw.Factor(post[i], sources, i);
        peak = Max(pre[i] * post[i], peak);
    }
    lastPre = pre[count - 1];
    lastPost = post[count - 1];
    return HigherLane(peak);
}

double GainModulator::Hold(const WorkBuffers& buffers, int count) const {
    const Pair pre = lastPre, post = lastPost;
    std::fill_n(buffers.preFactor, count, pre);
    std::fill_n(buffers.postFactor, count, post);
    return HigherLane(pre * post);
}

} // namespace Quarnel
