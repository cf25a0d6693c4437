#pragma once

#include "tools/host/VstInstance.h"

#include <optional>

namespace Quarnel::Bench {

// What an instance is given to do.
struct Piece {
    int factor = 1;
    std::optional<juce::File> preset = {}; // without one, the initial preset with its cutoff automated
    bool silent = false;
};

// An instance of a built library, played as a workstation would play it: in stereo at 48 kHz, in blocks of 512, with
// the transport running and a note held. Its input is the first second or so of the demo loop.
class Performance {
public:
    static constexpr double Rate = 48000;
    static constexpr int BlockSize = 512, BlockCount = 94, Length = BlockSize * BlockCount;

    // Plays once, so that the parameters have reached their values before anything is timed.
    Performance(const juce::String& libraryPath, const Piece& piece);

    void Play();

    // Plays so many times, and takes each block at its fastest, when the rest of the machine disturbed it least.
    double MeasureSamplesPerSecond(int rounds);

private:
    void PlayBlock(int index);

    Hosting::Library library;
    Hosting::VstInstance instance{library};
    std::optional<int> automated;
    juce::AudioBuffer<float> input, block{2, BlockSize};
};

} // namespace Quarnel::Bench
