#include "editor/PresetFiles.h"

#include <map>
#include <set>

namespace Quarnel {
namespace {

constexpr const char* CategorySeparator = " - ";

// File identifiers repeat from one volume to the next, so the time of the last change is part of a folder's identity.
using FolderSet = std::set<std::pair<juce::uint64, juce::int64>>;

bool ComesFirstByName(const juce::File& a, const juce::File& b) {
    const int order = a.getFileName().compareIgnoreCase(b.getFileName());
    return order != 0 ? order < 0 : a.getFileName() < b.getFileName();
}

void CollectPresetFiles(const juce::File& folder, FolderSet& entered, std::vector<juce::File>& found) {
    const juce::uint64 identifier = folder.getFileIdentifier(); // 0 where the file system has none
    if (identifier != 0 && !entered.emplace(identifier, folder.getLastModificationTime().toMilliseconds()).second)
        return;

    auto entries = folder.findChildFiles(juce::File::findFilesAndDirectories, false);
    std::ranges::sort(entries, ComesFirstByName);
    for (const juce::File& entry : entries) {
        if (entry.isDirectory())
            CollectPresetFiles(entry, entered, found);
        else if (entry.hasFileExtension(PresetExtension))
            found.push_back(entry);
    }
}

} // namespace

std::vector<juce::File> FindPresetFiles(const juce::File& folder) {
    FolderSet entered;
    std::vector<juce::File> found;
    CollectPresetFiles(folder, entered, found);
    return found;
}

std::optional<juce::File> StepThroughFiles(const std::vector<juce::File>& files, const juce::File& location,
                                           int delta) {
    if (files.empty())
        return {};

    // The exact match comes first, for file systems on which two names can differ in letter case alone.
    auto present = std::ranges::find(files, location);
    if (present == files.end())
        present = std::ranges::find_if(files, [&](const juce::File& file) {
            return file.getFullPathName().equalsIgnoreCase(location.getFullPathName());
        });

    const std::ptrdiff_t from = present != files.end() ? present - files.begin() : 0;
    const auto target = files.begin() + std::clamp<std::ptrdiff_t>(from + delta, 0, std::ssize(files) - 1);
    return target != present ? std::optional(*target) : std::nullopt;
}

std::vector<juce::File> AddPresetSubmenus(juce::PopupMenu& menu, const std::vector<juce::File>& files, int firstId) {
    // The empty category sorts first, and has its submenu even when there is no file in it.
    std::map<juce::String, std::vector<juce::File>> categories{{{}, {}}};
    for (const juce::File& file : files) {
        const juce::String name = file.getFileNameWithoutExtension();
        categories[name.substring(0, name.indexOf(CategorySeparator))].push_back(file);
    }

    std::vector<juce::File> listed;
    for (const auto& [category, members] : categories) {
        juce::PopupMenu submenu;
        for (const juce::File& file : members) {
            const juce::String name = file.getFileNameWithoutExtension();
            submenu.addItem(firstId + static_cast<int>(listed.size()),
                            category.isEmpty() ? name : name.fromFirstOccurrenceOf(CategorySeparator, false, false));
            listed.push_back(file);
        }
        menu.addSubMenu(category.isEmpty() ? "Unsorted" : category, submenu, !members.empty());
    }
    return listed;
}

juce::File SuggestPresetFile(const juce::File& location, const juce::String& presetName) {
    juce::String name;
    for (const juce::juce_wchar character : juce::File::createLegalFileName(presetName))
        if (character >= ' ')
            name += character;

    // Without the extension, the end of a name like "Mix 1.5" would be taken for one. Without the leading dot and
    // slash, a name that starts with a tilde would be taken for a home folder.
    const juce::File folder = location.isDirectory() ? location : location.getParentDirectory();
    return folder.getChildFile("./" + name + "." + PresetExtension);
}

} // namespace Quarnel
