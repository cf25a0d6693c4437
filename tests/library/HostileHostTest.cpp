// Other seeds: library_tests --gtest_filter='HostileHost*' --gtest_shuffle --gtest_repeat=100. A failure names its
// seed, which --gtest_shuffle --gtest_random_seed=N repeats.

#include "tests/library/HostileHost.h"

#include "tests/support/PrivateDisplay.h"
#include "tools/host/EditorView.h"
#include "tools/host/State.h"

#include <gmock/gmock.h>

#include <future>
#include <latch>

namespace Quarnel::Test {
namespace {

using Hosting::VstInstance;
using Vst::Opcode;

constexpr int BlockSize = 256;

// The async policy forces a real thread. The future's destructor waits for the work, so what the
// work captures by reference must outlive the future.
template <class Work>
auto OnAnotherThread(Work work) {
    return std::async(std::launch::async, std::move(work));
}

// The wait of up to 5 ms also paces the loops that call this, which would otherwise spin.
bool IsBusy(const std::future<void>& thread) {
    return thread.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready;
}

// Filters the same noise in stereo, with a note in every block, and gives the left channel.
std::vector<float> Render(VstInstance& vst, int numBlocks) {
    std::vector<float> left;
    // The generator starts afresh on each call, so two calls for one block get the same noise and
    // the same note, while two blocks within a call differ.
    juce::Random random(1);
    juce::AudioBuffer<float> block(2, BlockSize);
    for (int count = 0; count < numBlocks; ++count) {
        for (int channel = 0; channel < 2; ++channel)
            std::generate_n(block.getWritePointer(channel), BlockSize, [&] { return random.nextFloat() - 0.5f; });
        vst.SendMidi(juce::MidiBuffer(juce::MidiMessage::noteOn(1, 40 + count % 40, 1.0f)));
        vst.Process(block);
        left.insert(left.end(), block.getReadPointer(0), block.getReadPointer(0) + BlockSize);
    }
    return left;
}

// Each instance has a noise floor of its own.
auto SoundsLike(const std::vector<float>& sound) {
    return testing::Pointwise(testing::FloatNear(1e-4f), sound);
}

// Overwrites what an earlier run may have left behind: the transport, the bypass and the channel
// layout. Resume comes last, so that it takes effect with these in place.
void StartPlaying(VstInstance& vst) {
    vst.time = {};
    vst.time.tempo = 120;
    vst.time.flags = Vst::TimeInfo::Playing | Vst::TimeInfo::TempoValid | Vst::TimeInfo::PpqPositionValid;
    vst.Dispatch(Opcode::SetBypass, 0, 0);
    vst.SetChannels(2, 2);
    vst.Resume(48000, BlockSize);
}

std::unique_ptr<VstInstance> MakeBusyInstance(Hosting::Library& library) {
    auto vst = std::make_unique<VstInstance>(library);
    Hosting::LoadPreset(*vst, juce::File(VORLANE_SOURCE_DIR "/tests/library/Busy.vlp"));
    Hosting::SetSetting(*vst, "OversamplingRealtime", "x2");
    StartPlaying(*vst);
    return vst;
}

struct HostileHostThreads : testing::Test {
    HostileHostThreads() { UsePrivateDisplay(); }

    // Doubling the seed keeps the two variants apart across seeds: seed 3 gives 6 and 7, seed 4
    // gives 8 and 9.
    void Torment(VstInstance& vst, int variant) const {
        const auto faults = HostileHost(vst, 2 * seed + variant).Run();
        EXPECT_EQ(faults.samplesNotFinite, 0) << "seed " << seed;
        EXPECT_EQ(faults.allocations, 0) << "seed " << seed;
        EXPECT_EQ(faults.locks, 0) << "seed " << seed;
    }

