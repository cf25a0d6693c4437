#pragma once

#include "plugin/HostProcessor.h"

#include <array>
#include <cstdint>
#include <span>

namespace Quarnel {

// Takes a host's block through a processor. The processor works on a copy, so the host's channels may be missing,
// null, or share memory in any way. Nothing here allocates once prepared.
class BlockRunner {
public:
    struct Block {
        std::span<const float* const> inputs; // Those that the processor has beyond these are silent.
        std::span<float* const> outputs;
        int numSamples = 0;
        bool bypassed = false;
        bool addToOutputs = false;
    };

    explicit BlockRunner(HostProcessor& processor);

    // A longer block than this is still processed, in pieces.
    void Prepare(int blockSize);

    // Queues a MIDI message of up to three bytes for the next block. One thread may do so while another runs blocks.
    void AddMidi(int position, const std::uint8_t* bytes);
    void DropMidi();

    void Run(const Block& block);
    static void Silence(const Block& block);

    // For the play head: how far into the host's block the piece now being processed starts.
    double GetBeatsIntoBlock(double tempo) const { return pieceStart / processor.getSampleRate() * tempo / 60; }

private:
    static constexpr int MaxMidiEvents = 4096;

    struct MidiEvent {
        int position;
        std::array<std::uint8_t, 3> bytes;
    };

    void RunPiece(const Block& block, int length);

    HostProcessor& processor;
    juce::AudioBuffer<float> channels;
    int pieceStart = 0;

    juce::AbstractFifo midiFifo{MaxMidiEvents + 1};
    std::array<MidiEvent, MaxMidiEvents + 1> midiEvents;
    juce::MidiBuffer blockMidi, pieceMidi;
};

} // namespace Quarnel
