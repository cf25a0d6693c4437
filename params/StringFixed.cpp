#include "params/StringFixed.h"

#include "params/NumberText.h"

namespace Quarnel {

void StringFixed::Clear() {
    text[0] = 0;
    length = 0;
}

int StringFixed::Assign(const char* source) {
    if (source == nullptr || source == text)
        return 0;
    length = 0;
    return Append(source);
}

int StringFixed::Append(const char* source) {
    if (source == nullptr || source == text)
        return 0;
    const int start = length;
    while (*source != 0 && length < MaxLength)
        text[length++] = *source++;
    text[length] = 0;
    return length - start;
}

void StringFixed::SetFloat(double value, int decimals) {
    length = FloatToText(text, sizeof text, value, decimals);
}

} // namespace Quarnel
