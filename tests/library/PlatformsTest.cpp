/*
 * Runs the built Linux library and Windows DLLs through shell commands and judges them by exit
 * status, captured text, and the pictures and sound files they leave in the home folder. Commands
 * pass through Shell, which overwrites the same output file at every call, so commands must not
 * run side by side. The Windows tests run once per target and skip where the DLL is absent. Their
 * rendering is compared with a Linux one made in the same test.
 */
#include "tests/support/PrivateDisplay.h"
#include "tools/host/Sound.h"

#include <gmock/gmock.h>
#include <juce_graphics/juce_graphics.h>

#include <set>
#include <sys/wait.h>

namespace Quarnel::Test {
namespace {

using namespace testing;

const std::string Root = VORLANE_SOURCE_DIR;
// The macros have to be string literals, as they are joined to their neighbours at compile time.
// The single quotes are for the shell, so that a path with spaces stays one argument.
const std::string LinuxHost = "'" VORLANE_HOST "' '" VORLANE_LIBRARY "'";

// Resolves to the folder that Shell changes into, so a relative name in a command and the same
// name here mean one file.
juce::File Scratch(const char* name) {
    return juce::File(std::getenv("HOME")).getChildFile(name);
}

struct Outcome {
    int status;
    std::string output;
};

// Runs in the scratch folder. The output goes through a file, as Wine's background processes would hold a pipe open.
Outcome Shell(const std::string& command) {
    // The parentheses make the redirection cover a whole pipeline, not just its last command.
    const int status = std::system(("cd \"$HOME\" && (" + command + ") >output 2>&1").c_str());
    // system() returns a wait status, not the exit code: on Linux, a command that exits with 1
    // gives 256, from which the macro takes 1.
    return {WEXITSTATUS(status), Scratch("output").loadFileAsString().toStdString()};
}

// Splits at any whitespace and drops the exit status. A command that fails still shows up, because
// its error text becomes words that no expected list holds.
std::vector<std::string> Words(const std::string& command) {
    std::istringstream output(Shell(command).output);
    return {std::istream_iterator<std::string>(output), {}};
}

std::vector<std::string> EntryPoints() {
    return {"ACFCanUnloadNow",   "ACFGetClassFactory", "ACFGetSDKVersion", "ACFRegisterComponent",
            "ACFRegisterPlugin", "ACFShutdown",        "ACFStartup",       "VSTPluginMain"};
}

// A fresh load of the library renders the demo loop and shows the editor in each round. The host fails if the library
// stays in memory.
std::string Exercise(const std::string& name, int rounds) {
    // Starts with a space because it is appended directly to a host command. The .wav and .png
    // names are relative and so end up in the scratch folder.
    return " --preset '" + Root +
           "/tests/library/Busy.vlp' --setting OversamplingRender=x2 --tempo 400 --note 72,1,0.5" + " --out " + name +
           ".wav --screenshot " + name + ".png --rounds " + std::to_string(rounds);
}

void ExpectAPaintedEditor(const juce::File& screenshot) {
    const auto picture = juce::ImageFileFormat::loadFrom(screenshot);
    // A picture that could not be loaded has no size and fails here. The assertion leaves just
    // this function; the calling test goes on.
    ASSERT_EQ(std::pair(picture.getWidth(), picture.getHeight()), std::pair(1020, 394));
    std::set<juce::uint32> colours;
    // Every second pixel each way gives 510 x 197 = 100,470 samples. A blank window would yield a
    // single colour, far from the 500 that must be exceeded.
    for (int y = 0; y < picture.getHeight(); y += 2)
        for (int x = 0; x < picture.getWidth(); x += 2)
            colours.insert(picture.getPixelAt(x, y).getARGB());
    EXPECT_GT(colours.size(), 500u);
}

// Takes the first sound by value because it is overwritten with the difference: adding b with a
// gain of -1 leaves a - b, whose peak is returned. Unequal lengths fail the test, but the
// subtraction still stops at the shorter one.
float LargestDifference(Hosting::Sound a, const Hosting::Sound& b) {
    const int length = a.samples.getNumSamples();
    EXPECT_EQ(length, b.samples.getNumSamples());
    for (int channel = 0; channel < 2; ++channel)
        a.samples.addFrom(channel, 0, b.samples, channel, 0, std::min(length, b.samples.getNumSamples()), -1);
    // A NaN or infinity in either channel carries through the sum of squares, whereas a search for
    // the peak by comparison may pass over a NaN.
    EXPECT_TRUE(std::isfinite(a.samples.getRMSLevel(0, 0, length) + a.samples.getRMSLevel(1, 0, length)));
    return a.samples.getMagnitude(0, length);
}

TEST(LinuxLibrary, ExportsOnlyTheEntryPoints) {
    // Fails on a missing name as well as on an extra one; the order in which nm lists them is
    // irrelevant.
    EXPECT_THAT(Words("nm -D --defined-only -j '" VORLANE_LIBRARY "'"), UnorderedElementsAreArray(EntryPoints()));
}

TEST(LinuxLibrary, IsAcceptedByQtractorsScanner) {
    // The scanner gets its request on standard input. Its exit status is not looked at, just
    // whether the expected description occurs in its output.
    const auto scan =
        Shell("echo 'VST2:" VORLANE_LIBRARY "' | /usr/lib/x86_64-linux-gnu/qtractor/qtractor_plugin_scan");
    EXPECT_THAT(scan.output, HasSubstr("|Vorlane|4:2|1:0|121:0|GUI,EXT,RT|"));
}

TEST(LinuxLibrary, FiltersShowsItsEditorAndUnloadsRepeatedly) {
    UsePrivateDisplay();
    const auto run = Shell(LinuxHost + Exercise("linux", 5));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectAPaintedEditor(Scratch("linux.png"));
    const auto sound = Hosting::ReadWav(Scratch("linux.wav"));
    // The first check rules out silence, the second an unfiltered copy of the loop. The 400 must
    // match the --tempo in Exercise, or the two sounds would not line up.
    EXPECT_GT(sound.samples.getRMSLevel(0, 0, sound.samples.getNumSamples()), 0.01f);
    EXPECT_GT(LargestDifference(sound, Hosting::SynthesiseDemoLoop(400)), 0.1f);
}

TEST(TestHost, AFaultyCommandGetsOneLineAndOverwritesNothing) {
    // Four letters of text, so the file is also a faulty input and a faulty preset in the commands
    // below. It is written once, so a command that destroys it fails its own round.
    Scratch("kept.wav").replaceWithText("kept");
    const std::string run = "'" + Root + "/scripts/run' ";
    // The last command names "output", which exists by then: the shell creates it for the
    // redirection before the command starts.
    for (const auto& command :
         {LinuxHost + " --out kept.wav --in missing.wav", LinuxHost + " --out kept.wav --in kept.wav",
          LinuxHost + " --out kept.wav --preset kept.wav", LinuxHost + " --out kept.wav --set Lq=1",
          LinuxHost + " --out missing/kept.wav", run + "missing.wav kept.wav",
          run + "output kept.wav --preset Unheard"}) {
        const auto [status, output] = Shell(command);
        EXPECT_EQ(status, 1) << command;
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        EXPECT_EQ(Scratch("kept.wav").loadFileAsString(), "kept");
    }
}

struct WindowsLibrary : TestWithParam<std::string> {
    void SetUp() override {
        if (!juce::File(folder + "Vorlane.dll").exists())
            GTEST_SKIP() << "The DLL is not built.";
    }

