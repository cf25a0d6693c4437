/*
 * Feeds text to ParseXml and compares the tree it returns, or the null that stands for a refusal,
 * with what is expected. The tuple tests look values up by key in a small parsed element, or write
 * a number into a new element and read its attribute back. The tests share no state.
 */
#include "plugin/Tuples.h"
#include "plugin/XmlReader.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {
namespace {

using juce::String;

TEST(XmlReader, ReadsWhatPeopleAndProgramsWrite) {
    const String text = "<?xml version='1.0'?>\r\n<!-- <not> this -->\n<a x = 'R & B &lt;&#233;&#x263A;&#0;' y=\">'\">"
                        "1,<!-- no --><b/><![CDATA[<2>]]><C></c ></a>";
    juce::MemoryOutputStream utf16;
    utf16.writeText(text, true, true, nullptr);
    const std::string withMark = "\xEF\xBB\xBF" + text.toStdString();

    // The same document as a String, as UTF-16 with a byte order mark and as UTF-8 with one must
    // give the same tree.
    for (const auto& root :
         {ParseXml(text), ParseXml(utf16.getData(), utf16.getDataSize()), ParseXml(withMark.data(), withMark.size())}) {
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getStringAttribute("x").toStdString(), "R & B <\u00E9\u263A&#0;");
        EXPECT_EQ(root->getStringAttribute("y"), ">'");
        EXPECT_EQ(root->getAllSubText(), "1,<2>");
        // Names are found whatever their case, and the CDATA text between b and C must not count
        // as an element between them.
        EXPECT_EQ(FindChild(*root, "B")->getNextElement(), FindChild(*root, "c"));
    }
}

TEST(XmlReader, RefusesWhatIsHostileOrBroken) {
    // The inputs for depth, breadth and size are well formed, so it takes a limit to refuse them.
    const std::pair<const char*, String> cases[] = {
        {"entities", "<!DOCTYPE a [<!ENTITY e '&e;&e;'>]><a>&e;</a>"},
        {"a DTD in a file", "<?xml version='1.0'?><!DOCTYPE a SYSTEM 'other.dtd'><a/>"},
        {"depth", String::repeatedString("<a>", 100000) + String::repeatedString("</a>", 100000)},
        {"breadth", "<a>" + String::repeatedString("<b/>", 100000) + "</a>"},
        {"size", "<a>" + String::repeatedString(" ", 5 << 20) + "</a>"},
        {"crossed tags", "<a><b></a></b>"},
        {"an unquoted value", "<a x=1/>"},
        {"no XML", "Lp Freq = 800 Hz"},
    };
    for (const auto& [what, text] : cases)
        EXPECT_EQ(ParseXml(text), nullptr) << what;

    const String whole = "<?xml?><a x='&#x41;'><!-- - --><b y=\"1\"/>&#65;<![CDATA[ ]]></a>";
    // If the whole text did not parse, the nulls for its shortened forms would prove nothing.
    ASSERT_NE(ParseXml(whole), nullptr);
    for (int length = 0; length < whole.length(); ++length)
        EXPECT_EQ(ParseXml(whole.substring(0, length)), nullptr) << length;
}

TEST(Tuples, TheFirstThatHasAValueIsFound) {
    // For "n", the first tuple is passed over for its lower-case key attribute, the second for its
    // empty value and Other for its tag. TUPLE matches despite its case, and " +3.5x" reads as
    // 3.5, or 3 as an integer, before the 4 is reached.
    const auto element =
        ParseXml(String("<a><Tuple key='n' Value='1'/><Tuple Key='n' Value=''/><Other Key='n' Value='2'/>"
                        "<TUPLE Key='N' Value=' +3.5x'/><Tuple Key='n' Value='4'/>"
                        "<Tuple Key='on' Value='YES'/></a>"));
    double decimal = 0;
    std::int64_t integer = 0;
    bool on = false;
    EXPECT_TRUE(GetTupleDouble(*element, "n", decimal) && GetTupleInt64(*element, "n", integer));
    EXPECT_FALSE(GetTupleDouble(*element, "missing", decimal));
    // Checked after the failed lookup, which must leave the variable as it was.
    EXPECT_EQ(decimal, 3.5);
    EXPECT_EQ(integer, 3);
    EXPECT_TRUE(GetTupleBool(*element, "on", on) && on);
    EXPECT_TRUE(GetTupleBool(*element, "n", on) && !on);
}

TEST(Tuples, NumbersAreWrittenWithSixDigitsInAnyLocale) {
    const DecimalCommaLocale locale;
    // Six significant digits: 1e6 would need seven, so it is written with an exponent.
    const std::pair<double, const char*> cases[] = {{1, "1"}, {1.0 / 12, "0.0833333"}, {2e-5, "2e-05"}, {1e6, "1e+06"}};
    for (const auto& [number, expected] : cases) {
        juce::XmlElement element("a");
        AddTupleDouble(element, "n", number);
        EXPECT_EQ(element.getFirstChildElement()->getStringAttribute("Value"), expected);
    }
}

} // namespace
} // namespace Quarnel::Test
