/*
 * Generates sines and measures one partial by correlating the signal with a rotating phasor under
 * a sine-to-the-sixth window.
 */
#include "tests/support/Spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace Quarnel::Test {

using std::numbers::pi;

std::vector<float> Sine(double frequency, double amplitude, int count) {
    std::vector<float> signal(count);
    for (int i = 0; i < count; ++i)
        signal[i] = static_cast<float>(amplitude * std::sin(2 * pi * frequency * i));
    return signal;
}

double AmplitudeAt(std::span<const float> signal, double frequency) {
    const int count = static_cast<int>(signal.size());
    std::complex<double> sum;
    double weight = 0;
    for (int i = 0; i < count; ++i) {
        // The half-sample offset makes the window symmetrical.
        const double window = std::pow(std::sin(pi * (i + 0.5) / count), 6);
        sum += window * signal[i] * std::polar(1.0, -2 * pi * frequency * i);
        weight += window;
    }
    // A real sine splits its amplitude between a positive and a negative frequency, hence the 2.
    // Dividing by the summed window undoes its attenuation.
    return 2 * std::abs(sum) / weight;
}

double Decibels(double gain) {
    return 20 * std::log10(gain);
}

} // namespace Quarnel::Test
