/*
 * Loads and saves whole XML documents, leaving the parsing to ParseXml.
 */
#include "plugin/XmlFile.h"

namespace Quarnel {

std::unique_ptr<juce::XmlElement> ParseXmlFile(const juce::File& file) {
    if (!file.existsAsFile())
        return nullptr;
    juce::FileInputStream stream(file);
    juce::MemoryBlock bytes;
    // One byte beyond the limit, so that an overlong file doesn't pass for one that just fits.
    if (stream.openedOk())
        stream.readIntoMemoryBlock(bytes, MaxXmlBytes + 1);
    return ParseXml(bytes.getData(), bytes.getSize());
}

bool WriteXmlFile(const juce::XmlElement& root, const juce::File& file) {
    return !file.isDirectory() && root.writeTo(file);
}

} // namespace Quarnel
