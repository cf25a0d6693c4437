#include "plugin/XmlReader.h"

#include "plugin/OutsideText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quarnel {
namespace {

using Element = std::unique_ptr<juce::XmlElement>;

// A state chunk is 5 elements deep and has about 1000 elements and attributes.
constexpr int MaxDepth = 32;
constexpr int MaxNodes = 20000;
constexpr int MaxAttributes = 64;
constexpr std::size_t MaxEntityLength = 12;

constexpr std::string_view Blanks = " \t\r\n";

juce::String ToString(std::string_view utf8) {
    return juce::String::fromUTF8(utf8.data(), static_cast<int>(utf8.size()));
}

// The character that an entity such as "amp" or "#x26" stands for, or 0 for none.
juce::juce_wchar CharacterOf(std::string_view entity) {
    static constexpr std::pair<std::string_view, char> Named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, character] : Named)
        if (entity == name)
            return character;
    if (!entity.starts_with('#'))
        return 0;

    const bool hex = entity.starts_with("#x") || entity.starts_with("#X");
    const char* const end = entity.data() + entity.size();
    std::uint32_t code = 0;
    const bool whole = std::from_chars(entity.data() + (hex ? 2 : 1), end, code, hex ? 16 : 10).ptr == end;
    const bool isUnicode = code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return whole && isUnicode ? static_cast<juce::juce_wchar>(code) : 0;
}

// An ampersand that starts no entity stands for itself, as it may well do in a name typed by hand.
std::string ExpandEntities(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t length = text[i] == '&' ? text.substr(i + 1, MaxEntityLength).find(';') : text.npos;
        if (const juce::juce_wchar character = length != text.npos ? CharacterOf(text.substr(i + 1, length)) : 0) {
            result += juce::String::charToString(character).toRawUTF8();
            i += length + 1;
        } else {
            result += text[i];
        }
    }
    return result;
}

// A recursive descent through one document. Whatever is cut off leaves nothing to read, and so ends in a refusal.
class Parser {
public:
    explicit Parser(std::string_view document) : rest(document) {}

    Element ReadDocument() {
        do
            SkipBlanks();
        while (SkipRemark());
        return ReadElement(1);
    }

private:
    // A DOCTYPE fails here, since no name starts with an exclamation mark.
    Element ReadElement(int depth) {
        if (depth > MaxDepth || !Take("<"))
            return nullptr;
        const juce::String name = ReadName();
        if (name.isEmpty() || ++nodes > MaxNodes)
            return nullptr;

        auto element = std::make_unique<juce::XmlElement>(name);
        for (int attributes = 0; attributes <= MaxAttributes; ++attributes) {
            SkipBlanks();
            if (Take("/>"))
                return element;
            if (Take(">"))
                return ReadContent(*element, depth) ? std::move(element) : nullptr;
            if (!ReadAttribute(*element))
                break;
        }
        return nullptr;
    }

    bool ReadAttribute(juce::XmlElement& element) {
        const juce::String name = ReadName();
        SkipBlanks();
        if (name.isEmpty() || ++nodes > MaxNodes || !Take("="))
            return false;
        SkipBlanks();
        const char* const quote = Take("\"") ? "\"" : Take("'") ? "'" : nullptr;
        if (quote == nullptr)
            return false;
        element.setAttribute(name, ToString(ExpandEntities(TakeThrough(quote))));
        return true;
    }

    // Reads up to and including the end tag. All the element's own text becomes its first child.
    bool ReadContent(juce::XmlElement& element, int depth) {
        std::vector<Element> children;
        std::string text;
        for (;;) {
            text += ExpandEntities(TakeCount(rest.find('<')));
            if (Take("</"))
                break;
            if (Take("<![CDATA["))
                text += TakeThrough("]]>");
            else if (!SkipRemark() && children.emplace_back(ReadElement(depth + 1)) == nullptr)
                return false;
        }

        // Appending would walk the whole list each time.
        for (; !children.empty(); children.pop_back())
            element.prependChildElement(children.back().release());
        if (text.find_first_not_of(Blanks) != text.npos)
            element.prependChildElement(juce::XmlElement::createTextElement(ToString(text)));

        const juce::String name = ReadName();
        SkipBlanks();
        return HasName(element, name) && Take(">");
    }

    // Empty when no valid name stands here.
    juce::String ReadName() {
        const juce::String name = ToString(TakeCount(rest.find_first_of(" \t\r\n=/>")));
        return juce::XmlElement::isValidXmlName(name) ? name : juce::String();
    }

    // Skips one comment or processing instruction, such as the XML declaration.
    bool SkipRemark() {
        const char* const end = Take("<!--") ? "-->" : Take("<?") ? "?>" : nullptr;
        if (end != nullptr)
            TakeThrough(end);
        return end != nullptr;
    }

    void SkipBlanks() { TakeCount(rest.find_first_not_of(Blanks)); }

    bool Take(std::string_view token) { return rest.starts_with(token) && !TakeCount(token.size()).empty(); }

    // Takes the text before the token, which it returns, and the token.
    std::string_view TakeThrough(std::string_view token) {
        const std::string_view before = TakeCount(rest.find(token));
        Take(token);
        return before;
    }

    std::string_view TakeCount(std::size_t count) {
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view rest;
    int nodes = 0;
};

const juce::XmlElement* FindFrom(const juce::XmlElement* element, juce::StringRef name) {
    while (element != nullptr && !HasName(*element, name))
        element = element->getNextElement();
    return element;
}

} // namespace

Element ParseXml(const juce::String& text) {
    const std::string_view utf8 = text.toRawUTF8();
    return utf8.size() <= MaxXmlBytes ? Parser(utf8).ReadDocument() : nullptr;
}

Element ParseXml(const void* bytes, std::size_t size) {
    return size <= MaxXmlBytes ? ParseXml(ReadOutsideText({static_cast<const char*>(bytes), size})) : nullptr;
}

bool HasName(const juce::XmlElement& element, juce::StringRef name) {
    return element.getTagName().equalsIgnoreCase(name);
}

const juce::XmlElement* FindChild(const juce::XmlElement& parent, juce::StringRef name) {
    return FindFrom(parent.getFirstChildElement(), name);
}

const juce::XmlElement* FindNextSibling(const juce::XmlElement& element, juce::StringRef name) {
    return FindFrom(element.getNextElement(), name);
}

} // namespace Quarnel
