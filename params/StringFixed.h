#pragma once

namespace Quarnel {

// A short text that never touches the heap. What does not fit is cut off.
class StringFixed {
public:
    static constexpr int MaxLength = 127;

    void Clear();

    // Both return the number of characters that they took. A null source, or this text itself, changes nothing.
    int Assign(const char* source);
    int Append(const char* source);

    // Replaces the text with the number, as FloatToText writes it.
    void SetFloat(double value, int decimals);

    const char* GetChars() const { return text; }

private:
    char text[MaxLength + 1] = {};
    int length = 0;
};

} // namespace Quarnel
