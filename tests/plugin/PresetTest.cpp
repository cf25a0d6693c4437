/*
 * Checks how presets pass between the filter and XML text: writing, loading, refusing, restoring
 * and bringing old versions up to date. A test sets values on a Rig or loads a document made by
 * PresetText, then compares parameter texts, stored patterns or the written XML. Where a test
 * looks into the engine, it renders at least one sample first, so that a block has run since the
 * change. Patterns count from 0 in calls but from 1 in the XML.
 */
#include "plugin/presets/VersionNumber.h"
#include "tests/plugin/Rig.h"

namespace Quarnel::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string Document(Rig& rig, const QuarnelPreset& preset) {
    return rig.filter.CreatePresetXml(preset)->toString().toStdString();
}

std::vector<float> FirstSteps(const LfoRhythmic2Steps& steps, int pattern) {
    return {steps.values[pattern].begin(), steps.values[pattern].begin() + 6};
}

TEST(Preset, IsWrittenAsTextsWithUnitsAndThePatternsThatWereEdited) {
    Rig rig;
    rig.Set(P::LpFreq, "800 Hz");
    rig.filter.changeProgramName(0, "R & B");
    rig.filter.SetStepValue(2, 1, 1.0f / 3);

    const std::string text = Document(rig, rig.filter.GetCurrentPreset());
    EXPECT_THAT(text, testing::StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                          "<Quarnel Product=\"Vorlane\" Version=\"1.0.16\">\r\n"
                                          "  <Preset Name=\"R &amp; B\" Version=\"1.0.16\">\r\n"
                                          "    <Parameters>\r\n"
                                          "      <Tuple Key=\"Lp Freq\" Value=\"800.0 Hz\"/>\r\n"));
    // SetStepValue(2, 1) changed the second step of the third pattern, hence Index 3 and 0.333333
    // in second place. The other steps show the default run of 1 and 0, and all 32 are written
    // although Steps says 4. Patterns left at their defaults are not written.
    EXPECT_THAT(text, HasSubstr("      <Tuple Key=\"Routing\" Value=\"Serial\"/>\r\n"
                                "    </Parameters>\r\n"
                                "    <StepSeq>\r\n"
                                "      <Pattern Index=\"3\" Steps=\"4\">1,0.333333,1,0,1,0,1,0,1,0,1,0,1,0,1,0,"
                                "1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0</Pattern>\r\n"
                                "    </StepSeq>\r\n"));
}

// One slot holds a rate in Hz and a rate in notes, and the other slot then gets the opposite sync
// switches. If the first slot were written by the switches of the current one, 1.7 Hz would come
// out as a note and 1/8 Note as a frequency.
TEST(Preset, RatesAreWrittenByThePresetsOwnSyncSwitches) {
    Rig rig;
    rig.Set({{P::Lfo1Rate, "1.7 Hz"}, {P::Lfo2Rate, "1/8 Note"}});
    rig.filter.SwitchCompareSlot();
    rig.Set({{P::Lfo1Sync, "Yes"}, {P::Lfo2Sync, "No"}});
    const std::string other = Document(rig, rig.filter.GetOtherPreset());
    EXPECT_THAT(other, testing::ContainsRegex("Lfo1 Rate\" Value=\"1\\.(6999|7000)[0-9]* Hz"));
    EXPECT_THAT(other, HasSubstr("Lfo2 Rate\" Value=\"1/8 Note"));
}

TEST(Preset, InheritsNothingFromTheLastOne) {
    Rig rig;
    rig.Prepare();
    rig.Set(P::LpRes, "90 %");
    rig.filter.SetStepValue(0, 1, 0.5f);
    // A reference into the engine, so the comparison after the load sees what the engine holds by
    // then and not a copy from now.
    const LfoRhythmic2Steps& played = rig.filter.GetEngine().GetLfo2().GetSteps();
    rig.Render(TestNoise(2, 1));
    EXPECT_EQ(played.values[0][1], 0.5f);

    // The root name, the product and a key differ in case, Lp Res has an empty value, and one key
    // does not exist. The document must load all the same, with Lp Res at its default of 15 % and
    // not at the 90 % set before.
    ASSERT_TRUE(
        rig.Load(PresetText("lp freq=2k;Lp Res=;Unknown=1").replace("Quarnel", "QUARNEL").replace("Vorl", "vorl")));
    rig.Render(TestNoise(2, 1024));
    EXPECT_EQ(rig.Text(P::LpFreq), "2.000 kHz");
    EXPECT_EQ(rig.Text(P::LpRes), "15 %");
    EXPECT_TRUE(played == LfoRhythmic2Steps());
    EXPECT_FALSE(rig.filter.GetCurrentPreset().IsModified());
    rig.Set(P::LpRes, "16 %");
    EXPECT_TRUE(rig.filter.GetCurrentPreset().IsModified());
}

