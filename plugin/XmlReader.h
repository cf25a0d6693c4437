#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace Quarnel {

// The longest document that is read. Our own stay below 100 kB.
inline constexpr std::size_t MaxXmlBytes = 4 << 20;

// The one reader for all XML from outside: files, the host's chunk and the clipboard. JUCE's own parser is not safe for
// these: it recurses without limit, opens files that a DTD names, and reads past the end of a cut-off entity.
// The result is the root element, or null for a text that is malformed, has a DOCTYPE, or is absurdly large or deep.
std::unique_ptr<juce::XmlElement> ParseXml(const juce::String& text);
std::unique_ptr<juce::XmlElement> ParseXml(const void* bytes, std::size_t size);

// Element names match in any letter case. The searches give null when they find nothing.
bool HasName(const juce::XmlElement& element, juce::StringRef name);
const juce::XmlElement* FindChild(const juce::XmlElement& parent, juce::StringRef name);
const juce::XmlElement* FindNextSibling(const juce::XmlElement& element, juce::StringRef name);

} // namespace Quarnel
