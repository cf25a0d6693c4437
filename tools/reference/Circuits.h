#pragma once

#include "tools/reference/Frame.h"

namespace Reference {

// The instances that the handlers run, for the low-pass stage or the high-pass stage. The explicit circuits ("MD")
// serve both stages with one class, as the plug-in's do.
std::unique_ptr<Circuit> MakeMs2Explicit(bool lowPass);
std::unique_ptr<Circuit> MakeSmpExplicit(bool lowPass);
std::unique_ptr<Circuit> MakeOsrExplicit(bool lowPass);
std::unique_ptr<Circuit> MakeMs1Solved(bool lowPass);
std::unique_ptr<Circuit> MakeMs2Solved(bool lowPass);
std::unique_ptr<Circuit> MakeSmpSolved(bool lowPass);
std::unique_ptr<Circuit> MakeOsrSolved(bool lowPass);
std::unique_ptr<Circuit> MakeJpr(bool lowPass);
std::unique_ptr<Circuit> MakeShr(bool lowPass);
std::unique_ptr<Circuit> MakeLadder(bool lowPass);

// Prints the envelope follower's expected curve points, from its circuit in continuous time.
void PrintFollower();

} // namespace Reference