TEST(Preset, PatternsAreReadWithinTheStore) {
    Rig rig;
    // Index 1 to 32 names a pattern, and other values are ignored. 4294967298 is 2^32 + 2 and
    // would pass for 2 if it were cut to 32 bits. Index 3 asks for more steps than fit and gets
    // 32, Index 4 asks for -3 and gets 1, and Index 31 names no count and keeps 4, while 32 of its
    // 40 values are used.
    ASSERT_TRUE(rig.Load(PresetText("", "1.0.16",
                                    "<Pattern Index='0' Steps='9'/><Pattern Index='33' Steps='9'/><Pattern Steps='9'/>"
                                    "<Pattern Index='4294967298' Steps='9'/>"
                                    "<Pattern Index='3' Steps='99999999999999999999'> 0.5,,2</Pattern>"
                                    "<Pattern Index='4' Steps='-3'>nan,inf,1e39,x</Pattern>"
                                    "<Pattern Index='31'>" +
                                        juce::String::repeatedString("0.25,", 40) + "</Pattern>")));
    const ResFiltPreset& preset = rig.filter.GetCurrentPreset();
    // An empty field reads as 0, 2 is limited to 1, and steps past the end of the list keep their
    // defaults.
    EXPECT_THAT(FirstSteps(preset.GetSteps(), 2), ElementsAre(0.5, 0, 1, 0, 1, 0));
    EXPECT_THAT(FirstSteps(preset.GetSteps(), 3), ElementsAre(0, 0, 0, 0, 1, 0));
    EXPECT_EQ(preset.GetStepValue(30, 31), 0.25f);
    EXPECT_THAT((std::array{preset.GetStepCount(2), preset.GetStepCount(3), preset.GetStepCount(30)}),
                ElementsAre(32, 1, 4));
    // An index that was clamped or wrapped instead of ignored would show here as one more changed
    // pattern.
    for (int pattern = 0; pattern < 32; ++pattern)
        EXPECT_EQ(preset.IsPatternDefault(pattern), pattern != 2 && pattern != 3 && pattern != 30) << pattern;
}

TEST(Preset, ARefusedDocumentChangesNothing) {
    Rig rig;
    rig.Set(P::LpFreq, "300 Hz");
    rig.filter.SetStepValue(0, 0, 0.5f);
    const std::string before = Document(rig, rig.filter.GetCurrentPreset());

    // This document differs from the current state in a parameter and in a pattern, so a load that
    // gave up halfway would alter the text compared below.
    const juce::String good = PresetText("Lp Freq=1k", "1.0.16", "<Pattern Index='2' Steps='8'/>");
    for (const juce::String& bad :
         {juce::String(), good.dropLastCharacters(3), "<!DOCTYPE Quarnel>" + good, good.replace("Quarnel", "Other"),
          good.replace("Vorlane", "Other"), good.replace("Preset", "Other"), good.replace("Parameters", "Other")}) {
        EXPECT_FALSE(rig.Load(bad)) << bad;
        EXPECT_EQ(Document(rig, rig.filter.GetCurrentPreset()), before) << bad;
    }
}

TEST(Preset, ThePadLockHoldsAgainstALoadButNotAgainstARestore) {
    Rig rig;
    rig.Set(P::Pad, "+6 dB");
    const auto chunk = rig.Save();
    rig.Load(PresetText("Pad=-12 dB"));
    EXPECT_EQ(rig.Text(P::Pad), "+6 dB");
    EXPECT_EQ(rig.filter.GetParam(P::Pad).GetValue(), rig.filter.getParameter(P::Pad));

    rig.filter.GetSettings().lockPad = false;
    rig.Load(PresetText("Pad=-12 dB"));
    EXPECT_EQ(rig.Text(P::Pad), "-12 dB");

    // Pad stands at -12 dB by now, so +6 dB can come only from the chunk, although the lock is on
    // again.
    rig.filter.GetSettings().lockPad = true;
    rig.Restore(chunk);
    EXPECT_EQ(rig.Text(P::Pad), "+6 dB");
}

