#pragma once

namespace Quarnel {

// A control that moves to its new value in a straight line across one sub-block. A loop steps through a copy of it.
// Each sub-block starts exactly at the target of the one before, so rounding never adds up.
class Ramp {
public:
    // A count of 0 jumps.
    void MoveTo(float newTarget, int count) {
        value = count > 0 ? target : newTarget;
        target = newTarget;
        step = count > 0 ? (target - value) * (1.0f / static_cast<float>(count)) : 0;
    }

    double Next() { return value += step; }

    float Get() const { return value; }
    float GetTarget() const { return target; }
    bool Moves() const { return step != 0; }

private:
    float value = 0, step = 0, target = 0;
};

} // namespace Quarnel