    // Members are initialised in this order, and dll needs folder. The folder stays unquoted
    // because it also serves as a plain file path; dll is already quoted for the shell.
    const bool is32Bit = GetParam() == "win32";
    const std::string folder = Root + "/build/" + GetParam() + "/", dll = "'" + folder + "Vorlane.dll'";
};

TEST_P(WindowsLibrary, ExportsOnlyTheEntryPointsAndImportsOnlyWindows) {
    const std::string headers = "x86_64-w64-mingw32-objdump -p " + dll;
    auto expected = EntryPoints();
    if (is32Bit)
        expected.push_back("main");
    // The sed script prints the export name table up to the next blank line, with the bracketed
    // index cut off each entry. The 32-bit DLL has one more export, main, the entry that the tests
    // below ask the host to use.
    EXPECT_THAT(Words(headers + R"( | sed -n '/Name Pointer. Table/,/^$/s/^\t\[.*\] //p')"),
                UnorderedElementsAreArray(expected));

    const std::vector system{"advapi32", "comdlg32", "gdi32",  "imm32",   "kernel32", "msvcrt", "ole32",  "oleaut32",
                             "shell32",  "shlwapi",  "user32", "version", "wininet",  "winmm",  "ws2_32", "wsock32"};
    // Names are lowered and lose their suffix, so KERNEL32.dll becomes kernel32. Requiring that
    // one guards against a pattern that matches nothing, as an empty list is a subset of any
    // other.
    EXPECT_THAT(Words(headers + R"( | sed -n 's/.*DLL Name: \(.*\)\.dll/\L\1/Ip')"),
                AllOf(Contains("kernel32"), IsSubsetOf(system)));
}

TEST_P(WindowsLibrary, RendersAsLinuxDoesShowsItsEditorAndUnloadsRepeatedly) {
    UsePrivateDisplay();
    const auto run =
        Shell("VORLANE_DEPS_DIR='" VORLANE_DEPS_DIR "' '" + Root + "/scripts/wine' " + GetParam() + " '" + folder +
              "vorlane-host.exe' " + dll + Exercise("windows", 3) + (is32Bit ? " --entry main" : ""));
    // Must precede the check for 0: status 77 counts as a skip, with the output as its reason, and
    // not as a failure.
    if (run.status == 77)
        GTEST_SKIP() << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectAPaintedEditor(Scratch("windows.png"));

    // The reference is rendered afresh with the same settings, so this test does not depend on
    // another having run. One round is enough for the sound.
    ASSERT_EQ(Shell(LinuxHost + Exercise("linux", 1)).status, 0);
    const float difference =
        LargestDifference(Hosting::ReadWav(Scratch("windows.wav")), Hosting::ReadWav(Scratch("linux.wav")));
    std::cout << "Largest difference from Linux: " << difference << '\n';
    // Against a full scale of 1, this allows a deviation of -80 dB at the loudest point.
    EXPECT_LT(difference, 1e-4f);
}

// Hosts that use the keys for their own shortcuts take them from the queue and pass none on. The library hooks the
// queue so that a value typed into its editor still arrives, here at the low-pass cutoff knob's centre.
TEST_P(WindowsLibrary, TypingReachesTheEditorInAHostThatKeepsTheKeys) {
    UsePrivateDisplay();
    // The first two numbers are the point in the editor and the third is the text typed there,
    // which must come back as 800.0 Hz.
    const auto run =
        Shell("VORLANE_DEPS_DIR='" VORLANE_DEPS_DIR "' '" + Root + "/scripts/wine' " + GetParam() + " '" + folder +
              "vorlane-host.exe' " + dll + " --type 850,90,800" + (is32Bit ? " --entry main" : ""));
    if (run.status == 77)
        GTEST_SKIP() << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    // Compares the whole output, so any further line fails; trimming merely removes the line end.
    EXPECT_EQ(juce::String(run.output).trim(), "Lp Freq=800.0 Hz");
}

// The lambda names each instance after its target, so a filter can pick the tests that end in
// /win32.
INSTANTIATE_TEST_SUITE_P(, WindowsLibrary, Values("win64", "win32"), [](const auto& test) { return test.param; });

} // namespace
} // namespace Quarnel::Test
