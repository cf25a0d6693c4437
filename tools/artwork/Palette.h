#pragma once

#include "tools/artwork/Shading.h"

// The lamps of the panel. Amber says what is switched on or chosen, and blue belongs to the modulation.
namespace Quarnel::Art {

struct Lamp {
    Vec3 core, body, spill;
};

inline const Lamp AmberLamp{Linear(0xffe87a), Linear(0xf7b500), Linear(0xffb000)};
inline const Lamp BlueLamp{Linear(0xa4e6ff), Linear(0x38aef5), Linear(0x1e9bff)};
inline const Lamp GreenLamp{Linear(0xc8ffb0), Linear(0x3fdc48), Linear(0x28d038)};
inline const Lamp RedLamp{Linear(0xffb59a), Linear(0xff3018), Linear(0xff2810)};
inline const Lamp WhiteLamp{Linear(0xffffff), Linear(0xe4f4ff), Linear(0xbfe6ff)};

} // namespace Quarnel::Art
