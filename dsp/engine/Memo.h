#pragma once

#include <optional>
#include <tuple>
#include <type_traits>

namespace Quarnel {

// A pure function that remembers its last result. It is for the exponentials that each sub-block needs and that seldom
// change: on Windows the C library works them out on the x87 unit, which is several times slower.
template <auto Function, class... Arguments>
class Memo {
public:
    const auto& operator()(Arguments... arguments) {
        if (last != std::tuple(arguments...)) {
            last.emplace(arguments...);
            result = Function(arguments...);
        }
        return result;
    }

private:
    std::optional<std::tuple<Arguments...>> last;
    std::invoke_result_t<decltype(Function), Arguments...> result{};
};

} // namespace Quarnel
