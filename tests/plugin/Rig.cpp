/*
 * Plays the host for the filter: it sets the layout, prepares, feeds audio and MIDI block by block
 * and answers as the play head. Render cuts the audio by the block size that Connect stored and
 * moves the song position on, which getPosition then reports. The free functions build preset
 * documents and noise and compare buffers.
 */
#include "tests/plugin/Rig.h"

#include "plugin/XmlReader.h"

namespace Quarnel {

// These tests run without the editor's library.
juce::AudioProcessorEditor* ResFiltFilter::createEditor() {
    return nullptr;
}

namespace Test {

Rig::Rig() {
    filter.setPlayHead(this);
    filter.addListener(this);
}

void Rig::Connect(double sampleRate, int blockSize, int mainChannels, int sideChannels) {
    BusLayout layout({{mainChannels, sideChannels}, {mainChannels}}, 0);
    layout.setAllBusesEnabled(true, BusDirection::Input);
    layout.setAllBusesEnabled(true, BusDirection::Output);
    filter.setPlayConfiguration(mainChannels + sideChannels, mainChannels, sampleRate, blockSize, layout);
    hostBlockSize = blockSize;
}

void Rig::Prepare(double sampleRate, int blockSize, int mainChannels, int sideChannels) {
    Connect(sampleRate, blockSize, mainChannels, sideChannels);
    filter.prepareToPlay(sampleRate, blockSize);
}

void Rig::Set(std::initializer_list<std::pair<int, const char*>> values) {
    for (const auto& [index, text] : values)
        Set(index, text);
}

// The audio is taken by value and processed in place, so the caller's buffer stays as it was. The
// stored block size must be above 0, or start would never advance.
Buffer Rig::Render(Buffer audio, const juce::MidiBuffer& midi) {
    for (int start = 0; start < audio.getNumSamples(); start += hostBlockSize) {
        const int count = std::min(hostBlockSize, audio.getNumSamples() - start);
        Buffer block(audio.getArrayOfWritePointers(), audio.getNumChannels(), start, count);
        juce::MidiBuffer events;
        // Positions become relative to the block: an event at 1000 in the block that starts at 990
        // arrives at 10.
        events.addEvents(midi, start, count, -start);
        filter.processBlock(block, events);
        // Counted in quarter notes and moved after the block, so the filter sees the position of
        // its first sample.
        if (playing)
            position += bpm / 60 * count / filter.GetPreparedRate();
    }
    return audio;
}

void Rig::Settle() {
    Buffer silence(filter.getInputChannelCount(), static_cast<int>(filter.GetPreparedRate()));
    silence.clear();
    Render(silence);
}

bool Rig::Load(const juce::String& document) {
    const bool loaded = filter.LoadPresetXml(ParseXml(document), filter.GetCurrentPreset());
    if (loaded) {
        filter.GetCurrentPreset().ClearChanges();
        filter.ApplyCurrentPreset(false);
    }
    return loaded;
}

juce::MemoryBlock Rig::Save() {
    juce::MemoryBlock chunk;
    filter.getStateInformation(chunk);
    return chunk;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> Rig::getPosition() const {
    if (!playing && whileStopped == Stopped::Nothing)
        return {};
    PositionInfo info;
    info.setIsPlaying(playing);
    info.setBpm(bpm);
    if (knowsPosition && (playing || whileStopped == Stopped::Position))
        info.setPpqPosition(position);
    return info;
}

// "Lp Freq=1k" becomes a Tuple with Key='Lp Freq' and Value='1k'. Nothing is escaped, so the
// arguments must be valid inside XML.
juce::String PresetText(const juce::String& tuples, const juce::String& version, const juce::String& patterns) {
    juce::String text = "<Quarnel Product='Vorlane'><Preset Name='Test' Version='" + version + "'><Parameters>";
    for (const juce::String& tuple : juce::StringArray::fromTokens(tuples, ";", ""))
        text << "<Tuple Key='" << tuple.replace("=", "' Value='") << "'/>";
    return text + "</Parameters><StepSeq>" + patterns + "</StepSeq></Preset></Quarnel>";
}

// The seed depends on the channel alone, so a channel carries the same noise in every buffer,
// whatever its size.
Buffer TestNoise(int channels, int samples) {
    Buffer noise(channels, samples);
    for (int channel = 0; channel < channels; ++channel) {
        juce::Random random(channel + 1);
        for (int i = 0; i < samples; ++i)
            noise.setSample(channel, i, (random.nextFloat() - 0.5f) / 2);
    }
    return noise;
}

int FirstDifference(const Buffer& a, const Buffer& b, float tolerance, int channel) {
    // The comparison is negated so that NaN, which fails every comparison, counts as a difference.
    for (int i = 0; i < a.getNumSamples(); ++i)
        if (!(std::abs(a.getSample(channel, i) - b.getSample(channel, i)) <= tolerance))
            return i;
    return -1;
}

} // namespace Test
} // namespace Quarnel
