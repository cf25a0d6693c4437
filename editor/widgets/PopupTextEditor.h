#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel {

class PopupTextEditor;

// Hears how a text entry ended: through exactly one of the two calls, unless the entry is deleted while it is open.
class PopupTextEditorListener {
public:
    virtual ~PopupTextEditorListener() = default;
    virtual void TextEntered(PopupTextEditor* popup, const juce::String& text) = 0;
    virtual void EditCancelled(PopupTextEditor* popup) = 0;
};

// A one-line text entry in a modal window of its own, over a widget. Return, or a click elsewhere in the widget's
// window, accepts the text. Escape, or losing the keyboard focus in any other way, cancels. Its owner may delete it at
// any time but during the listener's call.
class PopupTextEditor final : private juce::TextEditor::Listener {
public:
    // The name tells the listener what the entry is for.
    PopupTextEditor(const juce::String& name, PopupTextEditorListener* listener);

    const juce::String& GetName() const { return name; }

    // Show takes the size of the entry from the font. The whole entry is then drawn at the scale, as the panel is.
    void SetFont(const juce::Font& font) { modalEditor.setFont(font); }
    void SetScale(float scale) { modalEditor.scale = scale; }
    void SetColour(int colourId, juce::Colour colour) { modalEditor.setColour(colourId, colour); }
    void Show(juce::Component* widget, const juce::String& text);

private:
    class TextEditorModal final : public juce::TextEditor {
    public:
        using TextEditor::TextEditor;
        void inputAttemptWhenModal() override;
        float getDesktopScaleFactor() const override {
            return scale * juce::Desktop::getInstance().getGlobalScaleFactor();
        }

        bool clickedOutside = false;
        float scale = 1;
    };

    void textEditorReturnKeyPressed(juce::TextEditor&) override { Accept(); }
    void textEditorEscapeKeyPressed(juce::TextEditor&) override { Cancel(); }
    void textEditorFocusLost(juce::TextEditor&) override;
    bool IsPressInOwnWindow() const;
    void Accept();
    void Cancel();
    void Close();

    juce::String name;
    PopupTextEditorListener* listener;
    TextEditorModal modalEditor;
    juce::Component::SafePointer<juce::Component> window; // of the widget
};

} // namespace Quarnel
