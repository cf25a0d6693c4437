/*
 * Wraps an LFO class so that a test can set it up in one line and collect its output for any
 * number of samples.
 */
#pragma once

#include "dsp/models/Pair.h"

#include <algorithm>
#include <vector>

namespace Quarnel::Test {

// Either LFO, prepared and running from 0 to 1.
template <class Lfo>
struct LfoRig : Lfo {
    static constexpr int Rate = 48000, MaxBlock = 64;

    struct Output {
        std::vector<float> left, right;
    };

    explicit LfoRig(float hertz) {
        this->SetMaxBlockSize(MaxBlock);
        this->SetSampleRate(Rate, MaxBlock);
        this->SetFreqHz(hertz);
        this->SetMult(1);
    }

    // Continues from where the last call stopped. The final block may be shorter; `block` must be
    // at least 1, or the loop would not end, and at most MaxBlock, the size prepared for. Samples
    // are copied out after each block because the next one is read from index 0 again.
    Output Run(int count, int block = MaxBlock) {
        Output out;
        for (int done = 0; done < count; done += block) {
            const int n = std::min(block, count - done);
            Pair min{}, max{};
            this->Process(min, max, 0, n);
            for (int i = 0; i < n; ++i) {
                out.left.push_back(static_cast<float>(this->GetOutput()[i].Left()));
                out.right.push_back(static_cast<float>(this->GetOutput()[i].Right()));
            }
        }
        return out;
    }
};

} // namespace Quarnel::Test
