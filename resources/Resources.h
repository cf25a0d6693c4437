#pragma once

#include <span>
#include <string_view>

namespace Quarnel {

// A file that the build embeds in the library.
struct Resource {
    std::string_view fileName;
    std::string_view bytes;
};

namespace Resources {

// Each list is in byte order of its file names.
std::span<const Resource> Pictures();
std::span<const Resource> Fonts();
std::span<const Resource> FactoryPresets();

// The contents of the named file, or nothing when the list lacks it.
std::string_view Find(std::span<const Resource> list, std::string_view fileName);

} // namespace Resources
} // namespace Quarnel
