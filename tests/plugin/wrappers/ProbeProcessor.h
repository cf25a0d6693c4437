/*
 * Gives the wrapper tests a processor with a simple, predictable sound and public records of its
 * calls. prepareToPlay notes rates and sizes, and processBlock notes the notes and the play
 * position against a running count of samples, so the records stay comparable across blocks. Tests
 * read these fields directly, or set editorWidth and onPrepare to change what happens next.
 */
#pragma once

#include "plugin/HostProcessor.h"

#include <array>
#include <functional>
#include <vector>

namespace Quarnel::Test {

// A processor that shows what its wrapper does. Each output is twice its input plus the last side-chain channel.
class ProbeProcessor : public HostProcessor {
public:
    struct Editor : juce::AudioProcessorEditor {
        explicit Editor(ProbeProcessor& probe) : AudioProcessorEditor(probe) { setSize(probe.editorWidth, 100); }
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::red); }
    };

    // Room made in advance keeps processBlock from allocating for up to 16 notes, which matters to
    // the test that counts allocations.
    ProbeProcessor() { notes.reserve(16); }

    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override {
        const int length = buffer.getNumSamples();
        // The index of the last input channel, side chain included. With inputs 1, 2, 10, 20 it is
        // 3, so the outputs are 2 * 1 + 20 = 22 and 2 * 2 + 20 = 24, and the 10 goes unused.
        const int last = getBusLayout().getTotalNumBusChannels(BusDirection::Input, true) - 1;
        for (int channel = 0; channel < getBusLayout().getBusNumChannels(0, BusDirection::Output); ++channel) {
            buffer.applyGain(channel, 0, length, 2);
            if (getBusLayout().isSideChainEnabled())
                buffer.addFrom(channel, 0, buffer, last, 0, length);
        }
        for (const auto event : midi)
            notes.push_back({event.data[1], samplesDone + event.samplePosition});
        // Needs a play head: the wrapper must have set one before the first block. The result is
        // empty if the play head knows no position.
        position = getPlayHead()->getPosition();
        positionSample = samplesDone;
        // Comes last, because the notes and positionSample above need the count at the start of
        // the block.
        samplesDone += length;
    }

    void prepareToPlay(double rate, int size) override {
        preparations.push_back({rate, size});
        // Runs while the wrapper is still in the middle of preparing, which lets a test act at
        // that moment.
        if (onPrepare)
            onPrepare();
    }

    int getNumParameters() override { return 2; }
    // An index outside the two parameters reads as 0 here and is ignored in setParameter.
    float getParameter(int index) override { return index == 0 || index == 1 ? values[index] : 0; }
    void setParameter(int index, float value) override {
        if (index == 0 || index == 1)
            values[index] = value;
    }
    const juce::String getParameterName(int index) override { return names[index]; }
    int getParameterNumSteps(int index) override { return index == 1 ? 2 : 0; }
    // The reverse of getParameterValueForText: 0.25 becomes "25 %", and reading that text back
    // stops at the number, so the sign does no harm.
    juce::String getParameterTextForValue(int, float value) override { return juce::String(value * 100) + " %"; }
    float getParameterValueForText(int, const juce::String& text) override { return text.getFloatValue() / 100; }
    const juce::String getInputChannelName(int channel) const override { return juce::String(channel + 1); }

    void getStateInformation(juce::MemoryBlock& state) override { state.append(&values, sizeof values); }
    void setStateInformation(const void* data, int size) override {
        // The state is the raw bytes of the two values, and data of another size leaves them
        // unchanged.
        if (size == sizeof values)
            std::memcpy(&values, data, sizeof values);
    }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return programName; }
    void changeProgramName(int, const juce::String& name) override { programName = name; }

    const juce::String getName() const override { return "Probe"; }
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return new Editor(*this); }

    std::array<float, 2> values{};
    juce::StringArray names{"Longer than eight", "Switch"};
    juce::String programName;
    // Read when an editor is created, so a change has no effect on one that is already open.
    int editorWidth = 200;
    std::function<void()> onPrepare;

    std::vector<std::pair<double, int>> preparations; // Rate and block size.
    std::vector<std::pair<int, int>> notes;           // Number, and sample since the first block.
    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    int positionSample = 0, samplesDone = 0;
};

} // namespace Quarnel::Test
