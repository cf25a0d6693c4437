#pragma once

#include "editor/AboutBox.h"
#include "editor/Artwork.h"
#include "editor/HostGestures.h"
#include "editor/ModalCallback.h"
#include "editor/Popups.h"
#include "editor/widgets/QnButtonAB.h"
#include "editor/widgets/QnButtonCheckIo.h"
#include "editor/widgets/QnButtonPower.h"
#include "editor/widgets/QnButtonPreset.h"
#include "editor/widgets/QnButtonText.h"
#include "editor/widgets/QnSlider.h"
#include "plugin/QuarnelFilter.h"

namespace Quarnel {

// Moves a window's size by at most a pixel each way, to where it comes closest to the aspect ratio.
void FitSizeToAspect(int& width, int& height, double aspect);

// What the windows of all our filters share: the scaled panel, the top bar with its menus and preset commands, and the
// binding of widgets to parameters. A derived class builds the panel's own controls.
//
// An edit goes from the widget to the processor, and every change comes back through the editor queue, which a timer
// drains into the widgets without notification. All of it runs on the message thread.
//
// Each group of operations below has a file of its own, named in its heading.
class QuarnelEditor : public juce::AudioProcessorEditor,
                      public juce::Slider::Listener,
                      public juce::Button::Listener,
                      public PopupTextEditorListener,
                      public juce::Timer,
                      public ControlValue::Listener,
                      public QnLabel::Listener,
                      public juce::FileDragAndDropTarget,
                      public QuarnelModalCallbackListener,
                      public EditorParamSetter::Target {
public:
    // QuarnelEditor.cpp: life and refresh.
    explicit QuarnelEditor(QuarnelFilter& filter);
    ~QuarnelEditor() override;
    void timerCallback() override { RefreshDisplays(); }
    void ParamChanged(int index, float normalised) override;
    void mouseDown(const juce::MouseEvent&) override { ClearIoWarnings(); }
    void LabelClicked(QnLabel* label) override;

    // EditorScale.cpp
    void SetGuiScale(float scale, bool force);
    void resized() override;
    void paint(juce::Graphics& g) override;

    // EditorGestures.cpp
    void sliderDragStarted(juce::Slider* slider) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void sliderDragEnded(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;
    void buttonStateChanged(juce::Button* button) override;
    void ControlTouched(int index) override;
    void EditValueRequested(juce::Component* widget, int index) override { ShowEditParamPopup(*widget, index); }
    void ValueMenuRequested(juce::Component* widget, int index) override { ShowValueMenu(*widget, index); }
    void TextEntered(PopupTextEditor* popup, const juce::String& text) override;
    void EditCancelled(PopupTextEditor* popup) override;

    // EditorMenus.cpp
    juce::PopupMenu BuildOptionsMenu();
    void BuildOversamplingMenu(juce::PopupMenu& menu, bool withSaveDefault) const;
    void ModalFinished(int source, int result, QuarnelEditorCallback* callback) override;

    // EditorPresets.cpp. A file that cannot be read or written leaves the current preset as it was.
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;
    void LoadPresetFile(const juce::File& file);
    // These two take what the user chose in a file dialog, which is no file if it was cancelled.
    void FileChosen(const juce::File& chosen);
    void SaveFileChosen(const juce::File& chosen);

protected:
    // The widgets that stand for one parameter. Any may be missing.
    struct Controls {
        QnSlider* slider = nullptr;
        QnButton* button = nullptr;
        QnButton* incrementButton = nullptr; // steps the slider to its next item
        QnLabel* caption = nullptr;
    };

    struct CommonControls {
        QnLabel *version = nullptr, *channels = nullptr, *info = nullptr;
        QnButtonCheckIo* checkIo = nullptr;
        QnButtonText *maker = nullptr, *title = nullptr, *oversampling = nullptr;
        QnButtonPower* power = nullptr;
        QnButtonAB* compare = nullptr;
        QnButtonPreset* preset = nullptr;
        AboutBox* about = nullptr;
    };

    virtual juce::String GetAboutText() const = 0;
    virtual void RefreshDisplays();
    virtual void AddMenuItems(juce::PopupMenu&) {}
    // True ends the dispatch of the item.
    virtual bool HandleMenuItem(int /*id*/) { return false; }

    // Makes a widget that lives as long as the editor.
    template <class Widget, class... Arguments>
    Widget* Make(Arguments&&... arguments) {
        auto widget = std::make_unique<Widget>(std::forward<Arguments>(arguments)...);
        return static_cast<Widget*>(widgets.emplace_back(std::move(widget)).get());
    }

    // Puts a widget on the panel, above the others.
    void AddToContent(juce::Component* child) { content.addAndMakeVisible(child); }
    Controls& ControlsOf(int index) { return controls[static_cast<size_t>(index)]; }
    const ConvertValue& ConverterOf(int index) const;
    juce::Font GetFont(FontSlot slot, float height) const { return artwork->GetFont(slot).withHeight(height); }
    // Sets print on the panel of this height in content units, now and at every scale, and taller where it would come
    // out too small to read.
    void Print(std::function<void(const juce::Font&)> setFont, FontSlot slot, float height);

    // EditorBinding.cpp. To be called once the derived class has filed its controls; it starts the timer.
    void CreateCommonControls();

    // Ends all that could still call the editor or keep the host waiting: timer, gestures, menus and dialogs. The most
    // derived destructor calls it first, since messages may be dispatched while a dialog closes.
    void Shutdown();

    QuarnelFilter& filter;
    const juce::SharedResourcePointer<Artwork> artwork;
    const LayoutList layout;
    CommonControls common;

private:
    // QuarnelEditor.cpp
    bool IsParameter(int index) const { return juce::isPositiveAndBelow(index, controls.size()); }
    void RefreshTopBar();
    void RefreshIoCheck();
    void ClearIoWarnings();

    // EditorBinding.cpp
    void CreateCommonLabels();
    void CreateCommonButtons();
    void BindControls(int index);
    void Bind(ControlValue& control, juce::Component& widget, const char* idPrefix, int index);

    // EditorScale.cpp
    void SetWindowLimits();
    juce::Font LegibleFont(FontSlot slot, float height) const;
    void RestylePrint();

    // EditorGestures.cpp
    void Send(int index, float value);
    void RadioButtonClicked(const juce::Button& button);
    void IncrementSelector(int index);
    void SetTrigger(QnButton& button, bool held);
    void ReleaseTriggers();
    void TopBarButtonClicked(const juce::Button* button);
    void ShowEditParamPopup(juce::Component& widget, int index);
    void ShowValueMenu(juce::Component& widget, int index);

    // EditorMenus.cpp
    void ShowOptionsMenu();
    void ShowOversamplingMenu();
    juce::String GetRateText(int exponent) const;
    juce::String GetOversamplingText() const;
    void RunOptionsItem(int id);
    void RunOversamplingItem(int id);
    void ApplyOversamplingToAll();
    void ToggleIoCheck();
    void SetGuiScaleFromMenu(int id);

    // EditorPresets.cpp
    static constexpr const char* RenamePopupName = "Rename";
    int BuildPresetsMenu(juce::PopupMenu& menu);
    void GoToPresetFile(const juce::File& file);
    void StepPreset(int delta);
    void OpenPresetFile();
    void SavePresetAs();
    void SavePresetFile(const juce::File& file);
    void CopyPresetToClipboard();
    void PastePresetFromClipboard();
    void CopyPresetToOtherSlot();
    void SaveDefaultPreset();
    void ShowRenamePopup();
    void RenamePreset(const juce::String& name);

    // The widgets are laid out on the content at twice the size of a window at 100 %.
    juce::Component content;
    juce::ComponentBoundsConstrainer limits;
    juce::ResizableCornerComponent resizer{this, &limits};
    const double desktopScale = juce::Desktop::getInstance().getGlobalScaleFactor();
    float currentScale = 1;
    juce::Colour backgroundColour;

    struct PrintedText {
        std::function<void(const juce::Font&)> setFont;
        FontSlot slot;
        float height; // in content units, as designed
    };
    std::vector<PrintedText> print;
    float printScale = 0; // that the print was set for

    std::vector<std::unique_ptr<juce::Component>> widgets;
    std::vector<Controls> controls;      // by parameter index
    int infoIndex = 0;                   // the parameter that the info label shows
    std::vector<juce::File> presetFiles; // in the order of their ids in the menu that was built last
    int presetsSentAtOpen = 0;           // when the open dialog took its backup of the current preset

    HostGestures gestures{filter};
    Popups popups{*this};
};

} // namespace Quarnel
