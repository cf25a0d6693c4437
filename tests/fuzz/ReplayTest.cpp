#include "tests/fuzz/Readers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Quarnel::Test {
namespace {

TEST(Readers, CopeWithTheSeedsAndWithEveryInputThatOnceBrokeThem) {
    for (const Reader& reader : Readers) {
        for (const auto& file :
             std::filesystem::directory_iterator(VORLANE_FUZZ_INPUTS "/" + std::string(reader.name))) {
            std::ostringstream bytes;
            bytes << std::ifstream(file.path(), std::ios::binary).rdbuf();
            EXPECT_NO_THROW(reader.check(bytes.view())) << file.path();
        }
    }
}

} // namespace
} // namespace Quarnel::Test
