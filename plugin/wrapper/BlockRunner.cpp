#include "plugin/wrapper/BlockRunner.h"

#include <algorithm>

namespace Quarnel {

namespace {

constexpr int ShortestPiece = 4096, LongestPiece = 1 << 18;
constexpr int BytesPerMidiEvent = 9; // A MidiBuffer stores the position, the length and the message.

} // namespace

BlockRunner::BlockRunner(HostProcessor& target) : processor(target) {
    blockMidi.ensureSize(MaxMidiEvents * BytesPerMidiEvent);
    pieceMidi.ensureSize(MaxMidiEvents * BytesPerMidiEvent);
    Prepare(0);
}

void BlockRunner::Prepare(int blockSize) {
    channels.setSize(BusLayout::MaxInputChannels, std::clamp(blockSize, ShortestPiece, LongestPiece));
}

void BlockRunner::AddMidi(int position, const std::uint8_t* bytes) {
    const bool isChannelMessage = bytes[0] >= 0x80 && bytes[0] < 0xF0;
    if (!isChannelMessage)
        return;
    const auto data = [=](int i) { return static_cast<std::uint8_t>(bytes[i] & 0x7F); };
    midiFifo.write(1).forEach([&](int slot) {
        midiEvents[slot] = {std::max(position, 0), {bytes[0], data(1), data(2)}};
    });
}

void BlockRunner::DropMidi() {
    midiFifo.finishedRead(midiFifo.getNumReady());
}

void BlockRunner::Run(const Block& block) {
    // An empty block has no sample for an event to take effect at, so its events wait for the next. One timed at or
    // past the end of its block takes effect at the last sample: dropped, a note-off would leave its note hanging.
    blockMidi.clear();
    midiFifo.read(block.numSamples > 0 ? MaxMidiEvents : 0).forEach([&](int slot) {
        const MidiEvent& event = midiEvents[slot];
        const int position = std::min(event.position, block.numSamples - 1);
        blockMidi.addEvent(event.bytes.data(), static_cast<int>(event.bytes.size()), position);
    });

    pieceStart = 0;
    do {
        const int length = std::min(block.numSamples - pieceStart, channels.getNumSamples());
        RunPiece(block, length);
        pieceStart += length;
    } while (pieceStart < block.numSamples);
}

void BlockRunner::RunPiece(const Block& block, int length) {
    const int numChannels = std::max({processor.getBusLayout().getTotalNumBusChannels(BusDirection::Input, true),
                                      processor.getInputChannelCount(), processor.getOutputChannelCount()});
    juce::AudioBuffer<float> piece(channels.getArrayOfWritePointers(), numChannels, length);
    for (int channel = 0; channel < numChannels; ++channel) {
        if (channel < std::ssize(block.inputs) && block.inputs[channel] != nullptr)
            std::copy_n(block.inputs[channel] + pieceStart, length, piece.getWritePointer(channel));
        else
            std::fill_n(piece.getWritePointer(channel), length, 0.0f);
    }

    pieceMidi.clear();
    pieceMidi.addEvents(blockMidi, pieceStart, length, -pieceStart);
    if (block.bypassed)
        processor.processBlockBypassed(piece, pieceMidi);
    else
        processor.processBlock(piece, pieceMidi);

    // Backwards, so that two outputs in one buffer leave the left channel there.
    for (int channel = std::min(static_cast<int>(block.outputs.size()), numChannels); --channel >= 0;) {
        if (block.outputs[channel] == nullptr)
            continue;
        float* const output = block.outputs[channel] + pieceStart;
        if (block.addToOutputs)
            juce::FloatVectorOperations::add(output, piece.getReadPointer(channel), length);
        else
            std::copy_n(piece.getReadPointer(channel), length, output);
    }
}

void BlockRunner::Silence(const Block& block) {
    for (float* const output : block.outputs)
        if (output != nullptr && !block.addToOutputs)
            std::fill_n(output, block.numSamples, 0.0f);
}

} // namespace Quarnel
