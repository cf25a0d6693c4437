/*
 * Plays random blocks through one plug-in instance on the calling thread while two more threads
 * change its state and open its editor. The three share the instance, the offline flag and a block
 * counter, and each draws from a generator of its own, so the seed fixes their choices. The audio
 * loop advances the counter, the other two wait for it to reach set values, and the loop ends once
 * both have finished. Around the processing of a block it counts allocations, locks and output
 * samples that are not finite.
 */
#include "tests/library/HostileHost.h"

#include "tests/library/Locks.h"
#include "tests/support/Allocations.h"
#include "tools/host/EditorView.h"
#include "tools/host/State.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <random>
#include <span>

namespace Quarnel::Test {
namespace {

using Vst::Opcode;

// The last project action, number 199, waits for block 796, so a run plays at least that many
// blocks unless an action throws.
constexpr int NumProjectActions = 200, BlocksPerProjectAction = 4;
constexpr int NumEditorOpenings = 2;
constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN(), Infinity = std::numeric_limits<float>::infinity();

constexpr std::initializer_list<float> SampleRates{8000,  11025, 22050,  32000,  44100, 48000,
                                                   88200, 96000, 176400, 192000, 384000};

std::vector<float*> Pointers(std::vector<std::vector<float>>& channels) {
    std::vector<float*> pointers;
    for (auto& channel : channels)
        pointers.push_back(channel.data());
    return pointers;
}

} // namespace

// The random choices of one thread.
class HostileHost::Dice {
public:
    // Three numbers per seed keep the streams apart: seed 0 gives 0, 1 and 2, seed 1 gives 3, 4
    // and 5.
    Dice(int seed, int thread) : engine(static_cast<unsigned>(3 * seed + thread)) {}

    // The bound must be above zero, as a remainder by zero is undefined; the result runs from 0 to
    // end - 1.
    int Below(int end) { return static_cast<int>(engine() % static_cast<unsigned>(end)); }
    bool OneIn(int chances) { return Below(chances) == 0; }
    // A float holds 24-bit integers exactly, so the quotient is not rounded and stays below 1.
    float Fraction() { return static_cast<float>(Below(1 << 24)) / (1 << 24); }

