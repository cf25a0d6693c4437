#include "tests/plugin/wrappers/AaxHost.h"
#include "tests/support/Spectrum.h"
#include "tools/host/State.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

// What a switch adds to a low tone through a low-pass: whatever of the output lies above 4 kHz. Before the switch it
// is the noise floor, near -130 dBFS.
namespace Quarnel::Test {
namespace {

using Vst::Opcode;

constexpr double ToneHz = 110, ToneGain = 0.25118864315; // -12 dBFS
constexpr double ClickHz = 4000;
constexpr double SettleSeconds = 0.1, BeforeSeconds = 0.02, AfterSeconds = 0.04;
constexpr int BlockSize = 512;

// An eighth-order Butterworth high-pass: four biquads by the bilinear transform, with the Q of each pole pair.
class ClickFilter {
public:
    explicit ClickFilter(double rate) {
        const double w = 2 * std::numbers::pi * ClickHz / rate, cosine = std::cos(w), sine = std::sin(w);
        for (int k = 0; k < 4; ++k) {
            const double q = 1 / (2 * std::cos((2 * k + 1) * std::numbers::pi / 16));
            const double alpha = sine / (2 * q), a0 = 1 + alpha;
            sections[k] = {(1 + cosine) / 2 / a0, -(1 + cosine) / a0, (1 + cosine) / 2 / a0, -2 * cosine / a0,
                           (1 - alpha) / a0};
        }
    }

    double Pass(double x) {
        for (Biquad& s : sections) {
            const double y = s.b0 * x + s.z1;
            s.z1 = s.b1 * x - s.a1 * y + s.z2;
            s.z2 = s.b2 * x - s.a2 * y;
            x = y;
        }
        return x;
    }

private:
    struct Biquad {
        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    };
    Biquad sections[4];
};

// One instance in a host, stereo in and out.
class Player {
public:
    virtual ~Player() = default;
    virtual void Set(const std::string& name, const std::string& text) = 0;
    virtual void Bypass(bool on) = 0;
    virtual void Play(juce::AudioBuffer<float>& block) = 0;
};

// The fixed part of the test: a 2 kHz low-pass that passes the tone, at the factor and the rate.
void SetUp(Hosting::VstInstance& vst, double rate, const std::string& factor) {
    vst.SetChannels(2, 2);
    vst.SetParameterText("Lp Freq", "2 kHz");
    Hosting::SetSetting(vst, "OversamplingRealtime", factor);
    vst.Resume(rate, BlockSize);
}

class VstPlayer final : public Player {
public:
    VstPlayer(Hosting::Library& library, double rate, const std::string& factor) : vst(library) {
        SetUp(vst, rate, factor);
    }
    void Set(const std::string& name, const std::string& text) override { vst.SetParameterText(name, text); }
    void Bypass(bool on) override { vst.Dispatch(Opcode::SetBypass, 0, on ? 1 : 0); }
    void Play(juce::AudioBuffer<float>& block) override { vst.Process(block); }

private:
    Hosting::VstInstance vst;
};

// The state comes from a VST instance of the same library, so that both are set up alike.
class AaxPlayer final : public Player {
public:
    AaxPlayer(Hosting::Library& library, double rate, const std::string& factor) {
        const Aax::Component* stereo = nullptr;
        Aax::ClassFactory create = nullptr;
        const Aax::Definition* definition = nullptr;
        library.Find<decltype(&ACFRegisterPlugin)>("ACFRegisterPlugin")(nullptr, &definition);
        library.Find<decltype(&ACFRegisterComponent)>("ACFRegisterComponent")(nullptr, 1, &stereo);
        library.Find<decltype(&ACFGetClassFactory)>("ACFGetClassFactory")(nullptr, definition->identifier.data(),
                                                                          &create);
        Hosting::VstInstance vst(library);
        SetUp(vst, rate, factor);
        const juce::MemoryBlock chunk = vst.GetChunk();
        host = std::make_unique<AaxHost>(*stereo, create(), rate);
        host->effect.SetChunk({static_cast<const std::byte*>(chunk.getData()), chunk.getSize()});
    }
    void Set(const std::string&, const std::string&) override { FAIL() << "only the bypass is switched in AAX"; }
    void Bypass(bool on) override { host->effect.SetParameterValue("MasterBypassID", on ? 1 : 0); }
    void Play(juce::AudioBuffer<float>& block) override {
        const int n = block.getNumSamples();
        const AaxHost::Channels in{{block.getReadPointer(0), block.getReadPointer(0) + n},
                                   {block.getReadPointer(1), block.getReadPointer(1) + n}};
        const AaxHost::Channels out = host->Process(in);
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom(channel, 0, out[channel].data(), n);
    }

private:
    std::unique_ptr<AaxHost> host;
};

struct Switch {
    std::string name;
    bool aax;
    std::function<void(Player&)> before, flip;
    bool arrives = true; // within the time that the test listens; a cutoff glides for longer
};

auto Texts(std::vector<std::pair<std::string, std::string>> texts) {
    return [texts](Player& player) {
        for (const auto& [name, text] : texts)
            player.Set(name, text);
    };
}

auto Bypassing(bool on) {
    return [on](Player& player) { player.Bypass(on); };
}

const auto Nothing = [](Player&) {};
const auto HighPassOnAt20Hz = Texts({{"Hp Active", "Yes"}, {"Hp Freq", "20 Hz"}});

// Every switch that may be moved while audio plays, each from a state that has settled.
const std::vector<Switch>& Switches() {
    static const std::vector<Switch> switches{
        {"low-pass circuit", false, Nothing, Texts({{"Lp Circuit", "MS2 HD"}})},
        {"low-pass circuit to MD", false, Nothing, Texts({{"Lp Circuit", "OSR MD"}})},
        {"high-pass circuit", false, HighPassOnAt20Hz, Texts({{"Hp Circuit", "PRD HD"}})},
        {"4 pole on", false, Nothing, Texts({{"Lp 4 Pole", "Yes"}})},
        {"4 pole off", false, Texts({{"Lp 4 Pole", "Yes"}}), Texts({{"Lp 4 Pole", "No"}})},
        {"high-pass 4 pole on", false, HighPassOnAt20Hz, Texts({{"Hp 4 Pole", "Yes"}})},
        {"routing to parallel", false, HighPassOnAt20Hz, Texts({{"Routing", "Parallel"}})},
        {"routing to serial", false, Texts({{"Hp Active", "Yes"}, {"Hp Freq", "20 Hz"}, {"Routing", "Parallel"}}),
         Texts({{"Routing", "Serial"}})},
        {"pad up", false, Nothing, Texts({{"Pad", "+12 dB"}})},
        {"pad down", false, Texts({{"Pad", "+12 dB"}}), Texts({{"Pad", "-12 dB"}})},
        {"power on", false, Texts({{"Power", "No"}}), Texts({{"Power", "Yes"}})},
        {"power off", false, Nothing, Texts({{"Power", "No"}})},
        {"VST bypass off", false, Bypassing(true), Bypassing(false)},
        {"VST bypass on", false, Nothing, Bypassing(true)},
        {"AAX bypass off", true, Bypassing(true), Bypassing(false)},
        {"AAX bypass on", true, Nothing, Bypassing(true)},
        {"high-pass on", false, Texts({{"Hp Freq", "20 Hz"}}), Texts({{"Hp Active", "Yes"}})},
        {"cutoff", false, Nothing, Texts({{"Lp Freq", "1 kHz"}}), false},
    };
    return switches;
}

struct Playing {
    double before = 0, after = 0; // the peaks above 4 kHz on either side of the switch
    std::vector<float> end;       // the output's last block
};

// Plays the tone, and flips the switch at the start of a block.
Playing Play(Player& player, const Switch& change, double rate, bool flipFirst) {
    const auto blocks = [rate](double seconds) { return static_cast<int>(std::ceil(seconds * rate / BlockSize)); };
    const int settle = blocks(SettleSeconds), before = blocks(BeforeSeconds), after = blocks(AfterSeconds);
    const int flip = flipFirst ? 0 : settle + before, total = settle + before + after;
    const std::vector<float> tone = Sine(ToneHz / rate, ToneGain, total * BlockSize);

    change.before(player);
    ClickFilter filter(rate);
    Playing run;
    juce::AudioBuffer<float> block(2, BlockSize);
    for (int b = 0; b < total; ++b) {
        if (b == flip)
            change.flip(player);
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom(channel, 0, tone.data() + b * BlockSize, BlockSize);
        player.Play(block);
        double& peak = b < settle + before ? run.before : run.after;
        for (int i = 0; i < BlockSize; ++i) {
            const double y = std::abs(filter.Pass(block.getSample(0, i)));
            if (b >= settle)
                peak = std::max(peak, y);
        }
    }
    run.end.assign(block.getReadPointer(0), block.getReadPointer(0) + BlockSize);
    return run;
}

// Leaves out what the DC blockers are still learning, which takes a second or so.
double LargestDifference(const std::vector<float>& a, const std::vector<float>& b) {
    double offset = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        offset += (a[i] - b[i]) / static_cast<double>(a.size());
    double largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i] - offset));
    return largest;
}

