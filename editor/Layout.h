#pragma once

#include "editor/Picture.h"
#include "params/ConvertValue.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>
#include <vector>

namespace Quarnel {

// Everything here is in content units: the pixels of the larger background picture, measured from its top left.
inline constexpr int ContentWidth = 2040;
inline constexpr int ContentHeight = 788;

namespace TopBar {
inline const juce::Rectangle<int> Power{8, 8, 56, 42};
inline const juce::Rectangle<int> Title{68, 8, 204, 42};
inline const juce::Rectangle<int> Compare{276, 8, 136, 42};
inline const juce::Rectangle<int> Preset{416, 8, 1208, 42};
inline const juce::Rectangle<int> Oversampling{1628, 8, 132, 42};
inline const juce::Rectangle<int> Version{1764, 8, 132, 42};
inline const juce::Rectangle<int> Channels{1900, 8, 132, 42};
} // namespace TopBar

// A knob turns clockwise from the lower left to the lower right. Angles are in radians, anticlockwise from the right.
inline constexpr float KnobStartAngle = juce::degreesToRadians(225.0f);
inline constexpr float KnobSweep = juce::degreesToRadians(-270.0f);

constexpr float PointerAngle(float normalised) {
    return KnobStartAngle + normalised * KnobSweep;
}

// The marks of a knob's scale. Tick i owns the sector around the angle startAngle + i * stepAngle.
struct KnobTicks {
    KnobTicks() = default;
    KnobTicks(const juce::StringArray& texts, const ConvertValue& converter);

    // The normalised value that a double click at this offset from the knob's centre (y upwards) chooses, if any.
    std::optional<float> FindTick(float x, float y) const;

    juce::StringArray texts;
    std::vector<float> positions; // normalised
    float startAngle = 0;
    float stepAngle = 0;
};

enum class RowType {
    Knob = 1,
    TextSelector,
    ItemSelector,
    ItemSelectorAcross,
    Momentary, // trigger and increment buttons
    Toggle,    // toggle and radio buttons, and LEDs
    Area
};

// The caption of a selector that writes the names of its items.
inline constexpr const char* AutoCaption = "Auto";
inline constexpr int NoParameter = -1;

// The place and the look of one control.
struct LayoutRecord {
    juce::Rectangle<int> GetBounds() const { return bounds.getSmallestIntegerContainer(); }
    // Inside the margin, in the row's own coordinates.
    juce::Rectangle<float> GetFace() const { return bounds.withZeroOrigin().reduced(inset); }
    // The glass of an item selector, in which the artwork lists the items and the widget writes their names, in the
    // row's own coordinates. It is as wide as the key below it, unless its names are longer.
    juce::Rectangle<float> GetItemWindow() const;

    juce::String name;
    RowType type = RowType::Area;
    int parameter = NoParameter;
    Picture picture = Picture::None;
    Picture secondPicture = Picture::None;

    juce::Rectangle<float> bounds;
    float inset = 0; // the ring around a knob, or the margin around a rectangle
    float knobRadius = 0;
    float dragDistance = 400;
    KnobTicks ticks;

    juce::String caption;
    float captionHeight = 0;
    juce::Point<float> captionOffset;
};

// The layout table, from which both the editor and its artwork are built. Its rows never move.
class LayoutList {
public:
    using ConverterOf = std::function<const ConvertValue&(int parameter)>;

    // The converters place the ticks of the knobs.
    explicit LayoutList(const ConverterOf& converterOf);

    // Null when there is no such row.
    const LayoutRecord* Find(juce::StringRef name) const;

    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }

private:
    std::vector<LayoutRecord> rows;
};

} // namespace Quarnel
