/*
 * Changes a plug-in's state from outside: it fetches the chunk, decodes it to XML, lets a callback
 * edit the first child element and sends the result back. The two public functions differ in that
 * callback. If it throws, nothing is sent, and the plug-in keeps the state it had.
 */
#include "tools/host/State.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Quarnel::Hosting {

namespace {

// The edit gets the element that holds the settings and then the two presets.
void EditState(VstInstance& instance, const std::function<void(juce::XmlElement&)>& edit) {
    auto chunk = instance.GetChunk();
    const auto state = juce::AudioProcessor::getXmlFromBinary(chunk.getData(), static_cast<int>(chunk.getSize()));
    if (state == nullptr || state->getFirstChildElement() == nullptr)
        throw std::runtime_error("the plug-in's state is not Vorlane's");
    edit(*state->getFirstChildElement());
    juce::AudioProcessor::copyXmlToBinary(*state, chunk);
    instance.SetChunk(chunk);
}

} // namespace

void LoadPreset(VstInstance& instance, const juce::File& file) {
    const auto document = juce::parseXML(file.loadFileAsString());
    const auto* const preset = document != nullptr ? document->getChildByName("Preset") : nullptr;
    if (preset == nullptr || !document->getStringAttribute("Product").equalsIgnoreCase(Identity::Name))
        throw std::runtime_error("cannot read a preset from " + file.getFullPathName().toStdString());
    EditState(instance, [&](juce::XmlElement& state) {
        // Appending the new presets after the old ones are gone leaves the settings as the first
        // child, where SetSetting looks for them.
        state.deleteAllChildElementsWithTagName("Preset");
        // Each slot needs a copy of its own, because an XML element owns and deletes its children.
        state.addChildElement(new juce::XmlElement(*preset));
        state.addChildElement(new juce::XmlElement(*preset));
    });
}

void SetSetting(VstInstance& instance, const juce::String& key, const juce::String& value) {
    EditState(instance, [&](juce::XmlElement& state) {
        auto* const tuple = state.getFirstChildElement()->getChildByAttribute("Key", key);
        if (tuple == nullptr)
            throw std::runtime_error("there is no setting \"" + key.toStdString() + '"');
        tuple->setAttribute("Value", value);
    });
}

} // namespace Quarnel::Hosting
