#include "editor/widgets/PopupTextEditor.h"

namespace Quarnel {

PopupTextEditor::PopupTextEditor(const juce::String& name, PopupTextEditorListener* listener)
    : name(name), listener(listener), modalEditor(name) {}

void PopupTextEditor::Show(juce::Component* widget, const juce::String& text) {
    window = widget->getTopLevelComponent();
    // In the entry's own units, which its scale enlarges on the screen.
    const auto area = (widget->getScreenBounds().toFloat() / modalEditor.scale).toNearestInt();
    const int height = static_cast<int>(modalEditor.getFont().getHeight() + 4);
    const int width = std::max(area.getWidth(), 6 * height);

    modalEditor.setWantsKeyboardFocus(true);
    modalEditor.setAlwaysOnTop(true);
    modalEditor.setBounds(area.getCentreX() - width / 2, area.getCentreY() - height / 2, width, height);
    modalEditor.setJustification(juce::Justification::centredLeft);
    modalEditor.setIndents(modalEditor.getLeftIndent(), 0);
    modalEditor.setText(text, false);
    modalEditor.selectAll();
    modalEditor.setVisible(true);
    modalEditor.setOpaque(false);
    modalEditor.addListener(this);
    modalEditor.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    modalEditor.enterModalState(true);
}

void PopupTextEditor::TextEditorModal::inputAttemptWhenModal() {
    clickedOutside = true;
    returnPressed();
    exitModalState(0);
}

// A click elsewhere in our window also takes the focus, and on Windows the news of that comes before the click. Focus
// that goes anywhere else, a click into the host's window among them, abandons the entry.
void PopupTextEditor::textEditorFocusLost(juce::TextEditor&) {
    if (modalEditor.clickedOutside || IsPressInOwnWindow())
        Accept();
    else
        Cancel();
}

bool PopupTextEditor::IsPressInOwnWindow() const {
    if (window == nullptr || !juce::ComponentPeer::getCurrentModifiersRealtime().isAnyMouseButtonDown())
        return false;
    juce::ComponentPeer* const peer = window->getPeer();
    return peer != nullptr && peer->contains(peer->globalToLocal(juce::Desktop::getMousePosition()), true);
}

void PopupTextEditor::Accept() {
    Close();
    listener->TextEntered(this, modalEditor.getText());
}

void PopupTextEditor::Cancel() {
    Close();
    listener->EditCancelled(this);
}

void PopupTextEditor::Close() {
    modalEditor.removeListener(this);
    modalEditor.exitModalState(0);
    modalEditor.removeFromDesktop();
}

} // namespace Quarnel
