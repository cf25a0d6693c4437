#include "dsp/engine/EnvFlwAHR_Model.h"

#include "dsp/models/Approximations.h"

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

constexpr int MaxPasses = 4;
constexpr double MaxTimerSeconds = 100;
constexpr double ReleaseOnsetPerSecond = 500;

// A diode as its tangent at some voltage: the current is conductance * v + current.
struct Diode {
    Pair conductance, current;

    // The exponential is e^(volts / EmissionVolts).
    Diode(Pair volts, Pair exponential) {
        const Pair forward = SaturationAmperes * exponential;
        conductance = forward * (1 / EmissionVolts) + LeakSiemens;
        current = volts * LeakSiemens + forward - SaturationAmperes - conductance * volts;
    }
};

PairMask Settled(Pair now, Pair before) {
    return Abs(now - before) < 0.01 * Abs(now) + 1e-6;
}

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

void EnvFlwAHR_Model::Reset() {
    input = history = 0;
    nodes = {};
}

// Newton's method, from the last sample's voltages.
inline EnvFlwAHR_Model::Nodes EnvFlwAHR_Model::Solve(Pair attack, Pair release) const {
    Nodes now = nodes;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        const Pair inVolts = Min(input - now.charge, DiodeLimitVolts);
        const Pair outVolts = Min(now.discharge - input, DiodeLimitVolts);
        const auto [inExp, outExp] =
            FastExp2(inVolts * (Log2OfE / EmissionVolts), outVolts * (Log2OfE / EmissionVolts));
        const Diode in(inVolts, inExp), out(outVolts, outExp);

        // Each diode in series with its resistor.
        const Pair inOhms = 1 / (in.conductance + attack), outOhms = 1 / (out.conductance + release);
        const Pair inSource = in.conductance * input + in.current, outSource = out.conductance * input - out.current;
        const Pair current = inOhms * (attack * inSource) + outOhms * (release * outSource) - history;
        const Pair conductance =
            inOhms * (attack * in.conductance) + outOhms * (release * out.conductance) + capacitorConductance;

        const Nodes before = now;
        now.capacitor = Clamp(current / conductance, EmptyVolts, FullVolts);
        now.charge = inOhms * (inSource + attack * now.capacitor);
        now.discharge = outOhms * (outSource + release * now.capacitor);
        if ((Settled(now.charge, before.charge) & Settled(now.capacitor, before.capacitor) &
             Settled(now.discharge, before.discharge))
                .All())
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
