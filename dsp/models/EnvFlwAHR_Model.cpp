#include "dsp/models/EnvFlwAHR_Model.h"

#include "dsp/models/Approximations.h"
#include "dsp/models/Converge.h"

namespace Quarnel {
namespace {

using Lane = EnvFlwAHR_Model::Lane;

constexpr double SupplyVolts = 9;
constexpr double EmptyVolts = 0.25, FullVolts = 6.25; // the capacitor's range, which is the envelope's 0 to 1
constexpr double AttackTarget = 0.694444;             // FullVolts / SupplyVolts

constexpr Diode Rectifier{.saturation = 4.35e-9, .emission = 0.049250645994832046}; // both diodes
constexpr double DiodeLimitVolts = 0.7214195343430142; // 10 mA; beyond it a diode goes on along its tangent

constexpr int PassLimit = 4;
constexpr Tolerance NodeTolerance{.relative = 0.01};
constexpr double MaxTimerSeconds = 100;
constexpr double ReleaseOnsetPerSecond = 500;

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
    capacitor.SetSampleRate(rate);
}

// The capacitor rests at the bottom of its range. From 0 V the limit would jerk it there, and it would overshoot.
void EnvFlwAHR_Model::Reset() {
    input = 0;
    nodes = {.charge = 0, .capacitor = EmptyVolts, .discharge = 0, .acrossCharge = 0, .acrossDischarge = 0};
    capacitor.HoldAt(EmptyVolts);
}

// Newton's method, from the last sample's voltages. Each pass waits for the one before, so the unknown is the drop from
// the input to the capacitor, and the currents are brought over one denominator: that leaves one division in the chain.
inline EnvFlwAHR_Model::Nodes EnvFlwAHR_Model::Solve(Pair attack, Pair release) const {
    constexpr double OctavesPerVolt = Log2OfE / Rectifier.emission;
    const Pair capacitorAmperes = capacitor.Current()(input); // with no drop
    Nodes now = nodes;
    now.acrossCharge = input - now.charge;
    now.acrossDischarge = now.discharge - input;
    const auto pass = [&](const Nodes& estimate) {
        const Pair inVolts = Min(estimate.acrossCharge, DiodeLimitVolts);
        const Pair outVolts = Min(estimate.acrossDischarge, DiodeLimitVolts);
        const auto [inExp, outExp] = FastExp2(inVolts * OctavesPerVolt, outVolts * OctavesPerVolt);
        const DiodeBranch in(Rectifier, attack, inVolts, inExp), out(Rectifier, release, outVolts, outExp);

        const Pair common = in.divisor * out.divisor;
        const Pair current = capacitorAmperes * common + (out.offset * in.divisor - in.offset * out.divisor);
        const Pair conductance = capacitor.conductance * common + (out.slope * in.divisor + in.slope * out.divisor);
        const Pair drop = Clamp(current / conductance, input - FullVolts, input - EmptyVolts);
        const Pair acrossCharge = in.DiodeVolts(drop), acrossDischarge = out.DiodeVolts(-drop);
        return Nodes{input - acrossCharge, input - drop, input + acrossDischarge, acrossCharge, acrossDischarge};
    };
    Converge<&Nodes::Volts>(now, PassLimit, pass, NodeTolerance);
    return now;
}

void EnvFlwAHR_Model::Process(Lane& left, Lane& right, const Pair* drive, Pair* out, int count) {
    Lanes lanes(left, right);
    for (int i = 0; i < count; ++i) {
        input = lanes.Step(Abs(drive[i]), nodes.capacitor, input < nodes.charge, samplePeriod);
        nodes = Solve(lanes.attackConductance, lanes.Release());
        capacitor.Advance(nodes.capacitor);
        out[i] = (nodes.capacitor - EmptyVolts) * (1 / (FullVolts - EmptyVolts));
    }
    lanes.Store(left, right);
}

} // namespace Quarnel
