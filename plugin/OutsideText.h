#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>

namespace Quarnel {

// Text from a file or a host: UTF-8, UTF-16 with a byte-order mark, or else the Western code page of Windows.
inline juce::String ReadOutsideText(std::string_view bytes) {
    // JUCE looks one byte past a text that ends in a byte-order mark or in a cut-off character.
    const std::string terminated(bytes);
    return juce::String::createStringFromData(terminated.c_str(), static_cast<int>(bytes.size()));
}

} // namespace Quarnel