    // Without shuffling the seed is 0, so a plain run makes the same choices each time.
    const int seed = GTEST_FLAG_GET(shuffle) ? testing::UnitTest::GetInstance()->random_seed() : 0;
    Hosting::Library library{VORLANE_LIBRARY};
};

TEST_F(HostileHostThreads, AnInstanceSurvivesAndThenSoundsLikeANewOne) {
    // The smoothed parameters and the coupling networks take a while to forget.
    const auto lastBlock = [](VstInstance& vst) {
        StartPlaying(vst);
        // 400 blocks of 256 samples are about 2.1 seconds at 48000 Hz, of which the last block
        // alone is compared.
        const auto sound = Render(vst, 400);
        return std::vector(sound.end() - BlockSize, sound.end());
    };
    VstInstance fresh(library), tormented(library);
    const auto state = fresh.GetChunk();
    // The fresh instance loads its own state too, so that both have gone through a load before
    // they are compared.
    fresh.SetChunk(state);
    Torment(tormented, 0);

    tormented.SetChunk(state);
    EXPECT_THAT(lastBlock(tormented), SoundsLike(lastBlock(fresh))) << "seed " << seed;
    EXPECT_EQ(tormented.GetChunk().toBase64Encoding(), fresh.GetChunk().toBase64Encoding()) << "seed " << seed;
}

TEST_F(HostileHostThreads, NeitherANeighbourNorBeingSavedAndShownChangesABitOfTheSound) {
    // Made before the neighbour, so that it is the library's first instance, as the one it is
    // compared with is in its own library.
    const auto quiet = MakeBusyInstance(library);
    std::vector<std::vector<float>> sounds;
    {
        Hosting::EditorView editor(*quiet);
        auto neighbour = OnAnotherThread([&] { Torment(*MakeBusyInstance(library), 1); });
        auto audio = OnAnotherThread([&] {
            do
                sounds.push_back(Render(*quiet, 1));
            while (IsBusy(neighbour));
        });
        // Saves the state from this thread over and over while the other renders, until the
        // neighbour has finished.
        while (IsBusy(audio))
            quiet->GetChunk();
        neighbour.get();
    }

    // The first instance of a library always has the same noise floor.
    const auto copy = juce::File(std::getenv("HOME")).getChildFile("Copy.so");
    ASSERT_TRUE(juce::File(VORLANE_LIBRARY).copyFileTo(copy));
    Hosting::Library untouched(copy.getFullPathName());
    const auto alone = MakeBusyInstance(untouched);
    // Two silent renders would be equal as well, so the sound has to be audible for the comparison
    // to mean anything.
    EXPECT_GT(std::ranges::max(sounds.front()), 1e-3f);
    // Renders block by block as above, since a single call for many blocks would feed different
    // noise. The comparison is exact, without the tolerance of SoundsLike.
    for (std::size_t block = 0; block < sounds.size(); ++block)
        ASSERT_TRUE(sounds[block] == Render(*alone, 1)) << "seed " << seed << ", block " << block;
}

// The first instances find no settings and no presets yet, and each last editor takes JUCE's GUI down with it.
TEST_F(HostileHostThreads, InstancesAreMadeShownAndDeletedOnAnyThreads) {
    constexpr int NumThreads = 3, NumRounds = 3;
    // Holds the threads until the last has arrived, so that their first instances are made at the
    // same time.
    std::latch start(NumThreads);
    const auto comeAndGo = [&](int thread) {
        std::vector<std::vector<float>> sounds;
        start.arrive_and_wait();
        for (int round = 0; round < NumRounds; ++round) {
            auto vst = OnAnotherThread([&] { return MakeBusyInstance(library); }).get();
            // Thread 0 shows its editor in round 0, thread 1 in round 1 and thread 2 in round 2.
            if (round == thread)
                Hosting::EditorView(*vst).RunFor(0);
            sounds.push_back(Render(*vst, 4));
            // Waiting here keeps the captured pointer alive until the deletion is done, and the
            // next round starts without the old instance.
            OnAnotherThread([&] { vst.reset(); }).get();
        }
        return sounds;
    };

    std::vector<std::future<std::vector<std::vector<float>>>> threads;
    for (int thread = 0; thread < NumThreads; ++thread)
        threads.push_back(OnAnotherThread([&, thread] { return comeAndGo(thread); }));
    for (auto& thread : threads)
        for (const auto& sound : thread.get())
            EXPECT_THAT(sound, SoundsLike(Render(*MakeBusyInstance(library), 4)));
}

} // namespace
} // namespace Quarnel::Test
