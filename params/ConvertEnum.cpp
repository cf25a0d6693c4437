#include "params/ConvertEnum.h"

#include "params/NumberText.h"
#include "params/PlainText.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {

void ConvertEnum::SetItems(const char* itemList) {
    items = SplitList(itemList);
    count = static_cast<float>(items.size());
    invCount = 1 / count;
}

float ConvertEnum::TextToValue(const char* text) const {
    const auto found = std::ranges::find_if(items, [&](auto& item) { return EqualsIgnoringCase(item, ViewOf(text)); });
    return found != items.end() ? static_cast<float>(found - items.begin()) : -1;
}

StringFixed& ConvertEnum::ValueToText(StringFixed& out, float value, bool) const {
    const float index = std::trunc(value + 0.5f);
    out.Assign(index >= 0 && index < count ? items[static_cast<int>(index)].c_str() : "");
    return out;
}

float ConvertEnum::ToNormalised(float value) const {
    return Limit((value + 0.5f) * invCount, 0.0f, 1.0f);
}

float ConvertEnum::FromNormalised(float normalised) const {
    return Limit(count * normalised - 0.5f, 0.0f, std::max(count - 1, 0.0f));
}

ConvertEnumValues::ConvertEnumValues() : ConvertEnum("2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 20, 24, 28, 32") {
    for (const auto& item : items)
        values.Add(static_cast<float>(TextToNumber(item)));
    lo = std::ranges::min(values);
    hi = std::ranges::max(values);
}

int ConvertEnumValues::GetNearestIndex(float value) const {
    const auto distance = [target = Limit(value, lo, hi)](float item) { return std::abs(item - target); };
    return static_cast<int>(std::ranges::min_element(values, {}, distance) - values.begin());
}

float ConvertEnumValues::TextToValue(const char* text) const {
    return values[std::max(static_cast<int>(ConvertEnum::TextToValue(text)), 0)];
}

StringFixed& ConvertEnumValues::ValueToText(StringFixed& out, float value, bool) const {
    out.Assign(items[GetNearestIndex(value)].c_str());
    return out;
}

float ConvertEnumValues::ToNormalised(float value) const {
    return ConvertEnum::ToNormalised(static_cast<float>(GetNearestIndex(value)));
}

float ConvertEnumValues::FromNormalised(float normalised) const {
    return values[static_cast<int>(ConvertEnum::FromNormalised(normalised) + 0.5f)];
}

float ConvertSwitch::TextToValue(const char* text) const {
    const auto beginsWith = [view = ViewOf(text)](std::string_view start) {
        return EqualsIgnoringCase(view.substr(0, start.size()), start);
    };
    if (beginsWith("0") || beginsWith("n") || beginsWith("of"))
        return 0;
    if (beginsWith("1") || beginsWith("y") || beginsWith("on"))
        return 1;
    return -1;
}

StringFixed& ConvertSwitch::ValueToText(StringFixed& out, float value, bool fullPrecision) const {
    return ConvertEnum::ValueToText(out, value >= 0.5f ? 1 : 0, fullPrecision);
}

} // namespace Quarnel