// Each switch also has to arrive: in the end the output lies nearer to that of an instance that was switched from the
// start than to that of one never switched, wherever the two differ enough on this tone to tell.
TEST(Switches, AddNothingAudibleAbove4kHzAtAnyFactorOrRate) {
    constexpr double Discernible = 1e-3;
    Hosting::Library library{VORLANE_LIBRARY};
    for (const double rate : {44100.0, 96000.0}) {
        for (const std::string factor : {"x1", "x4", "x16"}) {
            for (const Switch& change : Switches()) {
                SCOPED_TRACE(change.name + " at " + factor + ", " + std::to_string(static_cast<int>(rate)) + " Hz");
                const auto play = [&](const Switch& played, bool flipFirst) {
                    std::unique_ptr<Player> player;
                    if (change.aax)
                        player = std::make_unique<AaxPlayer>(library, rate, factor);
                    else
                        player = std::make_unique<VstPlayer>(library, rate, factor);
                    return Play(*player, played, rate, flipFirst);
                };
                const Playing switched = play(change, false);
                EXPECT_LT(Decibels(switched.before), -100) << "the floor is too high to hear a click on";
                EXPECT_LT(Decibels(switched.after), -60);

                const Playing target = play(change, true);
                const Playing unswitched = play({change.name, change.aax, change.before, Nothing, false}, true);
                const double effect = LargestDifference(target.end, unswitched.end);
                if (change.arrives && effect > Discernible) {
                    EXPECT_LT(LargestDifference(switched.end, target.end), effect / 2);
                }
            }
        }
    }
}

} // namespace
} // namespace Quarnel::Test
