#include "resources/Resources.h"

#include <algorithm>

namespace Quarnel::Resources {

std::string_view Find(std::span<const Resource> list, std::string_view fileName) {
    const auto found = std::ranges::find(list, fileName, &Resource::fileName);
    return found != list.end() ? found->bytes : std::string_view{};
}

} // namespace Quarnel::Resources
