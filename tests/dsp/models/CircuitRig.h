#pragma once

#include "dsp/models/FilterHandler.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace Quarnel::Test {

// One of the forty filters that a stage can be.
struct Response {
    CircuitType circuit;
    FilterStage stage;
    int poles;

    bool IsLowPass() const { return stage == FilterStage::LowPass; }
    bool IsCascade() const { return circuit >= CircuitType::JprHd; }

    std::string Name() const {
        constexpr const char* Circuits[] = {"Ms2Md", "SmpMd", "OsrMd", "Ms1Hd", "Ms2Hd",
                                            "SmpHd", "OsrHd", "JprHd", "ShrHd", "PrdHd"};
        return Circuits[static_cast<int>(circuit)] + std::string(IsLowPass() ? "Low" : "High") + std::to_string(poles);
    }

    friend std::ostream& operator<<(std::ostream& out, const Response& response) { return out << response.Name(); }
};

// What a handler is given for one sample.
struct Feed {
    Pair in, cutoff, resonance;
};

// A handler that has been settled, as the engine does it.
class CircuitRig {
public:
    CircuitRig(Response response, double rate, Pair cutoff, Pair resonance)
        : handler(MakeFilterHandler(response.circuit, response.stage)), fourPole(response.poles == 4) {
        handler->SetSampleRate(rate);
        Settle(cutoff, resonance);
    }

    void Settle(Pair cutoff, Pair resonance) {
        fourPole ? handler->Settle4Pole(cutoff, resonance) : handler->Settle2Pole(cutoff, resonance);
    }

    void Process(Pair* out, const Pair* in, const Pair* cutoff, Pair* resonance, int count) {
        fourPole ? handler->Process4Pole(out, in, cutoff, resonance, count)
                 : handler->Process2Pole(out, in, cutoff, resonance, count);
    }

    // Filters feed(0) to feed(count - 1) as one block.
    std::vector<Pair> Run(int count, auto feed) {
        std::vector<Pair> out(count), in(count), cutoff(count), resonance(count);
        for (int i = 0; i < count; ++i) {
            const Feed sample = feed(i);
            in[i] = sample.in;
            cutoff[i] = sample.cutoff;
            resonance[i] = sample.resonance;
        }
        Process(out.data(), in.data(), cutoff.data(), resonance.data(), count);
        return out;
    }

    const std::unique_ptr<FilterHandler> handler;
    bool fourPole;
};

// The largest magnitude in either lane, and infinity if there is a NaN.
inline double PeakOf(std::span<const Pair> signal) {
    double peak = 0;
    for (const Pair sample : signal)
        for (const double x : {sample.Left(), sample.Right()})
            peak = std::isnan(x) ? HUGE_VAL : std::max(peak, std::abs(x));
    return peak;
}

} // namespace Quarnel::Test
