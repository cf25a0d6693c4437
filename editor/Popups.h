#pragma once

#include "editor/widgets/PopupTextEditor.h"

namespace Quarnel {

// The windows that an editor opens: menus, text entries, file dialogs and questions.
//
// The host may delete the editor, and unload the library, while one is open. So none of them runs a modal loop that
// would have to return into our code: each call returns at once, and the answer comes later or not at all.
class Popups {
public:
    explicit Popups(juce::Component& owner) : owner(owner) {}

    // Menus, text entries and questions are drawn at this multiple of their size at 100 %, as the panel is. To be set
    // whenever the owner is resized.
    void SetScale(float scale);

    // The menu opens below the widget, at the mouse. The callback is taken over, and may outlive the owner.
    void ShowMenu(juce::PopupMenu menu, const juce::Component& widget, juce::ModalComponentManager::Callback* callback);

    void ShowTextEntry(const juce::String& name, PopupTextEditorListener& listener, juce::Component& widget,
                       const juce::Font& font, const juce::String& text);

    // The flags are those of juce::FileBrowserComponent. A cancelled dialog answers with no file.
    void ChooseFile(const juce::String& title, const juce::File& start, const juce::String& pattern, int flags,
                    std::function<void(const juce::File&)> onAnswer);

    void Confirm(const juce::String& title, const juce::String& message, const juce::String& yesText,
                 std::function<void()> onYes);

    // Closes whatever is open, unanswered. On Windows, messages are dispatched while a file dialog closes.
    void CloseAll();

private:
    juce::Component& owner;
    // JUCE draws a menu or a question at the scale of the component that it belongs to. This one covers the owner, at
    // the panel's scale.
    juce::Component scaledOwner;
    float scale = 1;
    juce::Component::SafePointer<juce::Component> menuWindow;
    std::unique_ptr<PopupTextEditor> textEntry;
    std::unique_ptr<juce::FileChooser> fileDialog;
    bool choosingFile = false;
    std::unique_ptr<juce::AlertWindow> question;
};

} // namespace Quarnel