    // A value listed twice is drawn twice as often: {1, 1, 2, 2, 3} gives 3 in one draw out of
    // five. The list must not be empty.
    template <class T>
    T Pick(std::initializer_list<T> choices) {
        return choices.begin()[Below(static_cast<int>(choices.size()))];
    }

private:
    std::mt19937 engine;
};

HostileHost::HostileHost(Hosting::VstInstance& instance, int seed)
    : vst(instance), seed(seed), savedStates{instance.GetChunk()} {
    // The handler holds this object's address, so the destructor has to take it out: the instance
    // lives on and may call again.
    vst.onHostCall = [this](const auto& call) { return Answer(call); };
}

HostileHost::~HostileHost() {
    vst.onHostCall = nullptr;
}

HostileHost::Faults HostileHost::Run() {
    Dice audioDice(seed, 0), projectDice(seed, 1), guiDice(seed, 2);
    // Comes before the threads start, so that they meet an instance with a layout, a rate and a
    // block size.
    Reconfigure(audioDice);
    auto project = std::async(std::launch::async, [&] { MeddleWithProject(projectDice); });
    auto gui = std::async(std::launch::async, [&] { OpenAndCloseEditor(guiDice); });

    const auto isBusy = [](auto& thread) {
        return thread.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    };
    // The other threads sleep until the counter reaches their block, so leaving while one is busy
    // would make get() wait for ever. Only this thread writes the counter, so loading and storing
    // it separately loses no step.
    for (; isBusy(project) || isBusy(gui); numBlocks = numBlocks + 1) {
        if (audioDice.OneIn(25))
            Reconfigure(audioDice);
        MoveTransport(audioDice);
        PlayBlock(audioDice);
    }
    project.get();
    gui.get();
    return faults;
}

// Hosts call back in before they answer.
std::optional<std::intptr_t> HostileHost::Answer(const Hosting::VstInstance::HostCall& call) {
    Vst::Rect* rect = nullptr;
    switch (call.opcode) {
        using enum Vst::HostOpcode;
        case GetProcessLevel: return offline ? Vst::OfflineProcessLevel : Vst::RealtimeProcessLevel;
        // Sets the parameter from within the plug-in's own call, so that the plug-in is entered
        // again on the same thread.
        case Automate: vst.effect->setParameter(vst.effect, call.index, call.number); return 0;
        case UpdateDisplay: vst.GetText(Opcode::GetProgramName); return 0;
        case SizeWindow: vst.Dispatch(Opcode::GetEditorRect, 0, 0, &rect); return call.index % 2;
        default: return {};
    }
}

// The indices reach beyond the parameters at both ends.
void HostileHost::Automate(Dice& dice) {
    // With 121 parameters this gives -2 to 128, of which 0 to 120 exist.
    const int index = dice.Below(vst.effect->numParameters + 10) - 2;
    const float value =
        dice.OneIn(3) ? dice.Pick({0.0f, 0.0f, 1.0f, 1.0f, 1.0f, -1.0f, 2.0f, Infinity, NotANumber}) : dice.Fraction();
    vst.effect->setParameter(vst.effect, index, value);
    vst.effect->getParameter(vst.effect, index);
}

// Some of the layouts are refused.
void HostileHost::Reconfigure(Dice& dice) {
    const int inputs = dice.Below(6), outputs = dice.Pick({1, 1, 2, 2, 3});
    vst.SetChannels(inputs, outputs);
    // Changed before Resume, so that a question about the process level during it gets the new
    // answer.
    offline = dice.OneIn(3);
    announcedBlockSize = dice.Pick({1, 17, 64, 128, 441});
    vst.Resume(dice.Pick(SampleRates), announcedBlockSize);
}

void HostileHost::MoveTransport(Dice& dice) {
    using Time = Vst::TimeInfo;
    if (dice.OneIn(12))
        vst.time.flags ^= dice.Pick({Time::Playing, Time::Playing, Time::TempoValid, Time::PpqPositionValid});
    if (dice.OneIn(8))
        vst.time.tempo = dice.OneIn(4) ? dice.Pick({0.0f, -120.0f, 1e9f, NotANumber}) : 20 + 980 * dice.Fraction();
    // A NaN position stays NaN whatever PlayBlock adds to it, so the next call draws another,
    // which may be NaN again.
    if (dice.OneIn(15) || !std::isfinite(vst.time.ppqPosition))
        vst.time.ppqPosition = dice.Pick({0.0f, -3.9f, 15.99f, 1e15f, NotANumber});
}

// Noise, or a constant, from silence through denormals to far above full scale.
HostileHost::Channels HostileHost::MakeInput(Dice& dice, int numChannels, int length) {
    Channels channels(numChannels, std::vector<float>(length));
    for (auto& channel : channels) {
        const float level = dice.Pick({0.0f, 1e-39f, 0.1f, 1.0f, 1.0f, 100.0f});
        const bool constant = dice.OneIn(4);
        std::ranges::generate(channel, [&] { return constant ? level : level * (2 * dice.Fraction() - 1); });
    }
    return channels;
}

// Each channel is a heap block of its own, for AddressSanitizer to guard. An output that is not written stays NaN.
void HostileHost::PlayBlock(Dice& dice) {
    Vst::Effect* const effect = vst.effect;
    // Lengths reach 99 samples beyond the announced size, and now and then 4500, over ten times
    // the largest size announced.
    const int length =
        dice.OneIn(200) ? 4500 : dice.Pick({0, 1, announcedBlockSize, dice.Below(announcedBlockSize + 100)});
    Channels input = MakeInput(dice, effect->numInputs, length);
    Channels output(effect->numOutputs, std::vector(length, NotANumber));
    // Half of the blocks are processed in place. The two pointer lists stay separate even then, so
    // a null put into one leaves the other alone.
    auto in = Pointers(input), out = dice.OneIn(2) ? in : Pointers(output);
    for (auto* channels : {&in, &out})
        if (!channels->empty() && dice.OneIn(10))
            (*channels)[dice.Below(static_cast<int>(channels->size()))] = nullptr;

    juce::MidiBuffer midi;
    for (int count = dice.Pick({0, 0, 0, 1, 2, 40}); count > 0; --count) {
        const int bytes[]{dice.Pick({0x90, 0x9F, 0x80, 0xB0, 0xE0}), dice.Below(128), dice.Below(128)};
        // Positions run from -2 to length + 1, so some events lie just outside the block.
        midi.addEvent(juce::MidiMessage(bytes[0], bytes[1], bytes[2]), dice.Below(length + 4) - 2);
    }

    // The MIDI buffer and this function object are built before the counting starts, since
    // building them may allocate and would pass for a fault.
    const std::function<void()> play = [&] {
        for (int count = dice.Pick({0, 1, 4, 4, 100}); count > 0; --count)
            Automate(dice);
        vst.SendMidi(midi);
        effect->processReplacing(effect, in.data(), out.data(), length);
    };
    faults.allocations += CountAllocations([&] { faults.locks += CountLocks(play); });

    // In place, the list holds the inputs, so there must be at least as many inputs as outputs for
    // first() to be valid.
    for (const float* const channel : std::span(out).first(effect->numOutputs))
        if (channel != nullptr)
            faults.samplesNotFinite +=
                std::count_if(channel, channel + length, [](float x) { return !std::isfinite(x); });
    // At 48000 Hz and 120 bpm, 128 samples move the position by 128 / 48000 * 120 / 60 = 0.0053
    // beats.
    vst.time.ppqPosition += length / vst.time.sampleRate * vst.time.tempo / 60;
}

void HostileHost::MeddleWithProject(Dice& dice) {
    // Returns a copy, which a later push_back cannot invalidate. The state saved by the
    // constructor ensures that there is one to choose.
    const auto savedState = [&] { return savedStates[dice.Below(static_cast<int>(savedStates.size()))]; };
    const auto set = [&](const char* key, std::initializer_list<const char*> values) {
        Hosting::SetSetting(vst, key, dice.Pick(values));
    };
    const auto restoreCutShort = [&] {
        const auto state = savedState();
        vst.SetChunk({state.getData(), state.getSize() / 2});
    };
    const auto retype = [&] {
        const int index = dice.Below(vst.effect->numParameters);
        vst.Dispatch(Opcode::SetParameterText, index, 0, vst.GetText(Opcode::GetParameterText, index).data());
    };
    const std::initializer_list<std::function<void()>> actions{
        [&] { savedStates.push_back(vst.GetChunk()); },
        [&] { vst.SetChunk(savedState()); },
        restoreCutShort,
        retype,
        [&] {
            set("OversamplingRealtime", {"x1", "x1", "x2", "x2", "x4", "x8", "x16"});
        },
        [&] {
            set("OversamplingRender", {"x1", "x2", "x4", "x8", "x16", "x32", "x64"});
        },
        [&] {
            set("AbIndex", {"0", "1"});
        },
        [&] {
            set("GuiScale", {"0.5", "0.77", "1"});
        },
        [&] { vst.Dispatch(Opcode::SetBypass, 0, dice.OneIn(4)); },
        [&] { vst.Dispatch(Opcode::SetProgramName, 0, 0, std::to_string(dice.Below(100)).data()); },
        [&] { vst.Dispatch(Opcode::SetSampleRate, 0, 0, nullptr, dice.Pick(SampleRates)); },
    };
    for (int action = 0; action < NumProjectActions; ++action) {
        WaitForBlock(action * BlocksPerProjectAction);
        dice.Pick(actions)();
        Automate(dice);
    }
}

// The editor is closed before its first paint, or after a few of its refreshes.
void HostileHost::OpenAndCloseEditor(Dice& dice) {
    for (int opening = 0; opening < NumEditorOpenings; ++opening) {
        // The second opening waits for block 400, half way through the 800 that the project's
        // actions span.
        WaitForBlock(opening * NumProjectActions * BlocksPerProjectAction / NumEditorOpenings);
        Hosting::EditorView(vst).RunFor(dice.Pick({0, 120, 250}));
    }
}

void HostileHost::WaitForBlock(int block) const {
    while (numBlocks < block)
        juce::Thread::sleep(1);
}

} // namespace Quarnel::Test
