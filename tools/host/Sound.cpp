/*
 * Reads and writes WAV files as float buffers and computes a demo loop for use when there is no
 * input file. Writing goes through memory first: WriteWav encodes the whole file into a block, and
 * WriteFile puts that block on disk by way of a temporary file. Failures surface as exceptions
 * that name the file.
 */
#include "tools/host/Sound.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Quarnel::Hosting {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// A sawtooth without aliasing worth hearing: each drop is rounded off over two samples.
double Saw(double note, double seconds, double sampleRate) {
    // Twelve notes double the frequency: note 57 is 220 Hz, which at 44100 Hz moves the phase by
    // about 0.005 per sample.
    const double hertz = 440 * std::exp2((note - 69) / 12), step = hertz / sampleRate;
    // The half turn makes the wave start at zero, in the middle of its rise, so a restarted note
    // does not click at its start.
    const double phase = std::fmod(hertz * seconds + 0.5, 1.0);
    // These are nonzero only within one sample after or before the drop. At phase 0 the result is
    // -1 + 1 - 0 = 0, halfway down the drop.
    const double after = std::max(0.0, 1 - phase / step), before = std::max(0.0, 1 - (1 - phase) / step);
    return 2 * phase - 1 + after * after - before * before;
}

} // namespace

Sound ReadWav(const juce::File& file) {
    const auto name = file.getFullPathName().toStdString();
    auto stream = file.existsAsFile() ? file.createInputStream() : nullptr;
    if (stream == nullptr)
        throw std::runtime_error("cannot open " + name);
    // The reader takes over the stream, and the flag has it deleted even if no reader can be made.
    const std::unique_ptr<juce::AudioFormatReader> reader(
        juce::WavAudioFormat().createReaderFor(stream.release(), true));
    if (reader == nullptr || reader->numChannels > 2)
        throw std::runtime_error(name + " is not a mono or stereo WAV file");

    // A header may claim more than the file holds.
    const auto length =
        std::min(reader->lengthInSamples, file.getSize() * 8 / (reader->bitsPerSample * reader->numChannels));
    // The limit keeps the length within an int for the cast below.
    if (length > 1 << 30)
        throw std::runtime_error(name + " is too long");
    Sound sound{{static_cast<int>(reader->numChannels), static_cast<int>(length)}, reader->sampleRate};
    if (!reader->read(&sound.samples, 0, sound.samples.getNumSamples(), 0, true, true))
        throw std::runtime_error("cannot read " + name);
    return sound;
}

void WriteWav(const Sound& sound, const juce::File& file) {
    const auto& [samples, sampleRate] = sound;
    juce::MemoryBlock bytes;
    // The writer is a temporary that owns its stream. Its destruction at the end of this statement
    // completes the header and the block, so the bytes may be used only after it.
    std::unique_ptr<juce::AudioFormatWriter>(
        juce::WavAudioFormat().createWriterFor(new juce::MemoryOutputStream(bytes, false), sampleRate,
                                               samples.getNumChannels(), 32, {}, 0))
        ->writeFromAudioSampleBuffer(samples, 0, samples.getNumSamples());
    WriteFile(bytes, file);
}

// The target is replaced only once the temporary file has its full size, so a full disk cannot
// leave half a file in its place.
void WriteFile(const juce::MemoryBlock& bytes, const juce::File& file) {
    const juce::TemporaryFile temporary(file);
    const bool written = !file.isDirectory() && temporary.getFile().appendData(bytes.getData(), bytes.getSize()) &&
                         temporary.getFile().getSize() == static_cast<juce::int64>(bytes.getSize());
    if (!written || !temporary.overwriteTargetFileWithTemporary())
        throw std::runtime_error("cannot write " + file.getFullPathName().toStdString());
}

Sound SynthesiseDemoLoop(double tempo) {
    constexpr double Rate = 44100;
    constexpr int Chords[4][3]{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}, Roots[4]{33, 29, 36, 31};
    const double beat = 60 / tempo;
    Sound sound{{2, static_cast<int>(16 * beat * Rate)}, Rate};
    // The fixed seed gives the same noise on every run, so that results can be compared.
    juce::Random random(1);

    for (int i = 0; i < sound.samples.getNumSamples(); ++i) {
        const double t = i / Rate, inBeat = std::fmod(t, beat), inEighth = std::fmod(t, beat / 2);
        // Beat 5 is in bar 1, as 5 / 4 = 1. The remainder keeps the index within the four chords.
        const int beats = static_cast<int>(t / beat), bar = beats / 4 % 4;
        const double noise = 2 * random.nextDouble() - 1;
        // The pitch is the slope of the phase, 48 + 120 * exp(-40 * t) Hz, which falls from 168 Hz
        // towards 48 Hz.
        const double kick = std::sin(TwoPi * (48 * inBeat + 3 * (1 - std::exp(-40 * inBeat)))) * std::exp(-14 * inBeat);
        // The remainder is 1 on the second and fourth beat of a bar and silences the snare on the
        // others.
        const double snare = beats % 2 * noise * std::exp(-22 * inBeat), hat = noise * std::exp(-90 * inEighth);
        // Time within the eighth restarts the wave with each bass note. The second eighth of a
        // beat is an octave higher.
        const double bass = Saw(Roots[bar] + (inBeat < beat / 2 ? 0 : 12), inEighth, Rate) * std::exp(-9 * inEighth);
        for (int channel = 0; channel < 2; ++channel) {
            double chord = 0;
            for (const int note : Chords[bar])
                chord += Saw(note + 0.12 * channel - 0.06, t, Rate);
            // With three chord notes the gains add up to at most 0.73, so the sum cannot clip.
            const double mix = 0.25 * kick + 0.12 * snare + 0.05 * hat + 0.16 * bass + 0.05 * chord;
            sound.samples.setSample(channel, i, static_cast<float>(mix));
        }
    }
    return sound;
}

} // namespace Quarnel::Hosting
