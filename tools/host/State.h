#pragma once

#include "tools/host/VstInstance.h"

// VST has no call for a preset file or a setting, so these edit the state chunk. They throw when they cannot.
namespace Quarnel::Hosting {

// Puts the preset in both compare slots.
void LoadPreset(VstInstance& instance, const juce::File& file);

// Changes one of the settings that the chunk holds.
void SetSetting(VstInstance& instance, const juce::String& key, const juce::String& value);

} // namespace Quarnel::Hosting
