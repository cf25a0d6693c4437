#pragma once

#include <span>
#include <vector>

namespace Quarnel::Test {

// Frequencies are in cycles per sample.
std::vector<float> Sine(double frequency, double amplitude, int count);

// The amplitude of one partial. Others leak into it by less than -130 dB when they are 20 bins away or more.
double AmplitudeAt(std::span<const float> signal, double frequency);

double Decibels(double gain);

} // namespace Quarnel::Test
