#pragma once

#include "plugin/BusLayout.h"
#include "plugin/aax/Interface.h"

#include <vector>

namespace Quarnel::Aax {

// The layouts that AAX can carry, one for each width of the main bus.
std::vector<BusLayout> OfferedLayouts();

// The plug-in, with a component for each of those layouts.
const Definition& Describe();

} // namespace Quarnel::Aax
