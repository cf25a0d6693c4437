#pragma once

#include "tools/reference/Frame.h"

namespace Reference {

// The instances that the handlers run, by the circuit's name and stage.
std::unique_ptr<Circuit> MakeMs1Solved(bool lowPass);
std::unique_ptr<Circuit> MakeMs2Explicit(bool lowPass);
std::unique_ptr<Circuit> MakeMs2Solved(bool lowPass);
std::unique_ptr<Circuit> MakeSmpExplicit(bool lowPass);
std::unique_ptr<Circuit> MakeSmpSolved(bool lowPass);
std::unique_ptr<Circuit> MakeOsrExplicit(bool lowPass);
std::unique_ptr<Circuit> MakeOsrSolved(bool lowPass);
std::unique_ptr<Circuit> MakeJprLowPass();
std::unique_ptr<Circuit> MakeJprHighPass();
std::unique_ptr<Circuit> MakeShrLowPass();
std::unique_ptr<Circuit> MakeShrHighPass();
std::unique_ptr<Circuit> MakeLadderLowPass();
std::unique_ptr<Circuit> MakeLadderHighPass();

// Prints the envelope follower's expected curve points, from its circuit in continuous time.
void PrintFollower();

} // namespace Reference
