#include "dsp/engine/GainModulator.h"

#include "dsp/engine/Extremes.h"
#include "dsp/models/Approximations.h"

#include <algorithm>

namespace Quarnel {

double GainModulator::Process(const ModMatrix& matrix, const Modulators& modulators, bool outputSilent,
                              const WorkBuffers& buffers, int count) {
    if (matrix.IsOn() && outputSilent) {
        last.reset();
        return Hold(buffers, count);
    }

    // Without depths the laws leave both gains at 1, which they may have to reach first. Once there, they are not
    // worked out again until a depth returns.
    const bool used = matrix[ModDest::Pre].used || matrix[ModDest::Post].used;
    if (!used && atRest) {
        lastPre = lastPost = 1;
        return Hold(buffers, count);
    }
    const LfoTraits lfo1(modulators.lfo1), lfo2(modulators.lfo2);
    const Laws laws{GainLaw(matrix[ModDest::Pre], lfo1, lfo2), GainLaw(matrix[ModDest::Post], lfo1, lfo2)};
    const bool moving = last.has_value() && !(*last == laws);
    atRest = !used && !moving;
    if (atRest) {
        last = laws;
        lastPre = lastPost = 1;
        return Hold(buffers, count);
    }

    const SourceSignals sources = modulators.GetSignals();
    Pair *const pre = buffers.preFactor, *const post = buffers.postFactor;
    if (moving)
        FillMoving(*last, laws, sources, pre, post, count);
    else
        Fill(laws, sources, pre, post, count);
    last = laws;

    Pair peak = 0;
    for (int i = 0; i < count; ++i)
        peak = Max(pre[i] * post[i], peak);
    lastPre = used ? pre[count - 1] : 1;
    lastPost = used ? post[count - 1] : 1;
    return HigherLane(peak);
}

void GainModulator::Fill(const Laws& laws, const SourceSignals& sources, Pair* pre, Pair* post, int count) {
    for (int i = 0; i < count; ++i) {
        pre[i] = laws.pre.Exponent(sources, i);
        post[i] = laws.post.Exponent(sources, i);
    }
    FastExp2InPlace(pre, post, count);
    for (int i = 0; i < count; ++i) {
        pre[i] = laws.pre.Factor(pre[i], sources, i);
        post[i] = laws.post.Factor(post[i], sources, i);
    }
}

// The depths that the smoother moves change the laws once a sub-block. Going from the old laws to the new ones across
// the sub-block keeps a gain on its way from being heard as a step at every sub-block.
void GainModulator::FillMoving(const Laws& from, const Laws& to, const SourceSignals& sources, Pair* pre, Pair* post,
                               int count) {
    const double step = 1.0 / count;
    const auto blend = [](Pair a, Pair b, Pair share) { return a + (b - a) * share; };
    for (int i = 0; i < count; ++i) {
        const Pair share = (i + 1) * step;
        pre[i] = blend(from.pre.Exponent(sources, i), to.pre.Exponent(sources, i), share);
        post[i] = blend(from.post.Exponent(sources, i), to.post.Exponent(sources, i), share);
    }
    FastExp2InPlace(pre, post, count);
    for (int i = 0; i < count; ++i) {
        const Pair share = (i + 1) * step;
        pre[i] = from.pre.FactorTowards(to.pre, pre[i], sources, i, share);
        post[i] = from.post.FactorTowards(to.post, post[i], sources, i, share);
    }
}

double GainModulator::Hold(const WorkBuffers& buffers, int count) const {
    const Pair pre = lastPre, post = lastPost;
    std::fill_n(buffers.preFactor, count, pre);
    std::fill_n(buffers.postFactor, count, post);
    return HigherLane(pre * post);
}

} // namespace Quarnel
