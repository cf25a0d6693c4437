#pragma once

#include "plugin/XmlReader.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace Quarnel {

// Null for a file that is missing or unreadable, or that ParseXml refuses.
std::unique_ptr<juce::XmlElement> ParseXmlFile(const juce::File& file);

// Writes UTF-8 with CR LF, to a temporary file that then takes the file's place: other instances never read half a
// document, and a failure leaves the old one.
bool WriteXmlFile(const juce::XmlElement& root, const juce::File& file);

} // namespace Quarnel
