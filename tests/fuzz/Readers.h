#pragma once

#include <array>
#include <string_view>

namespace Quarnel::Test {

// One way in for outside input. Its check gives the bytes to a new instance, and throws unless they are either refused
// without a trace, or accepted in such a way that the instance plays and can be saved and restored.
struct Reader {
    std::string_view name;
    void (*check)(std::string_view bytes);
};

extern const std::array<Reader, 4> Readers;

} // namespace Quarnel::Test
