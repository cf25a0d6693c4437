// Prints how many stereo samples a built library plays in a second. It builds for Windows too, which the table does
// not.

#include "bench/performance/Performance.h"

#include <iostream>

using namespace Quarnel::Bench;

int main(int argc, char** argv) {
    constexpr int Rounds = 30;
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: vorlane-timer LIBRARY FACTOR [PRESET.vlp]\n";
        return 2;
    }

    try {
        Piece piece{.factor = std::stoi(argv[2])};
        if (argc > 3)
            piece.preset = juce::File::getCurrentWorkingDirectory().getChildFile(argv[3]);
        std::cout << Performance(argv[1], piece).MeasureSamplesPerSecond(Rounds) << '\n';
    } catch (const std::exception& error) {
        std::cerr << "vorlane-timer: " << error.what() << '\n';
        return 1;
    }
}
