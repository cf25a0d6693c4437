/*
 * Opens the editor's windows without waiting for them, and keeps hold of each so that CloseAll()
 * can end it. SetScale() has to come before a menu or a question, since it is what attaches
 * scaledOwner to the owner. Answers arrive later through the callback or listener that the caller
 * passed in.
 */
#include "editor/Popups.h"

#include "editor/Colours.h"

namespace Quarnel {

void Popups::SetScale(float newScale) {
    scale = newScale;
    owner.addChildComponent(scaledOwner); // does nothing once it is a child
    scaledOwner.setTransform(juce::AffineTransform::scale(scale));
    // The size is divided by the scale because the transform multiplies it again: an owner 1200
    // wide at a scale of 1.5 gives 800, which is shown as 1200.
    scaledOwner.setSize(juce::roundToInt(owner.getWidth() / scale), juce::roundToInt(owner.getHeight() / scale));
}

void Popups::ShowMenu(juce::PopupMenu menu, const juce::Component& widget,
                      juce::ModalComponentManager::Callback* callback) {
    // JUCE closes a menu at once unless we are the active application, which under X takes a window with the focus.
    if (auto* peer = owner.getPeer(); peer != nullptr && !juce::Process::isForegroundProcess())
        peer->grabFocus();

    const juce::Rectangle area(juce::Desktop::getMousePosition().x, widget.getScreenBounds().getBottom(), 1, 1);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(scaledOwner).withTargetScreenArea(area),
                       callback);
    // The menu is already modal when showMenuAsync() returns, so this is its window. The safe
    // pointer becomes null once JUCE deletes it.
    menuWindow = juce::Component::getCurrentlyModalComponent();
}

void Popups::ShowTextEntry(const juce::String& name, PopupTextEditorListener& listener, juce::Component& widget,
                           const juce::Font& font, const juce::String& text) {
    using juce::TextEditor;
    // Replaces an entry that is still open. The new one keeps the scale it gets here, as
    // SetScale() does not reach it.
    textEntry = std::make_unique<PopupTextEditor>(name, &listener);
    textEntry->SetColour(TextEditor::backgroundColourId, juce::Colours::black);
    textEntry->SetColour(TextEditor::textColourId, WhiteColour);
    textEntry->SetColour(TextEditor::highlightColourId, WhiteColour);
    textEntry->SetColour(TextEditor::highlightedTextColourId, juce::Colours::black);
    textEntry->SetColour(TextEditor::outlineColourId, AmberColour);
    textEntry->SetColour(TextEditor::focusedOutlineColourId, AmberColour);
    textEntry->SetColour(TextEditor::shadowColourId, juce::Colours::transparentBlack);
    textEntry->SetColour(juce::CaretComponent::caretColourId, WhiteColour);
    textEntry->SetFont(font);
    textEntry->SetScale(scale);
    textEntry->Show(&widget, text);
}

void Popups::ChooseFile(const juce::String& title, const juce::File& start, const juce::String& pattern, int flags,
                        std::function<void(const juce::File&)> onAnswer) {
    fileDialog = std::make_unique<juce::FileChooser>(title, start, pattern);
    choosingFile = true;
    fileDialog->launchAsync(flags, [this, onAnswer = std::move(onAnswer)](const juce::FileChooser& dialog) {
        // Cleared before the answer is passed on, so that a CloseAll() from within onAnswer does
        // not cancel other modal components.
        choosingFile = false;
        onAnswer(dialog.getResult());
    });
}

void Popups::Confirm(const juce::String& title, const juce::String& message, const juce::String& yesText,
                     std::function<void()> onYes) {
    enum { No, Yes };
    question = std::make_unique<juce::AlertWindow>(title, message, juce::MessageBoxIconType::NoIcon, &scaledOwner);
    question->addButton(yesText, Yes);
    question->addButton("Cancel", No, juce::KeyPress(juce::KeyPress::escapeKey));
    question->setAlwaysOnTop(true);

    const auto onAnswer = [this, window = juce::Component::SafePointer(question.get()),
                           onYes = std::move(onYes)](int answer) {
        // This test must precede any use of the captured this: the callback can run after
        // CloseAll() or after the Popups is gone, and the window is deleted in both cases.
        if (window == nullptr)
            return;
        // The question goes before onYes runs, so onYes may ask another one without losing it
        // here.
        question.reset();
        if (answer == Yes)
            onYes();
    };
    question->enterModalState(true, juce::ModalCallbackFunction::create(onAnswer));
}

// Dismissing menus affects all those open in the process, hence the test for our own. The file
// dialog's flag is cleared as it is read, so a nested call does not cancel a second time.
void Popups::CloseAll() {
    if (menuWindow != nullptr)
        juce::PopupMenu::dismissAllActiveMenus();
    // JUCE's own file dialog may have a window of its own open above it.
    if (std::exchange(choosingFile, false))
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    textEntry.reset();
    question.reset();
    fileDialog.reset();
}

} // namespace Quarnel
