#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace Quarnel {

// Preset files, the settings file and the state chunk all start <Quarnel Product="Vorlane" Version="...">.
std::unique_ptr<juce::XmlElement> CreateDocumentRoot();

// Letter case and the version play no part.
bool IsOwnDocument(const juce::XmlElement& root);

// Appends an element that is marked with the number of its layout, for later versions to tell layouts apart by.
juce::XmlElement& AddSection(juce::XmlElement& parent, const juce::String& name);

} // namespace Quarnel
