#include "dsp/models/EnvFlwAHR_Model.h"

#include "dsp/models/Approximations.h"
#include "dsp/models/Converge.h"

#include <utility>

namespace Quarnel {
namespace {

using Lane = EnvFlwAHR_Model::Lane;

constexpr double SupplyVolts = 9;
constexpr double EmptyVolts = 0.25, FullVolts = 6.25; // the capacitor's range, which is the envelope's 0 to 1
constexpr double AttackTarget = 0.694444;             // FullVolts / SupplyVolts

constexpr double SaturationAmperes = 4.35e-9;
constexpr double EmissionVolts = 0.049250645994832046;
constexpr double DiodeLimitVolts = 0.7214195343430142; // 10 mA; beyond it a diode goes on along its tangent
constexpr double LeakSiemens = 1e-12;

constexpr int PassLimit = 4;
constexpr Tolerance NodeTolerance{.relative = 0.01};
constexpr double MaxTimerSeconds = 100;
constexpr double ReleaseOnsetPerSecond = 500;

// A diode in series with a resistor. With the diode replaced by its tangent at some voltage, a voltage u across both
// drives the current (slope * u + offset) / divisor.
struct Branch {
    Pair slope, offset, divisor;

    // The exponential is e^(volts / EmissionVolts). It comes last of all, so each line takes it as late as it can.
    Branch(Pair resistorSiemens, Pair volts, Pair exponential) : resistor(resistorSiemens) {
        constexpr double RestSiemens = SaturationAmperes / EmissionVolts;
        const Pair intercept = SaturationAmperes - RestSiemens * volts;
        diodeOffset = intercept * exponential - SaturationAmperes;
        offset = resistor * intercept * exponential - resistor * SaturationAmperes;
        slope = resistor * RestSiemens * exponential + resistor * LeakSiemens;
        divisor = RestSiemens * exponential + (resistor + LeakSiemens);
    }

    Pair DiodeVolts(Pair u) const {
        const Pair ohms = 1 / divisor;
        return resistor * ohms * u - diodeOffset * ohms;
    }

private:
    Pair resistor, diodeOffset;
};

// The two lanes side by side, for the length of a block.
struct Lanes {
    Pair attackConductance, releaseConductance, attackTime, holdTime;
    PairMask trigMode, levelDriven;
    Pair attackTimer, holdTimer, gate, previousDrive;

    Lanes(const Lane& left, const Lane& right)
        : attackConductance(left.attackConductance, right.attackConductance),
          releaseConductance(left.releaseConductance, right.releaseConductance),
          attackTime(left.attackTime, right.attackTime), holdTime(left.holdTime, right.holdTime),
          trigMode(Pair(left.trigMode, right.trigMode) > 0), levelDriven(Pair(left.levelDriven, right.levelDriven) > 0),
          attackTimer(left.attackTimer, right.attackTimer), holdTimer(left.holdTimer, right.holdTimer),
          gate(left.gate, right.gate), previousDrive(left.previousDrive, right.previousDrive) {}

    void Store(Lane& left, Lane& right) const {
        const auto store = [&](double Lane::*field, Pair value) {
            left.*field = value.Left();
            right.*field = value.Right();
        };
        store(&Lane::attackTimer, attackTimer);
        store(&Lane::holdTimer, holdTimer);
        store(&Lane::gate, gate);
        store(&Lane::previousDrive, previousDrive);
    }

    // Works the gate and the timers for one sample, and returns the circuit's input voltage. The hold begins when the
    // attack is over in Trig mode, and when the capacitor stops charging in the others.
    Pair Step(Pair drive, Pair capacitorVolts, PairMask stoppedCharging, Pair period) {
        const PairMask onset = levelDriven & (previousDrive <= 0) & (drive > 0);
        previousDrive = drive;
        gate = Select(levelDriven, Select(onset, 1, gate), 1);
        const Pair input = Min(gate * SupplyVolts * drive, SupplyVolts);

        const auto tick = [&](Pair timer) { return Min(Select(onset, 0, timer) + period, MaxTimerSeconds); };
        attackTimer = tick(attackTimer);
        const PairMask attackOver = trigMode & ((AttackTarget * input <= capacitorVolts) | (attackTimer >= attackTime));
        gate = Select(attackOver, 0, gate);
        const Pair held = tick(holdTimer);
        holdTimer = Select(trigMode, Where(attackOver, held), Where(stoppedCharging, held));
        return input;
    }

    // The release path is all but open during the hold, and closes over its last few milliseconds.
    Pair Release() const {
        if ((holdTimer >= holdTime).All())
            return releaseConductance;
        return releaseConductance * FastExp2(ReleaseOnsetPerSecond * Min(holdTimer - holdTime, 0) * Log2OfE);
    }
};

} // namespace

void EnvFlwAHR_Model::SetSampleRate(double rate) {
    samplePeriod = 1 / rate;
    capacitorConductance = CapacitorConductance(rate);
}

// The capacitor rests at the bottom of its range. From 0 V the limit would jerk it there, and it would overshoot.
void EnvFlwAHR_Model::Reset() {
    input = 0;
    nodes = {.charge = 0, .capacitor = EmptyVolts, .discharge = 0};
    history = -capacitorConductance * EmptyVolts;
}

// Newton's method, from the last sample's voltages. Each pass waits for the one before, so the unknown is the drop from
// the input to the capacitor, and the currents are brought over one denominator: that leaves one division in the chain.
inline EnvFlwAHR_Model::Nodes EnvFlwAHR_Model::Solve(Pair attack, Pair release) const {
    constexpr double OctavesPerVolt = Log2OfE / EmissionVolts;
    const Pair capacitorAmperes = capacitorConductance * input + history; // with no drop
    Nodes now = nodes;
    Pair inVolts = input - now.charge, outVolts = now.discharge - input;
    for (int pass = 0; pass < PassLimit; ++pass) {
        inVolts = Min(inVolts, DiodeLimitVolts);
        outVolts = Min(outVolts, DiodeLimitVolts);
        const auto [inExp, outExp] = FastExp2(inVolts * OctavesPerVolt, outVolts * OctavesPerVolt);
        const Branch in(attack, inVolts, inExp), out(release, outVolts, outExp);

        const Pair common = in.divisor * out.divisor;
        const Pair current = capacitorAmperes * common + (out.offset * in.divisor - in.offset * out.divisor);
        const Pair conductance = capacitorConductance * common + (out.slope * in.divisor + in.slope * out.divisor);
        const Pair drop = Clamp(current / conductance, input - FullVolts, input - EmptyVolts);
        inVolts = in.DiodeVolts(drop);
        outVolts = out.DiodeVolts(-drop);

        const Nodes before = std::exchange(now, {input - inVolts, input - drop, input + outVolts});
        if (NodeTolerance.Met(before.Volts(), now.Volts()).All())
            break;
    }
    return now;
}

void EnvFlwAHR_Model::Process(Lane& left, Lane& right, const Pair* drive, Pair* out, int count) {
    Lanes lanes(left, right);
    for (int i = 0; i < count; ++i) {
        input = lanes.Step(Abs(drive[i]), nodes.capacitor, input < nodes.charge, samplePeriod);
        nodes = Solve(lanes.attackConductance, lanes.Release());
        history = -history - 2 * capacitorConductance * nodes.capacitor;
        out[i] = (nodes.capacitor - EmptyVolts) * (1 / (FullVolts - EmptyVolts));
    }
    lanes.Store(left, right);
}

} // namespace Quarnel
