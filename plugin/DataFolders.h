#pragma once

#include "params/Literal.h"
#include "plugin/Identity.h"

#include <juce_core/juce_core.h>

namespace Quarnel {

// Where the plug-in keeps its files. These are only paths: none of them need exist.
struct DataFolders {
    juce::File product = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
                             .getChildFile(Identity::Vendor)
                             .getChildFile(Identity::Name);
    juce::File settingsFile = product.getChildFile(DecodeLiteral("Settings.xml"));
    juce::File settingsBackup = product.getChildFile(DecodeLiteral("Settings.bak"));
    // Where a settings file that cannot be read is kept, with a number added when that name is taken.
    juce::File settingsUnreadable = product.getChildFile(DecodeLiteral("Settings unreadable.xml"));

    juce::File presets = product.getChildFile("Presets");
    juce::File factoryBank = presets.getChildFile("Factory Bank 1");
    juce::File defaultPreset = presets.getChildFile("Default.vlp");

    // What the compare slots start with, for users who care to make these files.
    juce::File slotA = presets.getChildFile(DecodeLiteral("Default A.vlp"));
    juce::File slotB = presets.getChildFile(DecodeLiteral("Default B.vlp"));
};

} // namespace Quarnel
