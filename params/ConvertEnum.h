#pragma once

#include "params/ConvertFloat.h"
#include "params/arrays/ArrayBasic.h"

#include <string>
#include <vector>

namespace Quarnel {

// A choice of N named items. The plain value is the item's index, and item i sits at the normalised value
// (i + 0.5) / N, in the middle of its share of the travel.
class ConvertEnum : public ConvertFloat {
public:
    ConvertEnum() = default;
    explicit ConvertEnum(const char* itemList) { SetItems(itemList); }

    // The list is a text such as "Off, 1 Pole, 2 Pole".
    void SetItems(const char* itemList);

    // Gives -1 for a text that names no item.
    float TextToValue(const char* text) const override;
    StringFixed& ValueToText(StringFixed& out, float value, bool fullPrecision) const override;
    float ToNormalised(float value) const override;

    // Gives a fractional index, for the parameter to round.
    float FromNormalised(float normalised) const override;
    int GetNumSteps() const override { return static_cast<int>(items.size()); }

protected:
    std::vector<std::string> items;

private:
    float count = 0, invCount = 0;
};

// The step counts offered for LFO 2: a choice whose plain value is the number that the item names.
class ConvertEnumValues : public ConvertEnum {
public:
    ConvertEnumValues();

    // Of two items equally near, the lower wins.
    int GetNearestIndex(float value) const;

    // Gives the first item for a text that names none.
    float TextToValue(const char* text) const override;
    StringFixed& ValueToText(StringFixed& out, float value, bool fullPrecision) const override;
    float ToNormalised(float value) const override;
    float FromNormalised(float normalised) const override;

private:
    ArrayBasic<float> values;
};

// "No" or "Yes". It also reads 0 and 1, and off and on.
class ConvertSwitch : public ConvertEnum {
public:
    ConvertSwitch() : ConvertEnum("No, Yes") {}

    float TextToValue(const char* text) const override;
    StringFixed& ValueToText(StringFixed& out, float value, bool fullPrecision) const override;
    bool IsSwitch() const override { return true; }
};

} // namespace Quarnel
