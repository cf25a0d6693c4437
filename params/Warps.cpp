#include "params/Warps.h"

#include "params/ConvertFloat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quarnel {
namespace {

// 2 (e^3 - 1), with which the two halves of the mix warp meet at (0.5, 0.5).
constexpr double MixScale = 38.17107384637534;
constexpr double InvMixScale = 0.02619784824562798;

// Applies a curve that is given for 0 to 0.5 to the whole of 0 to 1, mirrored about the centre.
float Mirrored(float x, double (*lowerHalf)(double)) {
    const double limited = Limit(x, 0.0f, 1.0f);
    return static_cast<float>(limited <= 0.5 ? lowerHalf(limited) : 1 - lowerHalf(1 - limited));
}

} // namespace

void WarpExp::SetMiddle(float low, float middle, float high) {
    offset = (middle * middle - high * low) / (low - 2 * middle + high);
}

float WarpExp::Warp(float x) const {
    return std::log(offset + std::max(0.0f, x)) * 1.442695f;
}

float WarpExp::Unwarp(float w) const {
    return std::max(0.0f, std::pow(2.0f, w) - offset);
}

double WarpBpm::SnapOctaves(double rate) {
    const auto log2 = [](double x) { return std::log(x) * std::numbers::log2e; };
    const double octaves = log2(std::max(1e-20, rate));
    const auto octaveFrom = [&](double centre) { return std::floor(octaves - centre + 0.5); };
    return std::max({octaveFrom(0.25), octaveFrom(0.75) + log2(4.0f / 3), octaveFrom(1.0) + log2(1.5)});
}

float WarpExpPwr::Warp(float x) const {
    return std::pow(std::log(std::max(1.0f, x)), invPower);
}

float WarpExpPwr::Unwarp(float w) const {
    return std::exp(std::pow(std::max(0.0f, w), power));
}

float WarpMixEqualGain::Warp(float x) {
    return Mirrored(x, [](double gain) { return std::log(MixScale * gain + 1) * (1.0 / 6); });
}

float WarpMixEqualGain::Unwarp(float w) {
    return Mirrored(w, [](double travel) { return (std::exp(6 * travel) - 1) * InvMixScale; });
}

} // namespace Quarnel
