// vorlane-reference: prints the tables that the circuit tests hold, in their own form, from the reference circuits.
// Run it after changing an equation: a diff against the tests tells a regression from a stale table.

#include "tools/reference/Circuits.h"

#include <cstdio>
#include <string>

namespace Reference {
namespace {

// The circuits in the order of the plug-in's menu, and the tests' names for them.
enum CircuitType { Ms2Md, SmpMd, OsrMd, Ms1Hd, Ms2Hd, SmpHd, OsrHd, JprHd, ShrHd, PrdHd, CircuitTypeCount };
constexpr const char* CircuitNames[] = {"Ms2Md", "SmpMd", "OsrMd", "Ms1Hd", "Ms2Hd",
                                        "SmpHd", "OsrHd", "JprHd", "ShrHd", "PrdHd"};

struct Response {
    int circuit;
    bool lowPass;
    int poles;

    bool IsCascade() const { return circuit >= JprHd; }
    // The explicit circuits and the state-variable one take twice the resonance of the other two-pole circuits.
    double ResonanceScale() const { return circuit <= OsrMd || circuit == OsrHd ? 2 : 1; }
};

std::unique_ptr<Circuit> MakeCircuit(Response response) {
    constexpr std::unique_ptr<Circuit> (*Makers[])(bool lowPass) = {
        MakeMs2Explicit, MakeSmpExplicit, MakeOsrExplicit, MakeMs1Solved, MakeMs2Solved,
        MakeSmpSolved,   MakeOsrSolved,   MakeJpr,         MakeShr,       MakeLadder,
    };
    return Makers[response.circuit](response.lowPass);
}

using Stereo = std::array<double, 2>;

// Runs one sample of a circuit in both channels, with as many passes in each as the two need together.
template <class Call>
Stereo Together(std::array<std::unique_ptr<Circuit>, 2>& lanes, Call call) {
    std::vector<bool> rests[2];
    for (int lane = 0; lane < 2; ++lane) {
        const auto probe = lanes[lane]->Clone();
        probe->passes = {Passes::Recording, {}, 0};
        call(*probe, lane);
        rests[lane] = probe->passes.rests;
    }
    int count = 1;
    while (count < static_cast<int>(std::min(rests[0].size(), rests[1].size())) &&
           !(rests[0][count - 1] && rests[1][count - 1]))
        ++count;
    Stereo out;
    for (int lane = 0; lane < 2; ++lane) {
        lanes[lane]->passes = {Passes::Fixed, {}, count};
        out[lane] = call(*lanes[lane], lane);
        lanes[lane]->passes = {};
    }
    return out;
}

// What the handlers do around the circuits: map the resonance, and run a two-pole circuit twice in series for four
// poles, or pick a cascade's tap.
class Filter {
public:
    Filter(Response response, double rate) : response(response) {
        period = 1 / rate;
        cap = std::min(10000 * period + 0.25, 0.5);
        for (int lane = 0; lane < 2; ++lane) {
            first[lane] = MakeCircuit(response);
            first[lane]->SetSampleRate(rate);
            if (response.IsCascade()) {
                first[lane]->twoPoleMix = response.poles == 2;
                first[lane]->fourPoleMix = response.poles == 4;
                continue;
            }
            second[lane] = MakeCircuit(response);
            second[lane]->SetSampleRate(rate);
            first[lane]->resonanceScale = response.ResonanceScale();
            second[lane]->resonanceScale = response.ResonanceScale() / 2;
        }
    }

    // Both instances are settled, so that the second can be switched in without a thump.
    void Settle(Stereo cutoff, Stereo resonance) {
        const Stereo r = MapResonance(cutoff, resonance);
        const Stereo out = Together(first, [&](Circuit& c, int lane) { return c.Settle(0, cutoff[lane], r[lane]); });
        if (second[0])
            Together(second, [&](Circuit& c, int lane) { return c.Settle(out[lane], cutoff[lane], r[lane]); });
    }

    Stereo Process(Stereo in, Stereo cutoff, Stereo resonance) {
        const Stereo r = MapResonance(cutoff, resonance);
        const Stereo out =
            Together(first, [&](Circuit& c, int lane) { return c.Process(in[lane], cutoff[lane], r[lane]); });
        if (!second[0] || response.poles == 2)
            return out;
        return Together(second, [&](Circuit& c, int lane) { return c.Process(out[lane], cutoff[lane], r[lane]); });
    }

    Stereo TakeLevel() {
        Stereo level;
        for (int lane = 0; lane < 2; ++lane)
            level[lane] = std::max(first[lane]->TakeLevel(), second[lane] ? second[lane]->TakeLevel() : 0);
        return level;
    }

private:
    Stereo MapResonance(Stereo cutoff, Stereo resonance) const {
        return {MapResonance(cutoff[0], resonance[0]), MapResonance(cutoff[1], resonance[1])};
    }

