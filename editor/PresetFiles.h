#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace Quarnel {

inline constexpr const char* PresetExtension = "vlp";
inline constexpr const char* PresetPattern = "*.vlp";

// The preset files at any depth under a folder, hidden ones included. Each folder is listed by name, as Windows does
// it, with the files of a subfolder in that subfolder's place. Links are followed, but no folder is entered twice.
std::vector<juce::File> FindPresetFiles(const juce::File& folder);

// The file that lies `delta` places from the location, stopping at either end, or none if that is the location itself.
// A location that is not among the files counts as the first.
std::optional<juce::File> StepThroughFiles(const std::vector<juce::File>& files, const juce::File& location, int delta);

// Adds a submenu for the files without a category, then one for each category: "Bass - Growl" is Growl under Bass.
// Returns the files in the order of their item ids, which count up from firstId.
std::vector<juce::File> AddPresetSubmenus(juce::PopupMenu& menu, const std::vector<juce::File>& files, int firstId);

// A file for a preset of this name, whatever characters that holds: in the location if it is a folder, else beside it.
juce::File SuggestPresetFile(const juce::File& location, const juce::String& presetName);

} // namespace Quarnel
