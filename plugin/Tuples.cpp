/*
 * Stores typed values as text in child elements and reads them back. The typed readers convert
 * what GetTupleString finds, and the typed writers turn their value into text for AddTupleString.
 * Writers append without looking for the key, so a key added twice stays there twice and the
 * readers take the earlier value that is not empty.
 */
#include "plugin/Tuples.h"

#include "params/NumberText.h"
#include "plugin/DocumentNumbers.h"
#include "plugin/XmlReader.h"

namespace Quarnel {
namespace {

constexpr char TupleTag[] = "Tuple", KeyAttribute[] = "Key", ValueAttribute[] = "Value";

template <class T, class Read>
bool GetTuple(const juce::XmlElement& parent, juce::StringRef key, T& output, Read read) {
    juce::String text;
    if (!GetTupleString(parent, key, text))
        return false;
    output = read(text);
    return true;
}

// With withValue, a match without a value is passed over and the search goes on: given "A" with an
// empty value and then "a" with "3", GetTupleString gets "3", while HasTuple is content with the
// first.
const juce::XmlElement* FindTuple(const juce::XmlElement& parent, juce::StringRef key, bool withValue) {
    // A tuple that lacks the key attribute reads as having an empty key, and would match here.
    if (key.isEmpty())
        return nullptr;
    for (const auto* tuple = FindChild(parent, TupleTag); tuple; tuple = FindNextSibling(*tuple, TupleTag))
        if (tuple->getStringAttribute(KeyAttribute).equalsIgnoreCase(key) &&
            (!withValue || tuple->getStringAttribute(ValueAttribute).isNotEmpty()))
            return tuple;
    return nullptr;
}

} // namespace

bool GetTupleString(const juce::XmlElement& parent, juce::StringRef key, juce::String& text) {
    const juce::XmlElement* const tuple = FindTuple(parent, key, true);
    if (tuple != nullptr)
        text = tuple->getStringAttribute(ValueAttribute);
    return tuple != nullptr;
}

bool HasTuple(const juce::XmlElement& parent, juce::StringRef key) {
    return FindTuple(parent, key, false) != nullptr;
}

bool GetTupleDouble(const juce::XmlElement& parent, juce::StringRef key, double& number) {
    return GetTuple(parent, key, number, [](const juce::String& text) { return TextToNumber(text.toRawUTF8()); });
}

bool GetTupleInt64(const juce::XmlElement& parent, juce::StringRef key, std::int64_t& number) {
    return GetTuple(parent, key, number, ReadInteger);
}

bool GetTupleBool(const juce::XmlElement& parent, juce::StringRef key, bool& on) {
    return GetTuple(parent, key, on, [](const juce::String& text) {
        // Other text, such as "2", sets the output to false, yet the call returns true because a
        // tuple was found.
        return juce::StringArray{"true", "yes", "on", "1"}.contains(text, true);
    });
}

void AddTupleString(juce::XmlElement& parent, const juce::String& key, const juce::String& text) {
    juce::XmlElement& tuple = *parent.createNewChildElement(TupleTag);
    tuple.setAttribute(KeyAttribute, key);
    tuple.setAttribute(ValueAttribute, text);
}

void AddTupleText(juce::XmlElement& parent, const juce::String& key, const char* utf8) {
    // Decoded explicitly, since juce::String's constructor from a plain char pointer expects
    // ASCII.
    AddTupleString(parent, key, juce::String::fromUTF8(utf8));
}

void AddTupleDouble(juce::XmlElement& parent, const juce::String& key, double number) {
    AddTupleString(parent, key, WriteDecimal(number));
}

void AddTupleInt64(juce::XmlElement& parent, const juce::String& key, std::int64_t number) {
    AddTupleString(parent, key, juce::String(static_cast<juce::int64>(number)));
}

void AddTupleBool(juce::XmlElement& parent, const juce::String& key, bool on) {
    AddTupleString(parent, key, on ? "true" : "false");
}

} // namespace Quarnel