TEST(Preset, TheCompareSlotsKeepTheirOwnSoundsUntilOneIsCopied) {
    Rig rig;
    rig.Prepare();
    const auto heard = [&] {
        rig.Render(TestNoise(2, 1));
        return std::pair{rig.filter.GetParam(P::Shift).GetApplied(),
                         rig.filter.GetEngine().GetLfo2().GetSteps().values[0][0].Get()};
    };
    rig.filter.setParameter(P::Shift, 0.75f);
    rig.filter.SetStepValue(0, 0, 0.25f);
    rig.filter.SwitchCompareSlot();
    EXPECT_EQ(heard(), std::pair(0.5f, 1.0f));
    rig.filter.SwitchCompareSlot();
    EXPECT_EQ(heard(), std::pair(0.75f, 0.25f));
    // The source comes first: the current slot holds 0.75 and 0.25, and the other slot must give
    // the same after the switch. Copied the other way, it would still give 0.5 and 1.
    rig.filter.CopyPreset(rig.filter.GetCurrentPreset(), rig.filter.GetOtherPreset());
    rig.filter.SwitchCompareSlot();
    EXPECT_EQ(heard(), std::pair(0.75f, 0.25f));
}

TEST(PresetUpgrade, VersionsAreNumberedInOrder) {
    // The numbers agree with a weight of 255 for each field and of 15 for the tens within a field:
    // 0.9.25 gives 9 * 255 + 2 * 15 + 5 = 2330. The last field of 0.9.100 adds nothing, which
    // places it before 0.9.7. A version with too many fields stops at INT_MAX instead of
    // overflowing.
    const std::pair<const char*, int> cases[] = {{"", 0},
                                                 {"1.0", 255},
                                                 {"0.9.7", 2302},
                                                 {"0.9.25", 2330},
                                                 {"0.9.100", 2295},
                                                 {"1.0.16", 65046},
                                                 {"9.9.9.9.9.9.9.9.9.9.9.9", INT_MAX}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(VersionToNumber(text), number) << text;
}

// Each old preset must come out just as a preset of today with the values on the right.
TEST(PresetUpgrade, EveryRuleCarriesItsValueOver) {
    // The same old keys are loaded under rising versions to find where each rule ends: Lfo Width
    // and Lfo Shape count at 0.9.7 but not at 0.9.8, Spacing and Offset at 0.9.8 but not at
    // 0.9.10, and Drive at 0.9.10 but not at 0.9.26.
    const juce::String early = "Lfo Spacing=90;Spacing=3;Offset=-5;Lfo Width=10;Lfo Shape=20;Drive=6";
    // The three amounts differ, so a depth that lands on the wrong source is noticed.
    const juce::String mod1 = ";Mod1 Lfo=1;Mod1 Env1=2;Mod1 Fm=3", mod2 = ";Mod2 Lfo=1;Mod2 Env2=2;Mod2 Fm=3",
                       mod3 = ";Mod3 Lfo=1;Mod3 Env1=2;Mod3 Fm=3";
    // clang-format off
    const std::array<juce::String, 3> cases[] = {
        {"",       early, "Lfo1 Spread=90;Spread=3;Shift=-5;Lfo2 Asym=10;Lfo2 Curve=20;Lp Drive=6;Hp Drive=6"},
        {"0.9.7",  early, "Lfo1 Spread=90;Spread=3;Shift=-5;Lfo2 Asym=10;Lfo2 Curve=20;Lp Drive=6;Hp Drive=6"},
        {"0.9.8",  early, "Lfo1 Spread=90;Spread=3;Shift=-5;Lp Drive=6;Hp Drive=6"},
        {"0.9.10", early, "Lp Drive=6;Hp Drive=6"},
        {"0.9.26", early, ""},
        {"0.9.7",  "Lfo Width=10;Lfo Asym=30;Lfo Shape=20;Lfo Curve=25", "Lfo2 Asym=30;Lfo2 Curve=-25"},
        {"0.9.25", "Lp Circuit=----;Hp Circuit=----;Hp Active=Yes", "Lp Active=No;Lp Circuit=MS2 MD;Hp Circuit=MS2 MD"},
        {"0.9.25", "Lp Circuit=sallen key;Hp Circuit=Sallen Key MS2", "Lp Circuit=MS2 MD;Hp Circuit=MS2 HD"},
        {"0.9.25", "Lp Circuit=State Var;Hp Circuit=State Var OSR", "Lp Circuit=OSR MD;Hp Circuit=OSR HD"},
        {"0.9.25", "Lp Circuit=Cascade;Hp Circuit=Cascade SH", "Lp Circuit=SHR HD;Hp Circuit=SHR HD"},
        {"0.9.25", "Lp Circuit=JPR HD;Env1 Source=In SC", "Lp Circuit=JPR HD;Env1 Source=In SC"},
        {"0.9.25", "Safe Res=Yes;Step Freq=On", "Lp Safe Res=Yes;Hp Safe Res=Yes;Glide Mode=Off"},
        {"0.9.25", "Glide Mode=1 Pole;Step Freq=Off", "Glide Mode=2 Pole"},
        {"0.9.25", "Mod1 Dest=hpfreq" + mod1, "Lfo2]HpFreq=1;Env1]HpFreq=2;Fm]HpFreq=3"},
        {"0.9.25", "Mod1 Dest=Spread;Lfo1 Mult=8" + mod1, "Lfo2]Shift=1;Lfo2 Spread=180;Lfo1]Shift=2;Lfo1 Active=Yes;"
                                                          "Lfo1 Rate=0 Hz;Lfo1 Mult=1;Lfo1 Spread=180;Lfo1 Level=Env 1"},
        {"0.9.25", "Mod1 Dest=Spread;Mod1 Fm=3", ""},
        {"0.9.25", "Mod1 Dest=Shift;Mod2 Dest=Off;Mod3 Dest=OFF" + mod1 + mod2 + mod3, ""},
        {"0.9.25", mod1 + mod2 + mod3, ""},
        {"0.9.25", "Mod2 Dest=Pre" + mod2, "Lfo2]Pre=1;Env2]Pre=2;Fm]Pre=3"},
        {"0.9.25", "Mod2 Dest=HpFreq" + mod2, "Lfo2]Post=1;Env2]Post=2;Fm]Post=3"},
        {"0.9.25", "Mod3 Dest=LpFreq" + mod3, "Lfo2]LpFreq=1;Env1]LpFreq=2;Fm]LpFreq=3"},
        {"0.9.25", "Mod3 Dest=Shift" + mod3, "Lfo2]Shift=1;Env1]Shift=2;Fm]Shift=3"},
        {"0.9.25", "Mod3 Dest=Post" + mod3, "Lfo2]Post=1;Env1]Post=2;Fm]Post=3"},
        {"0.9.25", "Lfo Active=Yes;Lfo Rate=3 Hz;Lfo Mult=4;Lfo Swing=5;Lfo Rand=6;Lfo Phase=7;Lfo Spread=8",
                   "Lfo2 Active=Yes;Lfo2 Rate=3 Hz;Lfo2 Mult=4;Lfo2 Swing=5;Lfo2 Rand=6;Lfo2 Phase=7;Lfo2 Spread=8"},
        {"0.9.25", "Lfo Sync=No;Lfo Source=Midi;Lfo Level=Env1;Lfo KeyTrack=Yes",
                   "Lfo2 Sync=No;Lfo2 Source=Midi;Lfo2 Level=Env 1;Lfo2 KeyTrack=Yes"},
        {"0.9.25", "Lfo Uni=Yes;Lfo2 Level=Env 2;Lfo Level=Lfo;Fm Level=Lfo", "Lfo2 Uni=Yes;Fm Level=Lfo 2"},
        {"0.9.25", "Env1 Source=Audio SC;Env2 Source=Audio SC;Fm Source=Audio SC",
                   "Env1 Source=In SC;Env2 Source=In SC;Fm Source=In SC"},
    };
    // clang-format on
    Rig upgraded, expected;
    // Both rigs are reused from row to row, which works because a load starts from the defaults.
    // All host parameters are compared, so an empty right side means that the old keys must leave
    // no mark on them.
    for (const auto& [version, old, today] : cases) {
        ASSERT_TRUE(upgraded.Load(PresetText(old, version)) && expected.Load(PresetText(today)));
        for (int index = 0; index < P::HostCount; ++index)
            EXPECT_EQ(upgraded.Text(index), expected.Text(index))
                << expected.filter.getParameterName(index) << " from " << version << " " << old;
    }
}

} // namespace
} // namespace Quarnel::Test
