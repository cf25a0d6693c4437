/*
 * Writes each preset to a temporary file beside its target and moves it into place only once its
 * size is right, so a short write leaves no truncated preset.
 */
#include "plugin/presets/FactoryBank.h"

namespace Quarnel {

void InstallFactoryBank(const juce::File& folder, std::span<const Resource> presets) {
    if (folder.exists() || folder.createDirectory().failed())
        return;

    for (const auto& [fileName, bytes] : presets) {
        const juce::File file = folder.getChildFile(juce::String(fileName.data(), fileName.size()));
        const juce::File partial = file.withFileExtension("part");
        // Its destructor deletes a file that was not moved.
        const juce::TemporaryFile temporary(partial);
        temporary.getFile().appendData(bytes.data(), bytes.size());
        if (temporary.getFile().getSize() == std::ssize(bytes))
            temporary.getFile().replaceFileIn(file);
    }
}

} // namespace Quarnel
