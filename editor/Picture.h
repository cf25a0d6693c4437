#pragma once

#include <array>
#include <cstddef>

namespace Quarnel {

// The embedded PNG pictures, which scripts/artwork draws.
enum class Picture {
    Background,
    Background2x,
    BackgroundSmall, // a quarter of the content's size, with print that can be read there
    CutoffKnob,
    FilterKnob,
    LevelKnob,
    SmallKnob,
    MacroKnob,
    DepthRing,
    ValueRing,
    ThreeItems,
    Lfo2Level,
    FmLevel,
    GlideMode,
    Lfo2Source,
    Env1Source,
    Env2Source,
    FmSource,
    Pad,
    Button,
    ActiveButton,
    ButtonHighlighted,
    DestButton,
    DestButtonHighlighted,
    Led,
    None
};

inline constexpr size_t NumPictures = static_cast<size_t>(Picture::None);

// A film strip stacks its frames from top to bottom, each as large as the widget that shows it.
struct PictureFile {
    const char* name;
    int frames;
};

// clang-format off
inline constexpr std::array<PictureFile, NumPictures> PictureFiles{{
    {"Background.png",            1},
    {"Background2x.png",          1},
    {"BackgroundSmall.png",       1},
    {"CutoffKnob.png",            129},
    {"FilterKnob.png",            129},
    {"LevelKnob.png",             129},
    {"SmallKnob.png",             129},
    {"MacroKnob.png",             129},
    {"DepthRing.png",             27},
    {"ValueRing.png",             25},
    {"ThreeItems.png",            3},
    {"Lfo2Level.png",             3},
    {"FmLevel.png",               3},
    {"GlideMode.png",             3},
    {"Lfo2Source.png",            6},
    {"Env1Source.png",            4},
    {"Env2Source.png",            4},
    {"FmSource.png",              2},
    {"Pad.png",                   5},
    {"Button.png",                7},
    {"ActiveButton.png",          7},
    {"ButtonHighlighted.png",     7},
    {"DestButton.png",            7},
    {"DestButtonHighlighted.png", 7},
    {"Led.png",                   4},
}};
// clang-format on

// The embedded SVG drawings.
enum class Drawing { PowerIcon, ModulationIcon, Logo };

inline constexpr std::array DrawingFiles{"PowerIcon.svg", "ModulationIcon.svg", "Logo.svg"};

} // namespace Quarnel
