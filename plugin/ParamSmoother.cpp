#include "plugin/ParamSmoother.h"

#include <cmath>
#include <utility>

namespace Quarnel {
namespace {

constexpr float CornerRadiansPerSecond = 62.84f; // 10 Hz
constexpr float ArrivalDistance = 0.0001f;

} // namespace

void ParamSmoother::SetSize(int numParams) {
    ramps.clear();
    ramps.reserve(numParams);
    slotOf.assign(numParams, NoSlot);
}

void ParamSmoother::SetTarget(Param& param, float target) {
    int& slot = slotOf[param.GetIndex()];
    if (slot != NoSlot) {
        ramps[slot].target = target;
        return;
    }
    slot = static_cast<int>(ramps.size());
    ramps.push_back({&param, target, param.GetApplied(), param.GetApplied()});
}

void ParamSmoother::Process(int samples, float secondsPerSample) {
    const bool jump = !std::exchange(started, true);
    if (ramps.empty())
        return;

    const float k = jump ? 1 : 1 - std::exp(-CornerRadiansPerSecond * static_cast<float>(samples) * secondsPerSample);
    int kept = 0;
    for (Ramp ramp : ramps) {
        ramp.stage += (ramp.target - ramp.stage) * k;
        ramp.current += (ramp.stage - ramp.current) * k;
        // Both stages must have come to rest: a target that the host moves across the value meets it on the way, and
        // ending the ramp there would throw away the first stage's lead and start it again from rest.
        const bool arrived = std::abs(ramp.target - ramp.current) < ArrivalDistance &&
                             std::abs(ramp.target - ramp.stage) < ArrivalDistance;
        ramp.param->ApplyValue(arrived ? ramp.target : ramp.current);

        slotOf[ramp.param->GetIndex()] = arrived ? NoSlot : kept;
        if (!arrived)
            ramps[kept++] = ramp;
    }
    ramps.resize(kept);
}

} // namespace Quarnel