    // Keeps 0 and 1 where they are and steepens above 1; the excess over 1 fades out as the cutoff nears the cap.
    double MapResonance(double cutoff, double resonance) const {
        const double r = std::min(resonance, response.IsCascade() ? 1.25 : 2.0);
        const double excess = std::max(r - 1, 0.0);
        double warped = response.IsCascade() ? excess * excess * 4 + r : 4 * r / (3 * r + 1) + excess * excess * 4;
        if (response.IsCascade() && response.poles == 2)
            warped = std::min(warped, 4 * r / (7 - 3 * r));
        const double gap = std::min(cutoff * period, cap) - cap;
        return std::min(warped, ((1 - std::max(warped, 1.0)) * (1 / (cap * cap * cap)) * gap) * (gap * gap) + 1);
    }

    Response response;
    std::array<std::unique_ptr<Circuit>, 2> first, second;
    double period = 0, cap = 0;
};

// From the first to the last upward crossing of the mean, in hertz.
double FrequencyOf(const std::vector<double>& signal, double rate) {
    double mean = 0;
    for (const double x : signal)
        mean += x / static_cast<double>(signal.size());
    std::vector<double> crossings;
    for (std::size_t i = 1; i < signal.size(); ++i)
        if (const double a = signal[i - 1] - mean, b = signal[i] - mean; a < 0 && b >= 0)
            crossings.push_back(static_cast<double>(i) - b / (b - a));
    return crossings.size() < 2 ? 0
                                : rate * static_cast<double>(crossings.size() - 1) / (crossings.back() - crossings[0]);
}

double PeakOf(const std::vector<double>& signal) {
    double peak = 0;
    for (const double x : signal)
        peak = std::max(peak, std::abs(x));
    return peak;
}

std::vector<Response> AllResponses() {
    std::vector<Response> all;
    for (int circuit = 0; circuit < CircuitTypeCount; ++circuit)
        for (const bool lowPass : {true, false})
            for (const int poles : {2, 4})
                all.push_back({circuit, lowPass, poles});
    return all;
}

// The rendering test: a sawtooth under a rising cutoff, moderate and at the brink of oscillation in one channel,
// overdriven in the other, probed at three samples.
void PrintRenderings() {
    constexpr int Length = 600;
    constexpr int Probes[] = {160, 360, 560};
    for (const Response response : AllResponses()) {
        Filter filter(response, 96000);
        filter.Settle({300, 300}, {0.9, 0.9});
        Stereo out[std::size(Probes)];
        for (int i = 0, probe = 0; i < Length; ++i) {
            const double sawtooth = (i + 50) % 100 / 50.0 - 1;
            const double cutoff = 300.0 + 15 * i;
            const Stereo y = filter.Process({0.25 * sawtooth, 3 * sawtooth}, {cutoff, cutoff}, {1.05, 0.6});
            if (probe < static_cast<int>(std::size(Probes)) && i == Probes[probe])
                out[probe++] = y;
        }
        const Stereo level = filter.TakeLevel();
        const std::string stage = response.lowPass ? "LowPass," : "HighPass,";
        std::printf("    {{%s, %-10s%d}, {", CircuitNames[response.circuit], stage.c_str(), response.poles);
        for (std::size_t probe = 0; probe < std::size(Probes); ++probe)
            std::printf("%s{%9.6f, %9.6f}", probe ? ", " : "", out[probe][0], out[probe][1]);
        std::printf("}, {%.4f, %.4f}},\n", level[0], level[1]);
    }
}

// The response test's self-oscillation: the pitch and peak of the last 50 ms of the quarter second after a click, at a
// resonance of 1.1 and a cutoff of 1 kHz, in the low-pass stage with two poles.
void PrintTones() {
    constexpr double Rate = 48000, Cutoff = 1000;
    constexpr int Length = 12000, Tail = 2400;
    for (int circuit = 0; circuit < CircuitTypeCount; ++circuit) {
        Filter filter({circuit, true, 2}, Rate);
        filter.Settle({Cutoff, Cutoff}, {1.1, 1.1});
        std::vector<double> tail;
        for (int i = 0; i < Length; ++i) {
            const double click = i < 8 ? 0.25 : 0;
            const double y = filter.Process({click, click}, {Cutoff, Cutoff}, {1.1, 1.1})[0];
            if (i >= Length - Tail)
                tail.push_back(y);
        }
        std::printf("        {CircuitType::%s, %4.0f, %.2f},\n", CircuitNames[circuit], FrequencyOf(tail, Rate),
                    PeakOf(tail));
    }
}

} // namespace
} // namespace Reference

int main() {
    std::printf("Rendering, MatchesTheScalarOne:\n");
    Reference::PrintRenderings();
    std::printf("SelfOscillation, HasEachCircuitsOwnPitchAndLevel:\n");
    Reference::PrintTones();
    std::printf("EnvFlwPairTest, AGateAttacksHoldsAndReleasesLikeTheCircuit:\n");
    Reference::PrintFollower();
}
