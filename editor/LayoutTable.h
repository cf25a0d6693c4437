/*
 * Holds the data from which the layout list is built: one constant array of knobs and one of
 * rectangles. LayoutList walks Knobs and then Rects, and its MakeRecord reads the fields that both
 * row types share by the same names, so a renamed field has to change in both. Values are matched
 * to fields by position alone, and two numbers that change places still compile. Bare names in the
 * rows are enumerators of Picture and RowType; parameters carry a prefix, as some of them, such as
 * Lfo2Level, share their name with a picture.
 */
#pragma once

#include "editor/Layout.h"
#include "plugin/ParamIndex.h"

// The rows of the layout as they are written: in layout units, the pixels of the smaller background picture, with y
// measured upwards from its bottom edge. Run scripts/artwork after a change.
namespace Quarnel::LayoutTable {

// MakeRecord doubles all three numbers into content units. Unlike the position of a row, y is not
// turned over on the way: ItemText comes out with a height of 20 and an offset of (16, -2).
struct CaptionStyle {
    float height, x, y;
};

// A knob is placed by its centre, and its face is a square of twice the radius. For LpFreq, 394 -
// 304 puts the centre 90 below the top, radius 32 gives a face of 64, and the ring of 20 widens
// that to 104. Doubled, the bounds are (1596, 76, 208, 208). The row has no type because MakeKnob
// fills in RowType::Knob.
struct KnobRow {
    // LayoutList::Find returns the first row of a name, so a name must be unique across both
    // arrays, or the later row cannot be found.
    const char* name;
    // The ring lies outside the radius and becomes the record's inset, as the margin of a
    // rectangle does. The radius is also kept by itself, as knobRadius.
    float centreX, centreY, radius, ring;
    // Chooses the converter that places the ticks, so a row with tick texts needs a real parameter
    // here and not NoParameter.
    int parameter;
    // ValueRing and DepthRing also bring MacroKnob as the second picture. The other knobs in the
    // table get none.
    Picture picture;
    const char* caption;
    CaptionStyle style;
    // Tick texts separated by spaces, in clockwise order from the lower left. The parameter's
    // converter has to understand each of them, such as 4k or 250mS, and none can contain a space.
    // A scale needs at least two; without any, the knob has no ticks to click. Their number sets
    // the size of the sectors: "0 50 100" makes steps of 135 degrees, and "0 6 12 18 24" steps of
    // 67.5.
    const char* ticks;
};

// A rectangle is placed by its left and upper edges and reaches downwards from there, although y
// runs upwards. HpActive has its top at 354, which is 394 - 354 = 40 below the panel's upper edge.
// The margin of 3 turns its face of 36 by 24 into 42 by 30 at (335, 37), and doubled the bounds
// are (670, 74, 84, 60).
struct RectRow {
    // Rows can share a parameter, as the SourceView and DestSelect buttons do, and then only the
    // name and the place tell them apart. GetItemWindow reads the name too: a selector whose name
    // ends in "Source" gets a wider window, so renaming one can change its look.
    const char* name;
    RowType type;
    // Width and height are those of the face. The margin is added on all four sides, and GetFace
    // takes it off again. Power, with no margin, comes out as (8, 8, 56, 42), which is also
    // TopBar::Power, so the two have to change together.
    float left, top, width, height, margin;
    // NoParameter is allowed here, as MakeRect asks for no converter; the areas and the LEDs use
    // it. SourceView makes ButtonHighlighted the second picture of its buttons.
    int parameter;
    // DestButton brings DestButtonHighlighted as its second picture, and Pad moves the item window
    // 2 content units to the right.
    Picture picture;
    const char* caption;
    CaptionStyle style;
};

using enum Picture;
using enum RowType;
namespace P = ParamIndex;

// clang-format off
inline constexpr CaptionStyle NoText        {0,  0,  0};
// For the knobs with a ring of 20. The offset of -14 becomes -28 in content units.
inline constexpr CaptionStyle LargeKnobText {15, 0,  -14};
// For the knobs of radius 16 that have the SmallKnob picture, with a ring of only 6.
inline constexpr CaptionStyle SmallKnobText {11, 0,  -2};
// Used by DestValue alone, and the one style whose y is positive.
inline constexpr CaptionStyle ValueKnobText {10, 0,  4};
inline constexpr CaptionStyle ItemText      {10, 8,  -1};
// For HpActive and LpActive, with larger letters than the 14 of the other ActiveButton rows.
inline constexpr CaptionStyle StageText     {16, 0,  -1.5};
inline constexpr CaptionStyle ActiveText    {14, 0,  -1.5};
inline constexpr CaptionStyle ActiveText1   {14, 1,  -1.5}; // A final 1 leaves a gap on its right.
// For keys with a face 14 high, against the 24 of the ActiveButton rows.
inline constexpr CaptionStyle ButtonText    {10, 0,  -1};
// The same shift as in ActiveText1, 2 content units, for the small keys "LFO 1" and "ENV 1".
inline constexpr CaptionStyle ButtonText1   {10, 1,  -1};
// The x of 12 equals the width of the Mod faces, which lie on the left end of the Dest faces. If
// one changes, the other has to follow.
inline constexpr CaptionStyle DestText      {10, 12, -1};

// The twelve larger knobs come first, with a ring of 20, and the rest have radius 16 and a ring of
// 6. The last six stand 54 units apart, except for a place left free at 456 + 54 = 510. The
// Modulation rectangle is centred there, as 480 + 60 / 2 = 510. The SourceView keys are centred
// under these knobs, the first at 330 + 36 / 2 = 348 under DestValue, so a knob and its key should
// move together.
inline constexpr KnobRow Knobs[] = {
    {"LpFreq",      850, 304,   32,   20, P::LpFreq,      CutoffKnob, "Cutoff",    LargeKnobText, "0 135 800 4k 20k"},
    {"HpFreq",      170, 304,   32,   20, P::HpFreq,      CutoffKnob, "Cutoff",    LargeKnobText, "0 135 800 4k 20k"},
    {"HpRes",       284, 294.5, 22.5, 20, P::HpRes,       FilterKnob, "Resonance", LargeKnobText, "0 25 50 75 100 125"},
    {"HpDrive",     56,  294.5, 22.5, 20, P::HpDrive,     FilterKnob, "Drive",     LargeKnobText, "0 6 12 18 24"},
    {"LpRes",       964, 294.5, 22.5, 20, P::LpRes,       FilterKnob, "Resonance", LargeKnobText, "0 25 50 75 100 125"},
    {"LpDrive",     736, 294.5, 22.5, 20, P::LpDrive,     FilterKnob, "Drive",     LargeKnobText, "0 6 12 18 24"},
    {"Pre",         89,  192.5, 22.5, 20, P::Pre,         LevelKnob,  "Pre Gain",  LargeKnobText, "-oo -12 0 12 24"},
    {"Post",        175, 192.5, 22.5, 20, P::Post,        LevelKnob,  "Post Gain", LargeKnobText, "-oo -12 0 12 24"},
    {"Mix",         261, 192.5, 22.5, 20, P::Mix,         LevelKnob,  "Mix",       LargeKnobText, "0 50 100"},
    {"Shift",       759, 192.5, 22.5, 20, P::Shift,       LevelKnob,  "Shift",     LargeKnobText, "-72 -48 -24 0 24 48 72"},
    {"Spread",      845, 192.5, 22.5, 20, P::Spread,      LevelKnob,  "Spread",    LargeKnobText, "-72 -48 -24 0 24 48 72"},
    {"Glide",       931, 192.5, 22.5, 20, P::Glide,       LevelKnob,  "Glide",     LargeKnobText, "0mS 250mS 10S"},
    {"Lfo1Rate",    84,  110,   16,   6,  P::Lfo1Rate,    SmallKnob,  "Rate",      SmallKnobText, "0hz 0.5hz 2hz 8hz 32hz"},
    {"Lfo1Mult",    138, 110,   16,   6,  P::Lfo1Mult,    SmallKnob,  "Mult",      SmallKnobText, "1 4 64 1024 32768"},
    {"Lfo1Spread",  84,  42,    16,   6,  P::Lfo1Spread,  SmallKnob,  "Spread",    SmallKnobText, "-360 -270 -180 -90 0 90 180 270 360"},
    {"Lfo2Rate",    248, 110,   16,   6,  P::Lfo2Rate,    SmallKnob,  "Rate",      SmallKnobText, "0hz 0.5hz 2hz 8hz 32hz"},
    {"Lfo2Mult",    302, 110,   16,   6,  P::Lfo2Mult,    SmallKnob,  "Mult",      SmallKnobText, "1 4 64 1024 32768"},
    {"Lfo2Asym",    356, 110,   16,   6,  P::Lfo2Asym,    SmallKnob,  "Asym",      SmallKnobText, "-100 -75 -50 -25 0 25 50 75 100"},
    {"Lfo2Curve",   410, 110,   16,   6,  P::Lfo2Curve,   SmallKnob,  "Curve",     SmallKnobText, "-100 -75 -50 -25 0 25 50 75 100"},
    {"Lfo2Swing",   248, 42,    16,   6,  P::Lfo2Swing,   SmallKnob,  "Swing",     SmallKnobText, "-100 -75 -50 -25 0 25 50 75 100"},
    {"Lfo2Rand",    302, 42,    16,   6,  P::Lfo2Rand,    SmallKnob,  "Random",    SmallKnobText, "-100 -75 -50 -25 0 25 50 75 100"},
    {"Lfo2Phase",   356, 42,    16,   6,  P::Lfo2Phase,   SmallKnob,  "Phase",     SmallKnobText, "-360 -270 -180 -90 0 90 180 270 360"},
    {"Lfo2Spread",  410, 42,    16,   6,  P::Lfo2Spread,  SmallKnob,  "Spread",    SmallKnobText, "-360 -270 -180 -90 0 90 180 270 360"},
    {"Env1Attack",  616, 110,   16,   6,  P::Env1Attack,  SmallKnob,  "Attack",    SmallKnobText, "0.1mS 50mS 10S"},
    {"Env1Hold",    670, 110,   16,   6,  P::Env1Hold,    SmallKnob,  "Hold",      SmallKnobText, "0mS 500mS 10S"},
    {"Env1Release", 724, 110,   16,   6,  P::Env1Release, SmallKnob,  "Release",   SmallKnobText, "10mS 500mS 10S"},
    {"Env1Sens",    778, 110,   16,   6,  P::Env1Sens,    SmallKnob,  "Sens",      SmallKnobText, "0 50 100"},
    {"Env2Attack",  616, 42,    16,   6,  P::Env2Attack,  SmallKnob,  "Attack",    SmallKnobText, "0.1mS 50mS 10S"},
    {"Env2Hold",    670, 42,    16,   6,  P::Env2Hold,    SmallKnob,  "Hold",      SmallKnobText, "0mS 500mS 10S"},
    {"Env2Release", 724, 42,    16,   6,  P::Env2Release, SmallKnob,  "Release",   SmallKnobText, "10mS 500mS 10S"},
    {"Env2Sens",    778, 42,    16,   6,  P::Env2Sens,    SmallKnob,  "Sens",      SmallKnobText, "0 50 100"},
    {"Track",       936, 42,    16,   6,  P::Track,       SmallKnob,  "Track",     SmallKnobText, ""},
    {"DestValue",   348, 189,   16,   6,  P::DestValue,   ValueRing,  "Value",     ValueKnobText, ""},
    {"DepthLfo1",   402, 189,   16,   6,  P::DepthLfo1,   DepthRing,  "",          NoText,        ""},
    {"DepthLfo2",   456, 189,   16,   6,  P::DepthLfo2,   DepthRing,  "",          NoText,        ""},
    {"DepthEnv1",   564, 189,   16,   6,  P::DepthEnv1,   DepthRing,  "",          NoText,        ""},
    {"DepthEnv2",   618, 189,   16,   6,  P::DepthEnv2,   DepthRing,  "",          NoText,        ""},
    {"DepthFm",     672, 189,   16,   6,  P::DepthFm,     DepthRing,  "",          NoText,        ""},
};

// Some rows lie on others and have to move with them. HpCircuit, Routing and LpCircuit run along
// the top of Visualiser with gaps of one unit: 389 + 60 = 449, 450 + 120 = 570, and 571 + 60 = 631
// is also its right edge, 389 + 242. Each Mod row has the left and top of its Dest row and covers
// the first 12 of its 48 units. Each ItemSelector has a Momentary key below it with the same
// parameter and a B after the name, and GetItemWindow relies on how the two line up.
inline constexpr RectRow Rects[] = {
    {"Visualiser",     Area,         389, 365,   242, 118, 0, NoParameter,     None,         "",          NoText},
    {"HpCircuit",      TextSelector, 389, 365,   60,  14,  0, P::HpCircuit,    None,         "",          NoText},
    {"LpCircuit",      TextSelector, 571, 365,   60,  14,  0, P::LpCircuit,    None,         "",          NoText},
    {"Routing",        TextSelector, 450, 365,   120, 14,  0, P::Routing,      None,         "",          NoText},
    {"Lfo2Pattern",    TextSelector, 389, 261,   60,  14,  0, P::Lfo2Pattern,  None,         "",          NoText},
    {"Lfo2Steps",      TextSelector, 571, 261,   60,  14,  0, P::Lfo2Steps,    None,         "",          NoText},
    {"InfoLabel",      Area,         450, 261,   120, 14,  0, NoParameter,     None,         "",          NoText},
    {"Modulation",     Area,         480, 162,   60,  8,   2, NoParameter,     None,         "",          NoText},
    {"PadLed",         Toggle,       28,  219,   10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"HpDriveLed",     Toggle,       51,  339,   10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"LpDriveLed",     Toggle,       731, 339,   10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"Lfo1Led0",       Toggle,       23,  103,   10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"Lfo1Led1",       Toggle,       33,  103,   10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"Lfo2Led0",       Toggle,       187, 103,   10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"Lfo2Led1",       Toggle,       197, 103,   10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"Env1Led",        Toggle,       512, 104.5, 10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"Env2Led",        Toggle,       512, 36.5,  10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"FmLed0",         Toggle,       875, 103,   10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"FmLed1",         Toggle,       885, 103,   10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"MidiLed",        Toggle,       880, 41,    10,  5,   0, NoParameter,     Led,          "",          NoText},
    {"Lfo1Level",      ItemSelector, 120, 57,    40,  24,  2, P::Lfo1Level,    ThreeItems,   AutoCaption, ItemText},
    {"Lfo2Level",      ItemSelector, 443, 57,    40,  24,  2, P::Lfo2Level,    Lfo2Level,    AutoCaption, ItemText},
    {"Lfo2Source",     ItemSelector, 443, 131,   40,  48,  2, P::Lfo2Source,   Lfo2Source,   AutoCaption, ItemText},
    {"Env1Mode",       ItemSelector, 547, 125,   40,  24,  2, P::Env1Mode,     ThreeItems,   AutoCaption, ItemText},
    {"Env1Source",     ItemSelector, 811, 133,   40,  32,  2, P::Env1Source,   Env1Source,   AutoCaption, ItemText},
    {"Env2Mode",       ItemSelector, 547, 57,    40,  24,  2, P::Env2Mode,     ThreeItems,   AutoCaption, ItemText},
    {"Env2Source",     ItemSelector, 811, 65,    40,  32,  2, P::Env2Source,   Env2Source,   AutoCaption, ItemText},
    {"FmLevel",        ItemSelector, 918, 131,   40,  24,  2, P::FmLevel,      FmLevel,      AutoCaption, ItemText},
    {"FmSource",       ItemSelector, 969, 123,   40,  16,  2, P::FmSource,     FmSource,     AutoCaption, ItemText},
    {"Pad",            ItemSelector, 15,  209,   40,  40,  2, P::Pad,          Pad,          AutoCaption, ItemText},
    {"GlideMode",      ItemSelector, 969, 213,   40,  24,  2, P::GlideMode,    GlideMode,    AutoCaption, ItemText},
    {"HpActive",       Toggle,       338, 354,   36,  24,  3, P::HpActive,     ActiveButton, "HP",        StageText},
    {"Hp4Pole",        Toggle,       338, 323,   36,  14,  3, P::Hp4Pole,      Button,       "4 POLE",    ButtonText},
    {"HpSafeRes",      Toggle,       266, 354,   36,  14,  3, P::HpSafeRes,    Button,       "SAFE",      ButtonText},
    {"LpActive",       Toggle,       646, 354,   36,  24,  3, P::LpActive,     ActiveButton, "LP",        StageText},
    {"Lp4Pole",        Toggle,       646, 323,   36,  14,  3, P::Lp4Pole,      Button,       "4 POLE",    ButtonText},
    {"LpSafeRes",      Toggle,       945, 354,   36,  14,  3, P::LpSafeRes,    Button,       "SAFE",      ButtonText},
    {"PadB",           Momentary,    16,  165,   36,  14,  3, P::Pad,          Button,       "PAD",       ButtonText},
    {"GlideModeB",     Momentary,    969, 185,   36,  14,  3, P::GlideMode,    Button,       "MODE",      ButtonText},
    {"GlideTrack",     Toggle,       969, 165,   36,  14,  3, P::GlideTrack,   Button,       "TRACK",     ButtonText},
    {"StepShSp",       Toggle,       784, 232,   36,  14,  3, P::StepShSp,     Button,       "STEP",      ButtonText},
    {"SourceViewOff",  Toggle,       330, 165,   36,  14,  3, P::SourceView,   Button,       "OFF",       ButtonText},
    {"SourceViewLfo1", Toggle,       384, 165,   36,  14,  3, P::SourceView,   Button,       "LFO 1",     ButtonText1},
    {"SourceViewLfo2", Toggle,       438, 165,   36,  14,  3, P::SourceView,   Button,       "LFO 2",     ButtonText},
    {"SourceViewEnv1", Toggle,       546, 165,   36,  14,  3, P::SourceView,   Button,       "ENV 1",     ButtonText1},
    {"SourceViewEnv2", Toggle,       600, 165,   36,  14,  3, P::SourceView,   Button,       "ENV 2",     ButtonText},
    {"SourceViewFm",   Toggle,       654, 165,   36,  14,  3, P::SourceView,   Button,       "FM",        ButtonText},
    {"DestHpFreq",     Toggle,       324, 232,   48,  14,  3, P::DestSelect,   DestButton,   "HP FREQ",   DestText},
    {"DestHpRes",      Toggle,       378, 232,   48,  14,  3, P::DestSelect,   DestButton,   "HP RES",    DestText},
    {"DestShift",      Toggle,       432, 232,   48,  14,  3, P::DestSelect,   DestButton,   "SHIFT",     DestText},
    {"DestLpFreq",     Toggle,       486, 232,   48,  14,  3, P::DestSelect,   DestButton,   "LP FREQ",   DestText},
    {"DestLpRes",      Toggle,       540, 232,   48,  14,  3, P::DestSelect,   DestButton,   "LP RES",    DestText},
    {"DestPre",        Toggle,       594, 232,   48,  14,  3, P::DestSelect,   DestButton,   "PRE",       DestText},
    {"DestPost",       Toggle,       648, 232,   48,  14,  3, P::DestSelect,   DestButton,   "POST",      DestText},
    {"ModHpFreq",      Toggle,       324, 232,   12,  14,  3, P::ModHpFreq,    None,         "",          NoText},
    {"ModHpRes",       Toggle,       378, 232,   12,  14,  3, P::ModHpRes,     None,         "",          NoText},
    {"ModShift",       Toggle,       432, 232,   12,  14,  3, P::ModShift,     None,         "",          NoText},
    {"ModLpFreq",      Toggle,       486, 232,   12,  14,  3, P::ModLpFreq,    None,         "",          NoText},
    {"ModLpRes",       Toggle,       540, 232,   12,  14,  3, P::ModLpRes,     None,         "",          NoText},
    {"ModPre",         Toggle,       594, 232,   12,  14,  3, P::ModPre,       None,         "",          NoText},
    {"ModPost",        Toggle,       648, 232,   12,  14,  3, P::ModPost,      None,         "",          NoText},
    {"Lfo1Active",     Toggle,       15,  131,   36,  24,  3, P::Lfo1Active,   ActiveButton, "LFO 1",     ActiveText1},
    {"Lfo1Trig",       Momentary,    15,  89,    36,  14,  3, P::Lfo1Trig,     Button,       "TRIG",      ButtonText},
    {"Lfo1Sync",       Toggle,       15,  69,    36,  14,  3, P::Lfo1Sync,     Button,       "SYNC",      ButtonText},
    {"Lfo1Uni",        Toggle,       15,  49,    36,  14,  3, P::Lfo1Uni,      Button,       "UNI",       ButtonText},
    {"Lfo1Midi",       Toggle,       15,  29,    36,  14,  3, P::Lfo1Midi,     Button,       "MIDI",      ButtonText},
    {"Lfo1LevelB",     Momentary,    120, 29,    36,  14,  3, P::Lfo1Level,    Button,       "LEVEL",     ButtonText},
    {"Lfo2Active",     Toggle,       179, 131,   36,  24,  3, P::Lfo2Active,   ActiveButton, "LFO 2",     ActiveText},
    {"Lfo2Trig",       Momentary,    179, 89,    36,  14,  3, P::Lfo2Trig,     Button,       "TRIG",      ButtonText},
    {"Lfo2Sync",       Toggle,       179, 69,    36,  14,  3, P::Lfo2Sync,     Button,       "SYNC",      ButtonText},
    {"Lfo2Uni",        Toggle,       179, 49,    36,  14,  3, P::Lfo2Uni,      Button,       "UNI",       ButtonText},
    {"Lfo2Once",       Toggle,       179, 29,    36,  14,  3, P::Lfo2Once,     Button,       "ONCE",      ButtonText},
    {"Lfo2SourceB",    Momentary,    443, 79,    36,  14,  3, P::Lfo2Source,   Button,       "SOURCE",    ButtonText},
    {"Lfo2LevelB",     Momentary,    443, 29,    36,  14,  3, P::Lfo2Level,    Button,       "LEVEL",     ButtonText},
    {"Env1Active",     Toggle,       499, 131,   36,  24,  3, P::Env1Active,   ActiveButton, "ENV 1",     ActiveText1},
    {"Env1Trig",       Momentary,    499, 97,    36,  14,  3, P::Env1Trig,     Button,       "TRIG",      ButtonText},
    {"Env1ModeB",      Momentary,    547, 97,    36,  14,  3, P::Env1Mode,     Button,       "MODE",      ButtonText},
    {"Env1SourceB",    Momentary,    811, 97,    36,  14,  3, P::Env1Source,   Button,       "SOURCE",    ButtonText},
    {"Env2Active",     Toggle,       499, 63,    36,  24,  3, P::Env2Active,   ActiveButton, "ENV 2",     ActiveText},
    {"Env2Trig",       Momentary,    499, 29,    36,  14,  3, P::Env2Trig,     Button,       "TRIG",      ButtonText},
    {"Env2ModeB",      Momentary,    547, 29,    36,  14,  3, P::Env2Mode,     Button,       "MODE",      ButtonText},
    {"Env2SourceB",    Momentary,    811, 29,    36,  14,  3, P::Env2Source,   Button,       "SOURCE",    ButtonText},
    {"FmActive",       Toggle,       867, 131,   36,  24,  3, P::FmActive,     ActiveButton, "FM",        ActiveText},
    {"FmLevelB",       Momentary,    918, 103,   36,  14,  3, P::FmLevel,      Button,       "LEVEL",     ButtonText},
    {"FmSourceB",      Momentary,    969, 103,   36,  14,  3, P::FmSource,     Button,       "SOURCE",    ButtonText},
    {"MidiActive",     Toggle,       867, 69,    36,  24,  3, P::MidiActive,   ActiveButton, "MIDI",      ActiveText},
    {"Legato",         Toggle,       867, 29,    36,  14,  3, P::Legato,       Button,       "LEGATO",    ButtonText},
    {"HpKeyTrack",     Toggle,       969, 69,    36,  14,  3, P::HpKeyTrack,   Button,       "HP",        ButtonText},
    {"LpKeyTrack",     Toggle,       969, 49,    36,  14,  3, P::LpKeyTrack,   Button,       "LP",        ButtonText},
    {"Lfo2KeyTrack",   Toggle,       969, 29,    36,  14,  3, P::Lfo2KeyTrack, Button,       "LFO 2",     ButtonText},
    {"Power",          Toggle,       4,   390,   28,  21,  0, P::Power,        None,         "",          NoText},
};
// clang-format on

} // namespace Quarnel::LayoutTable
