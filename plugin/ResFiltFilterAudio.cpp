// The processing of a block.

#include "plugin/ResFiltFilter.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

// Notes of every channel count. A velocity of 0 ends the note.
bool IsNote(const juce::MidiMessageMetadata& event) {
    return event.numBytes >= 3 && (event.data[0] & 0xE0) == 0x80;
}

int KeyOf(const juce::MidiMessageMetadata& note) {
    return note.data[1] & 0x7F;
}

int VelocityOf(const juce::MidiMessageMetadata& note) {
    return (note.data[0] & 0xF0) == 0x90 ? note.data[2] & 0x7F : 0;
}

void PlayNote(ResFilt& engine, const juce::MidiMessageMetadata& note) {
    if (const int velocity = VelocityOf(note); velocity > 0)
        engine.NoteOn(KeyOf(note), velocity);
    else
        engine.NoteOff(KeyOf(note));
}

// While the engine rests it may ignore new notes, but not the end of one, or its key would stay down.
void EndNotes(ResFilt& engine, const juce::MidiBuffer& midi) {
    for (const juce::MidiMessageMetadata event : midi)
        if (IsNote(event) && VelocityOf(event) == 0)
            engine.NoteOff(KeyOf(event));
}

} // namespace

void ResFiltFilter::prepareToPlay(double sampleRate, int estimatedSamplesPerBlock) {
    QuarnelFilter::prepareToPlay(sampleRate, estimatedSamplesPerBlock);
    UpdateOversampling();
    engine.UpdateParams(0);
}

void ResFiltFilter::UpdateOversampling() {
    QuarnelFilter::UpdateOversampling();
    const int factor = oversampler.GetFactor();
    engine.SetSampleRate(oversampler.GetSampleRate() * factor, oversampler.GetBlockSize() * factor, factor);
}

void ResFiltFilter::ResetNow() {
    QuarnelFilter::ResetNow();
    engine.Reset();
    stepSync.Reset();
}

void ResFiltFilter::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
    juce::FloatVectorOperations::enableFlushToZeroMode(true);
    if (!CanProcess(buffer))
        return EndNotes(engine, midi);

    ResetIfRequested();
    UpdateOversampling();
    if (TakesDryPath()) {
        EndNotes(engine, midi);
        return ProcessDry(buffer, engine.NeedsSideChain());
    }

    if (const LfoRhythmic2Steps* const steps = stepMail.Collect())
        engine.GetLfo2().GetSteps() = *steps;
    // First, so that the rates that follow the tempo arrive with the other changes.
    FollowTransport(buffer.getNumSamples());
    blockQueue.Drain(params);

    CheckInput(buffer, getInputChannelCount());
    // LFO 2's rate is needed before the first sub-block.
    if (!smoother.HasStarted())
        ProcessSmoothing(0);
    stepSync.StartBlock(transport, engine.GetLfo2(), oversampler);
    ProcessSubBlocks(buffer, midi, engine.NeedsSideChain());
    CheckOutput(buffer, getInputChannelCount(), getOutputChannelCount());
    stepSync.EndBlock(buffer.getNumSamples());
}

void ResFiltFilter::FollowTransport(int numSamples) {
    transport.Advance(getPlayHead(), numSamples, oversampler.GetSampleRate());
    // The audio that reaches the engine at the start of the block left the host the latency of the way up before:
    // a synced LFO 1 starts where the beat stood then.
    const double upBeats = oversampler.GetUpLatency() / oversampler.GetSampleRate() * transport.GetBpm() / 60;
    const double heardFrom = transport.GetFrom() - upBeats;
    if (transport.HasJustStarted()) {
        engine.ResetHistories();
        engine.GetLfo1().RequestTrigger(Lfo1TurnsAt(heardFrom));
        engine.GetLfo2().RequestTrigger();
    } else if (transport.HasJumped() && converters.lfo1Rate.IsSynced()) {
        // A loop or a move of the cursor takes a synced LFO 1 along; a free one runs on.
        engine.GetLfo1().RequestTrigger(Lfo1TurnsAt(heardFrom));
    }

    const double bpm = transport.GetBpm();
    engine.SetTempo(bpm, 1 / bpm);
    converters.lfo1Rate.SetTempo(static_cast<float>(bpm));
    converters.lfo2Rate.SetTempo(static_cast<float>(bpm));
}

// A synced LFO 1 starts, and lands after a jump, where it would stand had playback begun on the first beat. Its plain
// rate is the one at 120 beats per minute, two beats a second, whatever the tempo.
double ResFiltFilter::Lfo1TurnsAt(double beats) const {
    if (!converters.lfo1Rate.IsSynced())
        return 0;
    const auto plain = [&](int index) {
        return GetParam(index).GetConverter()->FromNormalised(GetParam(index).GetValue());
    };
    const double turns = beats / 2 * plain(ParamIndex::Lfo1Rate) * plain(ParamIndex::Lfo1Mult);
    return turns - std::floor(turns);
}

// A sub-block ends at the next note, at LFO 2's step edge, or when it is as long as the oversampler allows.
void ResFiltFilter::ProcessSubBlocks(juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi,
                                     bool sideChainNeeded) {
    const int numSamples = buffer.getNumSamples();
    auto event = midi.begin();
    for (int start = 0; start < numSamples;) {
        if (stepSync.GetEdge() <= start)
            engine.GetLfo2().SetStep(stepSync.TakeStep());
        for (; event != midi.end() && (!IsNote(*event) || (*event).samplePosition <= start); ++event)
            if (IsNote(*event))
                PlayNote(engine, *event);

        const int nextNote = event != midi.end() ? (*event).samplePosition : numSamples;
        const int nextCut = std::min({numSamples, nextNote, stepSync.GetEdge()});
        const int count = std::min(nextCut - start, oversampler.GetBlockSize());
        ProcessSubBlock(buffer, start, count, sideChainNeeded);
        start += count;
    }
}

void ResFiltFilter::ProcessSmoothing(int count) {
    smoothedQueue.Drain();
    smoother.Process(count, static_cast<float>(1 / oversampler.GetSampleRate()));
}

void ResFiltFilter::ProcessSubBlock(juce::AudioBuffer<float>& buffer, int start, int count, bool sideChainNeeded) {
    ProcessSmoothing(count);

    const EngineInput in = UpsampleInput(buffer, count, start, sideChainNeeded, false);
    engine.Process(in.mainLeft, in.mainRight, in.sideLeft, in.sideRight, count * oversampler.GetFactor(),
                   in.sideChainFlag);
    DownsampleOutput(buffer, count, start, false);
}

} // namespace Quarnel
