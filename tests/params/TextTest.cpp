/*
 * Pins down the edge cases of writing and reading numbers as text, of a string with a fixed
 * capacity, and of encoded literals. Most tests run a table of inputs against exact expected
 * results, with a fresh output for each row, so that no case leans on the one before. The reader
 * of numbers is measured against std::atof, and the last test searches the running program itself
 * for a text.
 */
#include "params/Literal.h"
#include "params/NumberText.h"
#include "params/StringFixed.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace Quarnel::Test {
namespace {

TEST(NumberText, WritesDecimalsOrSignificantDigits) {
    const struct {
        double value;
        // Zero or more counts decimals; -4 asks for four significant digits, so 74.4249 gives
        // 74.42. The decimals follow from the value before rounding: 9.99994 still gets three and
        // becomes 10.000, while 9.99996 gets two. A negative value that rounds to zero loses its
        // sign.
        int decimals;
        const char* text;
    } cases[] = {
        {23.75000191, 8, "23.75000191"},
        {-2.5, 1, "-2.5"},
        {-0.004, 2, "0.00"},
        {0.05, 2, "0.05"},
        {14.5, 0, "15"},
        {0, -4, "0.000"},
        {0.5, -4, "0.500"},
        {74.4249, -4, "74.42"},
        {1000, -4, "1000"},
        {20000, -4, "20000"},
        {9.99994, -4, "10.000"},
        {9.99996, -4, "10.00"},
        {1e30, 8, "+big"},
        {-INFINITY, -4, "-big"},
        {NAN, 1, "0.0"},
    };
    for (const auto& [value, decimals, text] : cases) {
        StringFixed out;
        out.SetFloat(value, decimals);
        EXPECT_STREQ(out.GetChars(), text);
    }
}

TEST(NumberText, ANumberThatDoesNotFitIsMarked) {
    // The mark is itself cut to the size, so 3 leaves "+b" and its terminator. At size 0 nothing
    // may be written, which the untouched dashes show.
    for (const auto& [size, text] : {std::pair{6, "1.23"}, {5, "+big"}, {3, "+b"}, {0, "-----"}}) {
        char buffer[] = "-----";
        IntToText(buffer, size, 123, 2, 1);
        EXPECT_STREQ(buffer, text);
    }
}

TEST(NumberText, ReadsAsTheCLocaleDoesUnderAnyLocale) {
    const std::string zeros(400, '0');
    // clang-format off
    const std::string texts[] = {
        "0.5 Hz", " \t-12.25dB", "+3", ".5", "5.", "1,5", "1e3x", "1e", "1e+", "2E-2", "", "Hz", "-", "--1", "+-1", "- 1",
        "0x", "0x1.8p1", "0xg", "0x-1", "0xinf", "inf", "-Infinity", "1e999", "-1e999", "1e-999", "0.01e400", "0x1p-9999",
        "1e99999999999999999999", "1" + zeros, "0." + zeros + "1", "1" + zeros + "e-5", "0.1234567890123456789012"};
    // clang-format on
    for (const auto& text : texts) {
        // Taken before the comma locale begins, because std::atof follows the current locale:
        // there "1,5" could read as 1.5 instead of 1.
        const double expected = std::atof(text.c_str());
        const DecimalCommaLocale comma;
        EXPECT_EQ(TextToNumber(text), expected) << text;
    }
    // Kept out of the table since std::atof returns a NaN, which equals nothing, whereas here 0 is
    // wanted.
    EXPECT_EQ(TextToNumber("nan"), 0);
}

TEST(StringFixed, CutsWhatDoesNotFitAndIgnoresItself) {
    StringFixed text;
    EXPECT_EQ(text.Assign(std::string(125, 'a').c_str()), 125);
    // Both calls return how many characters they took. With 125 in place only "bc" still fits, so
    // the capacity is 127.
    EXPECT_EQ(text.Append("bcd"), 2);
    EXPECT_EQ(text.Assign(text.GetChars()), 0);
    EXPECT_EQ(text.Append(nullptr), 0);
    EXPECT_EQ(text.GetChars(), std::string(125, 'a') + "bc");
}

TEST(Literal, DecodesWhatWasEncoded) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Gr\xc3\xbc\xc3\x9f Gott", "Gr\xc3\xbc\xc3\x9f Gott"},
        {std::string("ab\0cd", 5), "ab"},
        {std::string(5000, 'x'), std::string(4096, 'x')},
    };
    for (const auto& [text, decoded] : cases) {
        std::vector<std::uint8_t> record(LiteralHeaderSize + text.size());
        EncodeLiteral(text, record);
        EXPECT_EQ(DecodeLiteral(record.data()).toStdString(), decoded);
    }
}

TEST(Literal, IsNotInTheProgramAsPlainText) {
    const auto text = DecodeLiteral("Nowhere in the binary");
    std::ostringstream program;
    program << std::ifstream("/proc/self/exe").rdbuf();
    EXPECT_EQ(text.toUpperCase(), "NOWHERE IN THE BINARY");
    // The upper-case text stands above as an ordinary literal, so finding it proves that the
    // search works. Otherwise an unreadable program would let the next check pass.
    EXPECT_NE(program.view().find(text.toUpperCase().toStdString()), std::string::npos);
    EXPECT_EQ(program.view().find(text.toStdString()), std::string::npos);
}

} // namespace
} // namespace Quarnel::Test
