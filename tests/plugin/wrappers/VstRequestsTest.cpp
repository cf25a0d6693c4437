/*
 * Sends the VST wrapper the requests a host makes outside of audio, and checks the answers along
 * with what the probe and the host noted. Texts, parameters, pins and abilities are covered,
 * mostly with one ordinary case next to inputs that are out of range, unknown or null. The last
 * test sweeps through the opcodes to find one that cannot bear missing arguments.
 */
#include "tests/plugin/wrappers/ProbedVst.h"

#include <gmock/gmock.h>

namespace Quarnel::Test {
namespace {

using namespace testing;
using Vst::HostOpcode, Vst::Opcode;

struct VstRequests : testing::Test, ProbedVst {};

// The cases pass 0.25 as the value, so an answer of "25 %" comes from that number and "0.75" or
// "0.5" from the text. "kept" marks requests that must leave the buffer alone. Request 8 tells the
// parameters apart: the probe gives parameter 1 two steps and parameter 0 none.
TEST_F(VstRequests, VendorRequestsConvertBetweenValueAndText) {
    // clang-format off
    const struct { std::uint32_t request; int parameter; std::string text; std::intptr_t result; std::string answer; } cases[]{
        {0x73486921, 0, "kept", 1,      "kept"},
        {0x73533256, 0, "75 %", 1,      "0.75"},
        {0x73563253, 0, "",     1,      "25 %"},
        {7,          0, "",     0xBEEF, "25 %"},
        {8,          0, "kept", 0,      "kept"},
        {8,          1, "kept", 0xBEEF, "kept"},
        {27,         0, "50",   0xBEEF, "0.5"},
        {9,          0, "kept", 0,      "kept"},
    };
    // clang-format on
    for (const auto& [request, parameter, text, result, answer] : cases) {
        // Zeroed, because copy adds no terminator.
        char buffer[24]{};
        text.copy(buffer, sizeof buffer);
        EXPECT_EQ(vst.Dispatch(Opcode::VendorSpecific, request, parameter, buffer, 0.25f), result) << request;
        EXPECT_EQ(buffer, answer);
        // Without a buffer the result must be the same, with nothing written.
        EXPECT_EQ(vst.Dispatch(Opcode::VendorSpecific, request, parameter, nullptr, 0.25f), result) << request;
    }
    double range[]{5, 5};
    EXPECT_EQ(vst.Dispatch(Opcode::VendorSpecific, 0xDEADBEF0, 1, range), 0xBEEF);
    EXPECT_THAT(range, ElementsAre(0, 1));
    // The requests convert but do not set: the 0.25 passed along must not reach the processor.
    EXPECT_THAT(probe->values, ElementsAre(0, 0));
}

TEST_F(VstRequests, CanDoTellsYesFromNoFromUnknown) {
    // Takes the text by value, since Dispatch wants a pointer to characters that may be changed.
    const auto canDo = [&](std::string ability) { return vst.Dispatch(Opcode::CanDo, 0, 0, ability.data()); };
    EXPECT_EQ(canDo("bypass"), 1);
    EXPECT_EQ(canDo("receiveVstMidiEvent"), 1);
    EXPECT_EQ(canDo("sendVstMidiEvent"), -1);
    EXPECT_EQ(canDo("hasCockosExtensions"), 0xBEEF0000);
    // A mere beginning of a known ability counts as unknown, which is 0, not as a no, which is -1.
    EXPECT_EQ(canDo("bypas"), 0);
}

TEST_F(VstRequests, TextsAreWholeUpTo23BytesAndCutBetweenCharacters) {
    EXPECT_EQ(vst.GetText(Opcode::GetParameterName, 0), "Longer than eight");

    // These 23 bytes are no valid UTF-8, so the last one is read as Latin-1. In UTF-8 that letter
    // takes two bytes, 24 in total, and on the way back it is dropped whole instead of being cut
    // in half.
    std::string latin1 = "0123456789012345678901\xE9";
    vst.Dispatch(Opcode::SetProgramName, 0, 0, latin1.data());
    EXPECT_EQ(probe->programName.getLastCharacter(), U'é');
    EXPECT_EQ(vst.GetText(Opcode::GetProgramName), "0123456789012345678901");
    // The probe has one program, so index 1 is past the end and gives an empty name.
    EXPECT_EQ(vst.GetText(Opcode::GetProgramNameIndexed, 1), "");
}

TEST_F(VstRequests, ParameterValuesFromTheHostStayInRangeAndAreNotEchoed) {
    vst.SetParameterText("Switch", "50 %");
    vst.effect->setParameter(vst.effect, 0, 7);
    // 7 is limited to 1, but NAN has no nearest value and is ignored, so the 0.5 set by text
    // remains.
    vst.effect->setParameter(vst.effect, 1, NAN);
    EXPECT_THAT(probe->values, ElementsAre(1, 0.5));
    EXPECT_THAT(told, IsEmpty());
}

TEST_F(VstRequests, TheHostHearsOfGesturesOnItsOwnParametersOnly) {
    // The probe has parameters 0 and 1. Gestures on 2 must leave no trace in the list.
    for (const int index : {1, 2}) {
        probe->beginHostGesture(index);
        probe->setParameterAndTellHost(index, 0.5f);
        probe->endHostGesture(index);
    }
    probe->updateHostDisplay();
    EXPECT_THAT(told, ElementsAre(HostCall{HostOpcode::BeginEdit, 1}, HostCall{HostOpcode::Automate, 1, 0, 0.5f},
                                  HostCall{HostOpcode::EndEdit, 1}, HostCall{HostOpcode::UpdateDisplay}));
}

TEST_F(VstRequests, PinsFollowTheLayout) {
    const auto flags = [&](int channel) {
        Vst::Pin pin{};
        return vst.Dispatch(Opcode::GetInputPin, channel, 0, &pin) ? pin.flags : -1;
    };
    EXPECT_THAT((std::array{flags(-1), flags(0), flags(2), flags(4)}), ElementsAre(-1, 3, 3, -1));
    // With four inputs channel 2 is half of a stereo side chain, with three it is a mono one, so
    // its flags go from 3 to 1. A channel past the layout gets no pin.
    vst.SetChannels(3, 2);
    EXPECT_THAT((std::array{flags(1), flags(2), flags(3)}), ElementsAre(3, 1, -1));
}

TEST_F(VstRequests, EveryOpcodeSurvivesNullArgumentsAndUnknownOnesGiveZero) {
    for (int opcode = -2; opcode < 200; ++opcode) {
        // Close would end the instance that the remaining rounds still need.
        if (Opcode{opcode} == Opcode::Close)
            continue;
        // One index before the first, one that is valid for many requests and one far past the
        // end.
        for (const int index : {-1, 0, 1 << 30}) {
            const auto answer = vst.Dispatch(Opcode{opcode}, index);
            // Opcodes from 0 to 79 may answer as they like, as long as they return; negative ones
            // and those from 80 up must give 0.
            EXPECT_TRUE(answer == 0 || (opcode >= 0 && opcode < 80)) << opcode;
        }
    }
}

} // namespace
} // namespace Quarnel::Test
