#pragma once

#include "plugin/ResFiltFilter.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Quarnel::Test {

namespace P = ParamIndex;
using Buffer = juce::AudioBuffer<float>;

// A processor in a small host, whose transport is stopped until a test sets it playing.
class Rig : private juce::AudioPlayHead, private HostListener {
public:
    // What the host tells while its transport stands: where it stands, only that it stands, or nothing.
    enum class Stopped { Position, NoPosition, Nothing };

    Rig();

    // Connects the buses (a side chain of 0 channels is none), and then also prepares playback.
    void Connect(double sampleRate = 48000, int blockSize = 512, int mainChannels = 2, int sideChannels = 0);
    void Prepare(double sampleRate = 48000, int blockSize = 512, int mainChannels = 2, int sideChannels = 0);

    void Set(int index, const char* text) { filter.setParameter(index, filter.getParameterValueForText(index, text)); }
    void Set(std::initializer_list<std::pair<int, const char*>> values);
    std::string Text(int index) { return filter.getParameterText(index).toStdString(); }

    // Processes the audio in blocks. The positions of the events count from its start.
    Buffer Render(Buffer audio, const juce::MidiBuffer& midi = {});
    // Processes silence until every ramp has arrived.
    void Settle();

    // Loads a document into the current preset, as the editor does.
    bool Load(const juce::String& document);

    juce::MemoryBlock Save();
    void Restore(const juce::MemoryBlock& chunk) { filter.setStateInformation(chunk.getData(), int(chunk.getSize())); }

    bool playing = false;
    double bpm = 120, position = 0;
    Stopped whileStopped = Stopped::Position;
    bool knowsPosition = true; // when false, the host never gives a musical position
    Relaxed<int> lastReportedIndex = -1, latencyReports = 0;
    ResFiltFilter filter;

private:
    juce::Optional<PositionInfo> getPosition() const override;
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override { lastReportedIndex = index; }
    void audioProcessorLatencyChanged(juce::AudioProcessor*) override { latencyReports = latencyReports + 1; }

    int hostBlockSize = 512;
};

// A preset document. The tuples are written "Key=Value;Key=Value".
juce::String PresetText(const juce::String& tuples, const juce::String& version = "1.0.16",
                        const juce::String& patterns = "");

// Noise of up to 0.25, which differs from channel to channel but not from call to call.
Buffer TestNoise(int channels, int samples);

// The first sample at which that channel of the two differs, or -1.
int FirstDifference(const Buffer& a, const Buffer& b, float tolerance = 0, int channel = 0);

} // namespace Quarnel::Test
