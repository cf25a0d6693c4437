#pragma once

#include "params/arrays/Relaxed.h"
#include "tools/host/VstInstance.h"

#include <vector>

namespace Quarnel::Test {

// Treats one instance as badly as any workstation might, from an audio thread, a project thread and a GUI thread at
// once. The seed decides what each thread does, and the scheduler only how they interleave.
class HostileHost {
public:
    // What the audio thread must never do, and how often it did.
    struct Faults {
        int samplesNotFinite = 0, allocations = 0, locks = 0;
    };

    HostileHost(Hosting::VstInstance& instance, int seed);
    ~HostileHost();

    // Returns when the other threads have finished, with the instance in whatever state that leaves it.
    Faults Run();

private:
    class Dice;
    using Channels = std::vector<std::vector<float>>;

    std::optional<std::intptr_t> Answer(const Hosting::VstInstance::HostCall& call);
    void Automate(Dice& dice);

    // The audio thread.
    void Reconfigure(Dice& dice);
    void MoveTransport(Dice& dice);
    void PlayBlock(Dice& dice);
    static Channels MakeInput(Dice& dice, int numChannels, int length);

    // The other two.
    void MeddleWithProject(Dice& dice);
    void OpenAndCloseEditor(Dice& dice);
    void WaitForBlock(int block) const;

    Hosting::VstInstance& vst;
    const int seed;
    Faults faults;
    int announcedBlockSize = 0;
    std::vector<juce::MemoryBlock> savedStates;

    // Relaxed, so that the threads keep pace without an ordering that would hide a race from ThreadSanitizer.
    Relaxed<int> numBlocks = 0;
    Relaxed<bool> offline = false;
};

} // namespace Quarnel::Test
