#include "tests/fuzz/Readers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace Quarnel::Test {
namespace {

TEST(Readers, CopeWithTheSeedsAndWithEveryInputThatOnceBrokeThem) {
    for (const Reader& reader : Readers) {
        for (const auto& file :
             std::filesystem::directory_iterator(VORLANE_FUZZ_INPUTS "/" + std::string(reader.name))) {
            // Without a byte to spare, so that AddressSanitizer sees a read past the end.
            std::vector<char> bytes(file.file_size());
            std::ifstream(file.path(), std::ios::binary).read(bytes.data(), std::ssize(bytes));
            EXPECT_NO_THROW(reader.check({bytes.data(), bytes.size()})) << file.path();
        }
    }
}

} // namespace
} // namespace Quarnel::Test
