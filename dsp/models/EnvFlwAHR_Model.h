#pragma once

#include "dsp/models/Elements.h"
#include "dsp/models/Pair.h"

#include <array>

namespace Quarnel {

// The circuit of both envelope followers, one in each lane. A capacitor charges through one diode and the attack
// resistor, and discharges through the release resistor and another diode:
//
//     in --|>|-- charge -- attack --+-- release -- discharge --|>|-- in
//                                   |
//                               capacitor
class EnvFlwAHR_Model {
public:
    static constexpr double CapacitorFarads = 2.2e-6;

    // The capacitor's conductance at a rate, to which the resistors are scaled.
    static double CapacitorConductance(double rate) {
        Capacitor capacitor{CapacitorFarads};
        capacitor.SetSampleRate(rate);
        return capacitor.conductance.Left();
    }

    // What one follower sets in its lane, and the gate and timers that both sides write.
    struct Lane {
        double attackConductance = 1e-4, releaseConductance = 1e-4; // siemens
        double attackTime = 0, holdTime = 0.05;                     // seconds
        bool trigMode = false;                                      // the gate closes by itself when the attack is over
        bool levelDriven = false; // the drive is a level, whose rise from 0 opens the gate

        double attackTimer = 0, holdTimer = 0;
        double gate = 0;
        double previousDrive = 0;
    };

    void SetSampleRate(double rate);
    void Reset();

    // Turns a drive into envelopes from 0 to 1. The two buffers may be the same.
    void Process(Lane& left, Lane& right, const Pair* drive, Pair* out, int count);

private:
    // The voltages of the nodes, and those across the diodes, from which the next pass starts.
    struct Nodes {
        Pair charge, capacitor, discharge;
        Pair acrossCharge, acrossDischarge;

        std::array<Pair, 3> Volts() const { return {charge, capacitor, discharge}; }
    };

    Nodes Solve(Pair attack, Pair release) const;

    double samplePeriod = 0;
    Capacitor capacitor{CapacitorFarads};
    Pair input{};
    Nodes nodes{};
};

} // namespace Quarnel
