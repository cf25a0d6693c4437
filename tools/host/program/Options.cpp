/*
 * Turns the command line into typed fields. The constructor walks the arguments and pairs each
 * option with its value, Set picks the field by name, and the small readers check and convert the
 * text. Whatever does not fit throws with a message that quotes the text or names the option, so a
 * finished object holds numbers within the ranges given here. Whether files exist is not checked
 * here.
 */
#include "tools/host/program/Options.h"

#include <stdexcept>

namespace Quarnel::Hosting {

// The defaults named here repeat the initial values in the struct, so the two have to change
// together.
const char* const Options::Usage = R"(usage: vorlane-host LIBRARY [OPTION]...
  --in FILE.wav           what to filter; without it, a demo loop
  --out FILE.wav          where to write the result, as 32-bit floats without the latency
  --side-chain FILE.wav
  --preset FILE.vlp
  --set NAME=TEXT         a parameter, such as "Lp Freq=800 Hz"
  --setting KEY=TEXT      a setting of the state chunk
  --tempo BPM             120 unless given; the transport plays from the first sample
  --from BEATS            where the transport plays from, in quarter notes; 0 unless given
  --stand SECONDS         how long the transport stands there first, 0.5 unless given
  --note NUMBER,START,LENGTH[,VELOCITY]    in seconds
  --block SAMPLES         512 unless given
  --editor                show the editor until it is closed
  --screenshot FILE.png   save a picture of the editor
  --type X,Y,TEXT         double-click the editor there and type TEXT and Enter, as a host that keeps every key
                          for its own shortcuts (Windows only); then print the parameters that changed
  --entry NAME            the entry point, VSTPluginMain unless given
  --rounds COUNT          load the library, do all this and unload it so many times
)";

namespace {

// The complaint is built before the call even if the condition holds, so it must not rely on the
// condition.
void Require(bool condition, const juce::String& complaint) {
    if (!condition)
        throw std::runtime_error(complaint.toStdString());
}

// Both limits are allowed. The conversion by itself would accept the front of "12abc" and give 12,
// so the characters are checked too. That also rules out signs and exponents.
double ReadNumber(const juce::String& text, double lowest, double highest) {
    const double number = text.getDoubleValue();
    Require(text.isNotEmpty() && text.containsOnly("0123456789.") && number >= lowest && number <= highest,
            text.quoted() + " is not a number from " + juce::String(lowest) + " to " + juce::String(highest));
    return number;
}

// Splits at the first equals sign, so the text may contain more of them: "A=b=c" gives "A" and
// "b=c".
std::pair<juce::String, juce::String> ReadAssignment(const juce::String& text) {
    Require(text.containsChar('='), text.quoted() + " is not NAME=TEXT");
    return {text.upToFirstOccurrenceOf("=", false, false), text.fromFirstOccurrenceOf("=", false, false)};
}

// The velocity is last in the text but second in the struct: "60,0.5,1" becomes number 60,
// velocity 100, start 0.5 and length 1. A missing field reads as an empty string, which ReadNumber
// refuses. Fractions of the number and velocity are cut off.
Options::Note ReadNote(const juce::String& text) {
    const auto fields = juce::StringArray::fromTokens(text, ",", "");
    const double velocity = fields.size() > 3 ? ReadNumber(fields[3], 1, 127) : 100;
    return {static_cast<int>(ReadNumber(fields[0], 0, 127)), static_cast<int>(velocity), ReadNumber(fields[1], 0, 1000),
            ReadNumber(fields[2], 0, 1000)};
}

Options::Typing ReadTyping(const juce::String& text) {
    const auto fields = juce::StringArray::fromTokens(text, ",", "");
    // Exactly three fields are needed, so the text to type cannot contain a comma.
    Require(fields.size() == 3, text.quoted() + " is not X,Y,TEXT");
    return {static_cast<int>(ReadNumber(fields[0], 0, 10000)), static_cast<int>(ReadNumber(fields[1], 0, 10000)),
            fields[2]};
}

} // namespace

// The first argument is taken as the library without a check; the caller has to make sure that it
// is one.
Options::Options(const juce::StringArray& arguments) : library(arguments[0]) {
    for (int i = 1; i < arguments.size(); ++i) {
        const auto& option = arguments[i];
        if (option == "--editor") {
            editor = true;
        } else {
            // The increment steps onto the value, so the loop goes on behind it. Whatever follows
            // counts as the value, even another option: after "--out", "--editor" would be a file
            // name.
            Require(++i < arguments.size(), option + " needs a value");
            Set(option, arguments[i]);
        }
    }
}

// A repeated --set, --setting or --note adds to its list, while for the other options the last
// value wins.
void Options::Set(const juce::String& option, const juce::String& value) {
    // A relative path starts from the working directory and an absolute one stays as it is. As a
    // lambda, it runs only for options that take a file.
    const auto file = [&] { return juce::File::getCurrentWorkingDirectory().getChildFile(value); };
    // clang-format off
    if      (option == "--in")         input = file();
    else if (option == "--out")        output = file();
    else if (option == "--side-chain") sideChain = file();
    else if (option == "--preset")     preset = file();
    else if (option == "--screenshot") screenshot = file();
    else if (option == "--set")        parameters.push_back(ReadAssignment(value));
    else if (option == "--setting")    settings.push_back(ReadAssignment(value));
    else if (option == "--note")       notes.push_back(ReadNote(value));
    else if (option == "--type")       typing = ReadTyping(value);
    else if (option == "--tempo")      tempo = ReadNumber(value, 10, 1000);
    else if (option == "--from")       from = ReadNumber(value, 0, 100000);
    else if (option == "--stand")      standSeconds = ReadNumber(value, 0, 1000);
    else if (option == "--block")      blockSize = static_cast<int>(ReadNumber(value, 1, 100000));
    else if (option == "--rounds")     rounds = static_cast<int>(ReadNumber(value, 1, 1000));
    else if (option == "--entry")      entryPoint = value;
    else                               Require(false, "unknown option " + option);
    // clang-format on
}

} // namespace Quarnel::Hosting
