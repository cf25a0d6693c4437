#include "editor/displays/StageResponse.h"

#include "dsp/models/ResonanceMap.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace Quarnel {
namespace {

// Keeps the drawn peak finite.
constexpr double MaxFeedback = 0.98;

// The square of the low-pass peak's relative frequency as a rational function of the feedback, lowest power first.
struct PeakFit {
    double minFeedback;
    std::array<double, 6> numerator, denominator;
};

// clang-format off
constexpr PeakFit OneSection{1 - 1 / std::numbers::sqrt2,
    {-1, 4, -2},
    {1}};
constexpr PeakFit TwoSections{0.4,
    {-0.763108,   2.75164,    -0.443706, -7.88737, 10.9484,  -4.09414},
    {0.778466,    -0.714592,  -2.32286,  5.19796,  -3.42739, 1}};
constexpr PeakFit FourPoleLadder{1.0 / 12,
    {-0.0216126,  -0.203621,  3.82143,   19.3341,  17.6649,  2.8833},
    {0.0354445,   1.46435,    10.698,    20.2049,  10.0759,  1}};
constexpr PeakFit TwoPoleLadder{1.0 / 36,
    {-0.00628342, -0.0074937, 5.62488,   34.9339,  49.6531,  16.6123},
    {0.0130172,   1.20912,    15.5443,   49.161,   39.883,   1}};
// clang-format on

double Polynomial(const std::array<double, 6>& coefficients, double x) {
    double sum = 0;
    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c)
        sum = sum * x + *c;
    return sum;
}

} // namespace

StageResponse::StageResponse(const StageView& stageData, FilterStage stage)
    : data(stageData), isHighPass(stage == FilterStage::HighPass),
      isLadder(static_cast<CircuitType>(data.circuitType) >= CircuitType::JprHd), feedback(Feedback(data.resonance)),
      maxFeedback(Feedback(data.maxResonance)),
      peakRatio(isHighPass ? 1 / PeakPosition(maxFeedback) : PeakPosition(maxFeedback)) {}

StageResponse::Complex StageResponse::Current(double hertz) const {
    return Evaluate(hertz, data.cutoffHz, feedback);
}

// The cutoff that puts the peak on this frequency, or the nearest one that was reached.
StageResponse::Complex StageResponse::Swept(double hertz) const {
    const double cutoffHz = hertz / peakRatio;
    return Evaluate(hertz,
                    cutoffHz <= data.minCutoffHz ? data.minCutoffHz : std::min<double>(cutoffHz, data.maxCutoffHz),
                    maxFeedback);
}

// The law of the stage's handler, up to a resonance of 1: the prototypes have no excess above it.
double StageResponse::Feedback(double resonance) const {
    const ResonanceMap::Law law = !isLadder       ? ResonanceMap::Biquad
                                  : data.fourPole ? ResonanceMap::Cascade4Pole
                                                  : ResonanceMap::Cascade2Pole;
    return law(std::min(resonance, 1.0)).Left();
}

// A response without a peak is highest far inside its pass band.
double StageResponse::PeakPosition(double k) const {
    constexpr double NoPeak = 1e-12;
    const PeakFit& fit =
        isLadder ? (data.fourPole ? FourPoleLadder : TwoPoleLadder) : (data.fourPole ? TwoSections : OneSection);
    const double square = k > fit.minFeedback ? Polynomial(fit.numerator, k) / Polynomial(fit.denominator, k) : 0;
    return square > 0 ? std::sqrt(square) : NoPeak;
}

// A high-pass is its low-pass with s and the cutoff exchanged.
StageResponse::Complex StageResponse::Evaluate(double hertz, double cutoffHz, double k) const {
    const Complex s(0, hertz);
    const Complex w = cutoffHz;
    const Complex pass2 = isHighPass ? s * s : w * w;

    if (isLadder) {
        const double loopGain = 4 * std::min(k, MaxFeedback);
        const Complex poles2 = (s + w) * (s + w);
        return (1 + loopGain) * pass2 * (data.fourPole ? pass2 : poles2) / (poles2 * poles2 + loopGain * pass2 * pass2);
    }
    const auto section = [&](double sectionK) {
        return pass2 / (s * s + (2 - 2 * std::min(sectionK, MaxFeedback)) * w * s + w * w);
    };
    return data.fourPole ? section(k) * section(k / 2) : section(k);
}

} // namespace Quarnel
