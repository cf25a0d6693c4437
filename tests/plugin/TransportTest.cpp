#include "tests/plugin/Rig.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Quarnel::Test {
namespace {

constexpr double Rate = 48000;

// LFO 2 on a tempo grid. It sets the gain, and its step k holds k / (steps - 1), so that every place in the pattern
// has a gain of its own.
struct Grid {
    const char *source, *rate;
    int steps;
    double bpm, patternBeats;
    int exponent, blockSize;

    double SamplesPerBeat() const { return Rate * 60 / bpm; }

    void SetUp(Rig& rig) const {
        rig.filter.SetRealtimeOversampling(exponent);
        rig.Set({{P::LpActive, "No"}, {P::Lfo2Active, "Yes"}, {P::Lfo2Source, source}, {P::Lfo2Rate, rate}});
        rig.Set(P::Lfo2Steps, std::to_string(steps).c_str());
        rig.Set({{P::Lfo2Curve, "0"}, {P::Lfo2Uni, "Yes"}, {P::Cell(ModSource::Lfo2, ModDest::Post), "50 %"}});
        for (int step = 0; step < steps; ++step)
            rig.filter.SetStepValue(0, step, static_cast<float>(step) / static_cast<float>(steps - 1));
        rig.bpm = bpm;
        rig.Prepare(Rate, blockSize);
    }
};

// The gain at every sample: a quarter of the sample rate in quadrature gives it as the length of the two channels.
std::vector<float> Gains(Rig& rig, double seconds) {
    Buffer tone(2, static_cast<int>(seconds * Rate));
    for (int i = 0; i < tone.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            tone.setSample(channel, i, std::array{0.1f, 0.0f, -0.1f, 0.0f}[(i + channel) % 4]);
    const Buffer out = rig.Render(tone);
    std::vector<float> gains(static_cast<std::size_t>(out.getNumSamples()));
    for (int i = 0; i < out.getNumSamples(); ++i)
        gains[static_cast<std::size_t>(i)] = std::hypot(out.getSample(0, i), out.getSample(1, i));
    return gains;
}

// How playback begins: the transport stands for a while, plays from one place, and may then jump to another. What is
// compared is what follows the last start or jump, at the position "to".
struct Start {
    const char* name;
    double standSeconds;
    Rig::Stopped whileStopped;
    double to;                        // beats
    double from = 0, playSeconds = 0; // the playing before a jump, if any
    bool knowsPosition = true;
};

// From the first sample of playback, LFO 2 is where it would be had the host played from the first beat.
TEST(Transport, Lfo2PlaysTheStepOfTheHostsPositionFromTheFirstSampleOfEveryStart) {
    using enum Rig::Stopped;
    // clang-format off
    const Grid grids[] = {
        {"Beat 2", "1/8 Note",  16, 120, 4,   0, 512},
        {"Beat 3", "1/4d Note", 6,  96,  4.5, 0, 441},
        {"Beat 2", "1/4 Note",  3,  150, 1.5, 4, 100},
        {"Beat 3", "1/8d Note", 8,  120, 3,   4, 512},
    };
    const Start starts[] = {
        {"at the first beat",              0.5, Position,   0},
        {"mid-bar",                        0.5, Position,   1.5},
        {"mid-step",                       0.5, Position,   1.3},
        {"after a long stop",              3.1, Position,   9},
        {"from a host that only says it stands", 0.7, NoPosition, 2.7},
        {"from a host that says nothing while it stands", 0.7, Nothing, 5.25},
        {"in the first block after loading", 0, Position,   6.6},
        {"after a loop jump",              0.5, Position,   2.35, 6.5, 1.1},
        {"after a move of the cursor",     0.5, Position,   7.3,  0.2, 0.4},
        {"from a host that never says where", 0.5, Position, 0, 3.3, 0, false},
        {"in the count-in before the first beat", 0.5, Position, -2.6},
    };
    // clang-format on
    for (const Grid& grid : grids) {
        // The reference plays from the first beat and is compared a pattern on, past its own start.
        Rig reference;
        grid.SetUp(reference);
        reference.Settle();
        reference.playing = true;
        const double window = 1.2, lead = (64.0 + reference.filter.getReportedLatency()) / Rate;
        const std::vector<float> expected =
            Gains(reference, (9 + grid.patternBeats) * 60 / grid.bpm + lead + window + 0.1);

        for (const Start& start : starts) {
            Rig rig;
            grid.SetUp(rig);
            rig.whileStopped = start.whileStopped;
            rig.knowsPosition = start.knowsPosition;
            Gains(rig, start.standSeconds);
            rig.playing = true;
            rig.position = start.from;
            Gains(rig, start.playSeconds);
            rig.position = start.to;
            const std::vector<float> gains = Gains(rig, lead + window);

            // Without a position from the host, the playback counts from its own start. Whole patterns later, it
            // sounds the same.
            const double to = start.knowsPosition ? start.to : 0;
            const double beats = to - std::floor(to / grid.patternBeats) * grid.patternBeats + grid.patternBeats;
            const auto offset = std::lround(beats * grid.SamplesPerBeat());
            float worst = 0;
            for (int i = static_cast<int>(lead * Rate); i < std::ssize(gains); ++i)
                worst = std::max(worst, std::abs(gains[i] - expected[i + offset]));
            EXPECT_LT(worst, 1e-5f) << grid.source << ", " << grid.rate << ", " << grid.steps << " steps, x"
                                    << (1 << grid.exponent) << ", " << start.name;
        }
    }
}

// A host may hand over blocks that hold several steps, or a whole pattern: each step still starts on its own sample.
TEST(Transport, Lfo2KeepsToTheGridInBlocksLongerThanAStep) {
    // clang-format off
    const Grid grids[] = {
        {"Beat 2", "1/32 Note", 4, 120, 0.5,  0, 2048},
        {"Beat 2", "1/32 Note", 6, 225, 0.375, 2, 4096},
        {"Beat 3", "1/16d Note", 5, 100, 1.25, 0, 3000},
        {"Beat 2", "1/32 Note", 2, 120, 0.25, 4, 4096},
    };
    // clang-format on
    for (const Grid& grid : grids) {
        const auto gains = [&](int blockSize) {
            Grid blocks = grid;
            blocks.blockSize = blockSize;
            Rig rig;
            blocks.SetUp(rig);
            rig.Settle();
            rig.playing = true;
            return Gains(rig, 1.5);
        };
        const std::vector<float> expected = gains(64), actual = gains(grid.blockSize);
        float worst = 0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            worst = std::max(worst, std::abs(actual[i] - expected[i]));
        EXPECT_LT(worst, 1e-5f) << grid.source << ", " << grid.rate << ", blocks of " << grid.blockSize;
    }
}

// A tremolo started mid-bar, or sent there by a loop or a move of the cursor, sits where it would have been had
// playback run from the first beat, whatever the tempo that the processor knew before.
TEST(Transport, ASyncedLfo1TakesThePhaseOfTheHostsPositionAtEveryStartAndJump) {
    const struct {
        const char *rate, *mult;
        double bpm, beats;
        double from = 0, playSeconds = 0; // the playing before a jump, if any
    } cases[] = {
        {"1/4 Note", "1 x", 120, 1.3},
        {"1/8d Note", "2 x", 96, 2.7},
        {"1/4 Note", "1 x", 120, 1.3, 6.1, 0.7},
        {"1/2 Note", "1 x", 140, 4.6, 0.4, 0.3},
    };
    for (const auto& c : cases) {
        const auto start = [&](double from, double playSeconds, double beats) {
            auto rig = std::make_unique<Rig>();
            rig->Set({{P::LpActive, "No"}, {P::Lfo1Active, "Yes"}, {P::Lfo1Sync, "Yes"}, {P::Lfo1Rate, c.rate}});
            rig->Set({{P::Lfo1Mult, c.mult}, {P::Cell(ModSource::Lfo1, ModDest::Post), "100 %"}});
            rig->Prepare(Rate);
            rig->Settle();
            rig->bpm = c.bpm;
            rig->playing = true;
            rig->position = from;
            Gains(*rig, playSeconds);
            rig->position = beats;
            return rig;
        };
        const auto offset = std::lround(c.beats * Rate * 60 / c.bpm);
        const std::vector<float> expected = Gains(*start(0, 0, 0), 0.6 + offset / Rate),
                                 gains = Gains(*start(c.from, c.playSeconds, c.beats), 0.5);
        float worst = 0;
        for (int i = 64; i < std::ssize(gains); ++i)
            worst = std::max(worst, std::abs(gains[i] - expected[i + offset]));
        EXPECT_LT(worst, 1e-5f) << c.rate << " at " << c.beats << " beats, "
                                << (c.playSeconds > 0 ? "by a jump" : "by a start");
    }
}

// The oversampler delays the audio on its way to the engine; a synced tremolo still falls on the beat that the host
// gives, as it does without oversampling.
TEST(Transport, ASyncedLfo1KeepsToTheBeatAtEveryOversampling) {
    // Where the gain falls through the middle of its range after the peak on the beat, in samples less the latency:
    // a steep place of the wave, which can be found to a fraction of a sample.
    const auto fall = [](int exponent) {
        Rig rig;
        rig.filter.SetRealtimeOversampling(exponent);
        rig.Set({{P::LpActive, "No"}, {P::Lfo1Active, "Yes"}, {P::Lfo1Sync, "Yes"}, {P::Lfo1Rate, "1/4 Note"}});
        rig.Set({{P::Cell(ModSource::Lfo1, ModDest::Post), "50 %"}});
        rig.Prepare(Rate);
        rig.Settle();
        rig.playing = true;
        rig.position = 0.5;
        const std::vector<float> gains = Gains(rig, 0.6);
        const int latency = rig.filter.getReportedLatency();
        const auto [low, high] = std::minmax_element(gains.begin() + latency + 1000, gains.end());
        const float middle = std::sqrt(*low * *high);
        for (int i = latency + static_cast<int>(Rate / 4); i + 1 < std::ssize(gains); ++i)
            if (gains[i] >= middle && gains[i + 1] < middle)
                return i + (gains[i] - middle) / (gains[i] - gains[i + 1]) - latency;
        return -1.0f;
    };
    // The delays of the oversampler's stages are known to within a sample each.
    const double plain = fall(0);
    for (const int exponent : {1, 2, 4})
        EXPECT_NEAR(fall(exponent), plain, 3) << "x" << (1 << exponent);
}

} // namespace
} // namespace Quarnel::Test
