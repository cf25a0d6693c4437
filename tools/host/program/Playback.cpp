/*
 * Feeds the input, the optional side chain and the notes through a plug-in block by block. The
 * constructor loads the sounds, sets the channels and the transport, and lets the plug-in run on
 * silence before playing starts. After that, Render and LoopFor both go through ProcessBlock,
 * which leaves its result in the shared block, where the next call overwrites it.
 */
#include "tools/host/program/Playback.h"

namespace Quarnel::Hosting {

namespace {

// Copies as much as both buffers have room for. A negative start leaves the front of the destination as it is.
void Copy(juce::AudioBuffer<float>& to, int firstChannel, const juce::AudioBuffer<float>& from, int start,
          int channels) {
    // With a start of -100 the first 100 samples of the destination are skipped and the source is
    // read from -100 + 100 = 0.
    const int skipped = std::max(0, -start);
    // The length is negative when the start lies beyond the end of the source, and then nothing is
    // copied.
    const int length = std::min(to.getNumSamples() - skipped, from.getNumSamples() - start - skipped);
    for (int channel = 0; channel < channels && length > 0; ++channel)
        to.copyFrom(firstChannel + channel, skipped, from, channel, start + skipped, length);
}

} // namespace

Playback::Playback(VstInstance& target, const Options& options)
    : instance(target), input(options.input ? ReadWav(*options.input) : SynthesiseDemoLoop(options.tempo)),
      sideChain(options.sideChain ? std::optional(ReadWav(*options.sideChain)) : std::nullopt) {
    if (sideChain && sideChain->sampleRate != input.sampleRate)
        throw std::runtime_error("the side chain has another sample rate than the input");
    const int numMain = input.samples.getNumChannels();
    // The side chain's channels follow the main ones. The effect gets them all as inputs but has
    // only the main ones as outputs.
    block.setSize(numMain + (sideChain ? sideChain->samples.getNumChannels() : 0), options.blockSize);
    if (!instance.SetChannels(block.getNumChannels(), numMain))
        throw std::runtime_error("the plug-in refused the channel counts");

    const auto samples = [&](double seconds) { return juce::roundToInt(seconds * input.sampleRate); };
    for (const auto& [number, velocity, start, length] : options.notes) {
        notes.addEvent(juce::MidiMessage::noteOn(1, number, static_cast<juce::uint8>(velocity)), samples(start));
        notes.addEvent(juce::MidiMessage::noteOff(1, number), samples(start + length));
    }

    // Silence before the transport starts lets the smoothed parameters reach their values. Meanwhile the host tells
    // where it stands.
    instance.time.tempo = options.tempo;
    // Quarter notes to samples: 8 at tempo 120 and 44100 Hz are 8 * 60 / 120 * 44100 = 176400.
    instance.time.samplePosition = options.from * 60 / options.tempo * input.sampleRate;
    instance.time.ppqPosition = options.from;
    instance.processLevel = Vst::OfflineProcessLevel;
    instance.Resume(input.sampleRate, options.blockSize);
    // Whole blocks are processed, so the time is rounded up: 0.5 s at 44100 Hz is 22050 samples,
    // or 44 blocks of 512.
    for (int done = 0; done < samples(options.standSeconds); done += options.blockSize) {
        block.clear();
        instance.Process(block);
    }
    // Set only now, because Process moves the position on as soon as this flag is there.
    instance.time.flags |= Vst::TimeInfo::Playing;
}

void Playback::ProcessBlock(int start) {
    const int numMain = input.samples.getNumChannels();
    // The block still holds the last output, and near the end of a sound the copies do not fill
    // it.
    block.clear();
    Copy(block, 0, input.samples, start, numMain);
    if (sideChain)
        Copy(block, numMain, sideChain->samples, start, sideChain->samples.getNumChannels());
    juce::MidiBuffer midi;
    // Takes the notes that fall into this block and makes their positions relative to it: a note
    // at 1000 in the block from 512 lands at 488.
    midi.addEvents(notes, start, block.getNumSamples(), -start);
    instance.SendMidi(midi);
    instance.Process(block);
}

Sound Playback::Render() {
    // The copy provides the size and the sample rate; its samples are overwritten below.
    Sound output = input;
    const int latency = instance.effect->initialDelay;
    // Runs on past the input by the latency, to fetch the end of the delayed sound.
    for (int start = 0; start < input.samples.getNumSamples() + latency; start += block.getNumSamples()) {
        ProcessBlock(start);
        // Drops the latency. With a latency of 100 and blocks of 512, the first block gives its
        // samples from 100 on to the output's start, and the second goes to 612 - 200 = 412, right
        // behind them.
        Copy(output.samples, 0, block, latency - start, output.samples.getNumChannels());
    }
    return output;
}

// Rounds up to whole blocks: 0.02 s at 44100 Hz is 882 samples, so two blocks of 512 are
// processed. The position is kept between calls, and the last block before the loop restarts is
// filled up with silence.
void Playback::LoopFor(double seconds) {
    for (double left = seconds * input.sampleRate; left > 0; left -= block.getNumSamples()) {
        ProcessBlock(loopPosition);
        loopPosition += block.getNumSamples();
        if (loopPosition >= input.samples.getNumSamples())
            loopPosition = 0;
    }
}

} // namespace Quarnel::Hosting
