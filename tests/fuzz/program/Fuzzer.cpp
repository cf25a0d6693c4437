// libFuzzer's side of the readers' checks. scripts/fuzz runs it.

#include "tests/fuzz/Readers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

// Passes each input to the one reader that the environment selects; an exception from its check is
// left uncaught, which ends the run as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quarnel::Test;
    static const Reader reader = [] {
        const char *const name = std::getenv("FUZZ_READER"), *const home = std::getenv("FUZZ_HOME");
        const auto found = std::ranges::find(Readers, name != nullptr ? name : "", &Reader::name);
        if (found == Readers.end() || home == nullptr)
            throw std::invalid_argument("FUZZ_READER must name a reader, and FUZZ_HOME a scratch folder");
        // Set before the first check, because CheckSettings writes and deletes a real settings
        // file.
        setenv("HOME", home, 1);
        return *found;
    }();
    reader.check({reinterpret_cast<const char*>(data), size});
    return 0;
}
