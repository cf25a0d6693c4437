#pragma once

#include "editor/Layout.h"
#include "tools/artwork/Shading.h"

namespace Quarnel::Art {

// One plate of the front panel. The top row has the room for a large title; the others have a small one with a rule.
struct Section {
    const char* title;
    Rect plate;
    bool isStage = false;
};

// clang-format off
inline const Section Sections[] = {
    {"HIGH-PASS",       {6,    56,  762, 238}, true},
    {"LOW-PASS",        {1272, 56,  762, 238}, true},
    {"LEVELS",          {6,    297, 621, 196}},
    {"MOD MATRIX",      {630,  297, 781, 196}},
    {"SHIFT AND GLIDE", {1414, 297, 620, 196}},
    {"LFO 1",           {6,    496, 333, 286}},
    {"LFO 2",           {342,  496, 639, 286}},
    {"ENVELOPES",       {984,  496, 731, 286}},
    {"FM",              {1718, 496, 316, 121}},
    {"MIDI",            {1718, 620, 316, 162}},
};
// clang-format on

// The badge in the middle of the panel, between the macro knobs.
inline Rect EmblemPlace(const LayoutList& layout) {
    return Rect(62, 62).withCentre(
        {layout.Find("Modulation")->bounds.getCentreX(), layout.Find("DestValue")->bounds.getCentreY()});
}

} // namespace Quarnel::Art
