#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Gives every test an empty home folder of its own, so that none can reach the user's presets and settings.
class ScratchHome : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override {
        home = (std::filesystem::temp_directory_path() / "vorlane-test-XXXXXX").string();
        if (mkdtemp(home.data()) == nullptr)
            std::abort();
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }

    void OnTestEnd(const testing::TestInfo&) override {
        std::filesystem::remove_all(home);
        std::filesystem::create_directory(home);
    }

    void OnTestProgramEnd(const testing::UnitTest&) override { std::filesystem::remove_all(home); }

    std::string home;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ScratchHome);
    return RUN_ALL_TESTS();
}
