#pragma once

#include "plugin/HostProcessor.h"
#include "plugin/vst/Host.h"

namespace Quarnel::Vst {

// Answers the requests that concern the processor alone: its identity, parameters, programs and pins. Gives 0 for any
// other.
std::intptr_t AnswerQuery(HostProcessor& processor, const Request& request);

} // namespace Quarnel::Vst
