/*
 * Loads a built library, prepares an instance and plays a fixed stretch of sound through it block
 * by block. The constructor does all the preparation and plays once; after that, Play repeats the
 * stretch for a caller that keeps its own time, while MeasureSamplesPerSecond times each block
 * itself. Both go through PlayBlock.
 */
#include "bench/performance/Performance.h"

#include "tools/host/Sound.h"
#include "tools/host/State.h"

#include <array>
#include <chrono>
#include <limits>
#include <numeric>

namespace Quarnel::Bench {

Performance::Performance(const juce::String& libraryPath, const Piece& piece) : library(libraryPath) {
    // Synthesised once per process, at the tempo of the first instance. Each object copies it, so
    // clearing the input for silence leaves the loop intact.
    static const Hosting::Sound loop = Hosting::SynthesiseDemoLoop(instance.time.tempo);
    input.makeCopyOf(loop.samples);
    if (piece.silent)
        input.clear();

    if (piece.preset)
        Hosting::LoadPreset(instance, *piece.preset);
    else if (!piece.silent)
        automated = instance.FindParameter("Lp Freq");
    Hosting::SetSetting(instance, "OversamplingRealtime", "x" + juce::String(piece.factor));
    instance.SetChannels(2, 2);
    instance.Resume(Rate, BlockSize);
    instance.time.flags |= Vst::TimeInfo::Playing;
    instance.SendMidi(juce::MidiBuffer(juce::MidiMessage::noteOn(1, 60, 0.8f)));
    Play();
}

void Performance::Play() {
    for (int index = 0; index < BlockCount; ++index)
        PlayBlock(index);
}

double Performance::MeasureSamplesPerSecond(int rounds) {
    std::array<double, BlockCount> fastest;
    fastest.fill(std::numeric_limits<double>::infinity());
    for (int round = 0; round < rounds; ++round)
        for (int index = 0; index < BlockCount; ++index) {
            const auto start = std::chrono::steady_clock::now();
            PlayBlock(index);
            const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
            fastest[index] = std::min(fastest[index], seconds.count());
        }
    // Adds up the best time of each block, which may come from different rounds. If each of the 94
    // takes 10 µs, 48128 samples in 0.94 ms make 51.2 million per second. Without a round the
    // times stay infinite and the result is 0.
    return Length / std::accumulate(fastest.begin(), fastest.end(), 0.0);
}

// Every round starts the transport again, so that synchronised LFOs do the same in each.
void Performance::PlayBlock(int index) {
    if (index == 0)
        instance.time.samplePosition = instance.time.ppqPosition = 0;
    // Moves the parameter from 0.4 to about 0.76 over the 94 blocks, alike in every round.
    if (automated)
        instance.effect->setParameter(instance.effect, *automated, 0.4f + static_cast<float>(index) / 256);
    // Process works on the block itself, so the input is copied and stays as it was for the next
    // round.
    for (int channel = 0; channel < 2; ++channel)
        block.copyFrom(channel, 0, input, channel, index * BlockSize, BlockSize);
    instance.Process(block);
}

} // namespace Quarnel::Bench
