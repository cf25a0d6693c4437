#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace Quarnel::Test {

// A line for each item: the titles of the submenus that lead to it, its id, its text, and an asterisk if it is ticked.
inline std::string MenuText(const juce::PopupMenu& menu, const std::string& path = {}) {
    std::string lines;
    for (juce::PopupMenu::MenuItemIterator i(menu); i.next();) {
        const auto& item = i.getItem();
        const std::string text = item.text.toStdString();
        if (item.subMenu != nullptr)
            lines += item.isEnabled ? MenuText(*item.subMenu, path + text + "/") : path + text + " (disabled)\n";
        else if (!item.isSeparator)
            lines += path + std::to_string(item.itemID) + " " + text + (item.isTicked ? " *\n" : "\n");
    }
    return lines;
}

} // namespace Quarnel::Test
