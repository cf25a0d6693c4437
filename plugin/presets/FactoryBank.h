#pragma once

#include "resources/Resources.h"

#include <juce_core/juce_core.h>

#include <span>

namespace Quarnel {

// Writes the presets into the folder if nothing of that name exists. Once it does, the folder is the user's: files that
// they edit or delete never come back. Instances that race to install it all write the same whole files.
void InstallFactoryBank(const juce::File& folder, std::span<const Resource> presets);

} // namespace Quarnel
