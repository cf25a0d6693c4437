/*
 * Turns the written rows of the layout table into records in content units, knobs first and then
 * rectangles, each group in table order. MakeKnob and MakeRect turn y over so that it runs down
 * from the top, and MakeRecord widens the face by its inset and doubles the lengths. Knobs with
 * tick texts also get a scale, which the parameter's converter places and FindTick reads for
 * double clicks.
 */
#include "editor/Layout.h"

#include "editor/LayoutTable.h"

namespace Quarnel {
namespace {

constexpr float ContentUnitsPerLayoutUnit = 2;
constexpr float LayoutHeight = ContentHeight / ContentUnitsPerLayoutUnit;

// Half the angle that a numeral on a knob's scale covers.
constexpr float NumeralReach = juce::degreesToRadians(10.0f);

Picture SecondPictureOf(int parameter, Picture first) {
    if (first == Picture::ValueRing || first == Picture::DepthRing)
        return Picture::MacroKnob;
    if (parameter == ParamIndex::SourceView)
        return Picture::ButtonHighlighted;
    return first == Picture::DestButton ? Picture::DestButtonHighlighted : Picture::None;
}

// What knobs and rectangles have in common. The face is in layout units, measured from the top.
LayoutRecord MakeRecord(const auto& row, RowType type, juce::Rectangle<float> face, float inset) {
    LayoutRecord record;
    record.name = row.name;
    record.type = type;
    record.parameter = row.parameter;
    record.picture = row.picture;
    record.secondPicture = SecondPictureOf(row.parameter, row.picture);
    record.bounds = face.expanded(inset) * ContentUnitsPerLayoutUnit;
    record.inset = inset * ContentUnitsPerLayoutUnit;
    record.caption = row.caption;
    record.captionHeight = row.style.height * ContentUnitsPerLayoutUnit;
    record.captionOffset = juce::Point(row.style.x, row.style.y) * ContentUnitsPerLayoutUnit;
    return record;
}

LayoutRecord MakeKnob(const LayoutTable::KnobRow& row, const LayoutList::ConverterOf& converterOf) {
    const auto face = juce::Rectangle(2 * row.radius, 2 * row.radius);
    auto record = MakeRecord(row, RowType::Knob, face.withCentre({row.centreX, LayoutHeight - row.centreY}), row.ring);
    record.knobRadius = row.radius * ContentUnitsPerLayoutUnit;
    if (const auto texts = juce::StringArray::fromTokens(row.ticks, false); !texts.isEmpty())
        record.ticks = KnobTicks(texts, converterOf(row.parameter));
    return record;
}

LayoutRecord MakeRect(const LayoutTable::RectRow& row) {
    return MakeRecord(row, row.type, {row.left, LayoutHeight - row.top, row.width, row.height}, row.margin);
}

} // namespace

juce::Rectangle<float> LayoutRecord::GetItemWindow() const {
    const juce::Rectangle<float> window = GetFace().expanded(1, 2);
    if (name.endsWith("Source"))
        return window.withTrimmedRight(-1);
    // The key below has a face 36 layout units wide, so 74 is its 72 content units and 1 more on
    // either side. Pad's face starts one layout unit to the left of its key, hence the shift of 2.
    return window.withWidth(74).translated(picture == Picture::Pad ? 2 : 0, 0);
}

// The sectors are spaced evenly, while the positions follow the converter's curve. Two texts are
// the least, as a single one would make the step divide by zero.
KnobTicks::KnobTicks(const juce::StringArray& tickTexts, const ConvertValue& converter)
    : texts(tickTexts), startAngle(KnobStartAngle), stepAngle(KnobSweep / static_cast<float>(texts.size() - 1)) {
    for (const juce::String& text : texts)
        positions.push_back(converter.ToNormalised(converter.TextToValue(text.toRawUTF8())));
}

std::optional<float> KnobTicks::FindTick(float x, float y) const {
    const auto isWithin = [clicked = std::atan2(y, x)](float reach, float angle) {
        // The remainder lies between -pi and pi, so a click that atan2 puts at -135 degrees still
        // matches the start angle of 225.
        return std::abs(std::remainder(clicked - angle, juce::MathConstants<float>::twoPi)) <= reach;
    };

    // A numeral is printed where the pointer stands for its value, which can be in its neighbour's sector.
    for (const float position : positions)
        if (isWithin(NumeralReach, PointerAngle(position)))
            return position;

    // Five texts give steps of 67.5 degrees and sectors that reach 33.75 to each side, which
    // leaves 22.5 degrees at the bottom without a tick. With three texts the end sectors overlap
    // there, and the first one wins.
    for (size_t i = 0; i < positions.size(); ++i)
        if (isWithin(std::abs(stepAngle) / 2, startAngle + static_cast<float>(i) * stepAngle))
            return positions[i];
    return std::nullopt;
}

LayoutList::LayoutList(const ConverterOf& converterOf) {
    for (const auto& row : LayoutTable::Knobs)
        rows.push_back(MakeKnob(row, converterOf));
    for (const auto& row : LayoutTable::Rects)
        rows.push_back(MakeRect(row));
}

const LayoutRecord* LayoutList::Find(juce::StringRef name) const {
    const auto found = std::ranges::find_if(rows, [name](const LayoutRecord& row) { return row.name == name; });
    return found != rows.end() ? &*found : nullptr;
}

} // namespace Quarnel
