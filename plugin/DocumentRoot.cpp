#include "plugin/DocumentRoot.h"

#include "params/Literal.h"
#include "plugin/Identity.h"
#include "plugin/XmlReader.h"

namespace Quarnel {

std::unique_ptr<juce::XmlElement> CreateDocumentRoot() {
    auto root = std::make_unique<juce::XmlElement>(Identity::Vendor);
    root->setAttribute("Product", Identity::Name);
    root->setAttribute("Version", Identity::VersionText);
    return root;
}

bool IsOwnDocument(const juce::XmlElement& root) {
    return HasName(root, Identity::Vendor) && root.getStringAttribute("Product").equalsIgnoreCase(Identity::Name);
}

juce::XmlElement& AddSection(juce::XmlElement& parent, const juce::String& name) {
    juce::XmlElement& section = *parent.createNewChildElement(name);
    section.setAttribute(DecodeLiteral("Format"), "1");
    return section;
}

} // namespace Quarnel
