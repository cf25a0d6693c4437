/*
 * Runs the AAX wrapper around a ProbeProcessor inside an AaxHost and checks both sides: what the
 * processor was given and what the host was told. Expected samples follow from the probe's rule of
 * twice the input plus the last side-chain channel. The fixture uses the stereo variant, and tests
 * that need another variant or a second instance build their own ProbedAax.
 */
#include "plugin/aax/Description.h"
#include "plugin/aax/JuceAAXWrapper.h"
#include "tests/plugin/wrappers/AaxHost.h"
#include "tests/plugin/wrappers/ProbeProcessor.h"

#include <gmock/gmock.h>

namespace Quarnel::Test {
namespace {

using namespace testing;
using Channels = AaxHost::Channels;

// Positions in the definition's list of components.
constexpr int Mono = 0, Stereo = 1;

// The probe must be declared before the host, since members are built in that order and the host's
// initialiser hands the probe to the wrapper. The wrapper then owns it, and the raw pointer is
// just a way to look inside.
struct ProbedAax {
    explicit ProbedAax(int variant = Stereo)
        : host(Aax::Describe().components[variant], JuceAAXWrapper::Create(std::unique_ptr<HostProcessor>(probe))) {}

    ProbeProcessor* const probe = new ProbeProcessor;
    AaxHost host;
};

struct AaxWrapper : testing::Test, ProbedAax {};

TEST(AaxDescription, OffersMonoAndStereoEachWithASideChain) {
    const auto& definition = Aax::Describe();
    EXPECT_THAT(definition.names, ElementsAre("Vorlane", "Vorl"));
    EXPECT_EQ(definition.category, 32);
    ASSERT_EQ(definition.components.size(), 2u);

    for (const auto& [variant, stem, index] : {std::tuple(Mono, 0x00000001u, 2u), {Stereo, 0x00010002u, 0u}}) {
        // The whole map is compared, so an extra property fails the test as well as a missing or
        // different one.
        const std::map<int, std::uint32_t> expected{{11, 0x51726E6C},
                                                    {12, 0x56726C31},
                                                    {13, 0x6A636161 + index},
                                                    {14, 0x6A796161 + index},
                                                    {51, stem},
                                                    {52, stem},
                                                    {60, 1},
                                                    {116, 1},
                                                    {304, 1}};
        EXPECT_EQ(ProbedAax(variant).host.properties, expected);
        EXPECT_EQ(definition.components[variant].fields.size(), 7u);
    }
}

TEST_F(AaxWrapper, TheSideChainFollowsTheHostsConnection) {
    EXPECT_EQ(host.Process({{1}, {2}}), (Channels{{2}, {4}}));
    // The side chain is input 3, counted from 0, so its 10 is added: 2 * 1 + 10 = 12 and 2 * 2 +
    // 10 = 14. The 99 in input 2 must not be heard. The processor then has three input channels,
    // and two again once the connection is gone.
    EXPECT_EQ(host.Process({{1}, {2}, {99}, {10}}, 3), (Channels{{12}, {14}}));
    EXPECT_EQ(probe->getInputChannelCount(), 3);
    EXPECT_EQ(host.Process({{1}, {2}}), (Channels{{2}, {4}}));
    EXPECT_EQ(probe->getInputChannelCount(), 2);
    EXPECT_EQ(ProbedAax(Mono).host.Process({{1}, {10}}, 1), (Channels{{12}}));
}

TEST_F(AaxWrapper, ABlockBringsItsSizeItsNotesAndTheTransport) {
    host.transport = {90, 3, 4, 4, true};
    // Both notes lie outside the block of 32 samples and must move to its nearest ends, 0 and 31.
    // The second block brings no notes and must not repeat these.
    const Aax::MidiPacket notes[]{{-5, 3, {0x90, 60, 100}}, {500, 3, {0x90, 61, 100}}};
    host.Process(Channels(2, std::vector<float>(32)), 0, notes);
    host.Process(Channels(2, std::vector<float>(32)));
    EXPECT_THAT(probe->notes, ElementsAre(Pair(60, 0), Pair(61, 31)));
    EXPECT_EQ(probe->getBlockSize(), 32);

    // Only a longer block than the processor is prepared for prepares it again.
    for (const int length : {2048, 1024, 2048})
        host.Process(Channels(2, std::vector<float>(length)));
    EXPECT_THAT(probe->preparations, ElementsAre(Pair(48000, 1024), Pair(48000, 2048)));
    EXPECT_EQ(probe->getBlockSize(), 2048);
    EXPECT_EQ(*probe->position->getBpm(), 90);
}

TEST_F(AaxWrapper, TheBypassParameterReachesTheAudioAndHasTextsOfItsOwn) {
    // AaxHost keeps the value that the wrapper posts and passes it in the context of the next
    // block, whose output must then equal its input.
    host.effect.SetParameterValue("MasterBypassID", 1);
    EXPECT_EQ(host.Process({{1}, {2}}), (Channels{{1}, {2}}));

    const auto text = [&](std::string_view id, double value, int room) {
        Aax::Text answer{};
        host.effect.GetParameterStringFromValue(id, value, answer, room);
        return std::string(answer.data());
    };
    EXPECT_EQ(text("MasterBypassID", 0, 8), "Off");
    EXPECT_EQ(text("MasterBypassID", 1, 8), "Bypassed");
    // The room does not count the terminator: "Bypassed" fits into 8. With 7 a short form is
    // expected instead of a cut word, while the text of an ordinary parameter, "25 %", is simply
    // cut to "25".
    EXPECT_EQ(text("MasterBypassID", 1, 7), "Byp");
    EXPECT_EQ(text("0", 0.25, 2), "25");

    for (const auto& [entry, expected] :
         {std::pair("Bypassed", 1), {"1", 1}, {"On", 0}, {"no", 0}, {"0", 0}, {"", 0}}) {
        // Starts at a value that no entry gives, so that an answer left unwritten shows.
        double value = -1;
        host.effect.GetParameterValueFromString("MasterBypassID", value, entry);
        EXPECT_EQ(value, expected) << entry;
    }
}

TEST_F(AaxWrapper, TheHostHearsOfLatencyGesturesAndRestoredValues) {
    // The host's own field starts at -1, so a 0 here means that the latency was reported during
    // construction.
    EXPECT_EQ(host.latency, 0);
    probe->setReportedLatency(52);
    EXPECT_EQ(host.latency, 52);
    EXPECT_EQ(host.effect.GetNumberOfChanges(), 1);

    probe->beginHostGesture(1);
    probe->setParameterAndTellHost(1, 0.5f);
    probe->endHostGesture(1);
    EXPECT_THAT(host.told, ElementsAre("touch 1", "1 = 0.50", "release 1"));

    EXPECT_EQ(host.effect.SetParameterValue("0", 0.25), Aax::Result::Success);
    // 2 is the first index past the probe's two parameters. An id with trailing characters or none
    // at all must not pass for parameter 0.
    for (const auto* id : {"2", "-1", "0x", ""})
        EXPECT_EQ(host.effect.SetParameterValue(id, 1), Aax::Result::UnknownParameter) << id;
    ProbedAax other;
    // The chunk carries both values into a second instance, which has to tell its own host about
    // them in the order of the parameters.
    other.host.effect.SetChunk(host.effect.GetChunk());
    EXPECT_THAT(other.host.told, ElementsAre("0 = 0.25", "1 = 0.50"));
}

TEST(AaxPreparation, RefusesStemsThatNoVariantHas) {
    const Aax::PropertyValue stems[]{{Aax::Property::InputStem, 0x00000001}, {Aax::Property::OutputStem, 0x00010002}};
    const Aax::Component monoToStereo{{}, stems, &JuceAAXWrapper::RunAlgorithm};
    // AaxHost goes on to ResetFieldData and Release although Initialise refused, so the wrapper
    // must bear both calls after a failure.
    const AaxHost host(monoToStereo, JuceAAXWrapper::Create(std::make_unique<ProbeProcessor>()));
    EXPECT_EQ(host.initialised, Aax::Result::InvalidArgument);
}

} // namespace
} // namespace Quarnel::Test
