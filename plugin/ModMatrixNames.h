#pragma once

#include "params/StringFixed.h"

namespace Quarnel {

// Empty for an index that names nothing.
StringFixed GetModSourceName(int source);
StringFixed GetModDestName(int dest);

// The name of a cell's parameter, such as "Lfo1]HpFreq".
StringFixed GetModCellName(int source, int dest);

} // namespace Quarnel
