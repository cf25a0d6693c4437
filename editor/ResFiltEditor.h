#pragma once

#include "editor/QuarnelEditor.h"
#include "editor/displays/QnVisualiser.h"
#include "editor/widgets/QnButtonDest.h"
#include "editor/widgets/QnButtonSource.h"
#include "editor/widgets/QnLed.h"
#include "plugin/ResFiltFilter.h"

namespace Quarnel {

// Vorlane's window: a control for every row of the layout, and the displays, lights and matrix buttons that show what
// the engine is doing.
class ResFiltEditor final : public QuarnelEditor {
public:
    explicit ResFiltEditor(ResFiltFilter& filter);
    ~ResFiltEditor() override;

    void ParamChanged(int index, float normalised) override;

private:
    juce::String GetAboutText() const override;
    void AddMenuItems(juce::PopupMenu& menu) override;
    bool HandleMenuItem(int id) override;

    void RefreshDisplays() override;
    void RefreshFilterDisplay();
    void RefreshModDisplay();
    void RefreshLeds();
    void RefreshMatrixButtons();
    int ItemOf(int index, float normalised) const;
    bool IsSwitchedOn(int index) const { return filter.getParameter(index) >= 0.5f; }

    // ResFiltControls.cpp
    void CreateControls();
    void CreateSlider(const LayoutRecord& row);
    void CreateTextSelector(const LayoutRecord& row);
    void CreateButton(const LayoutRecord& row);
    void CreateRadioButtons();
    void CreateDisplay();
    void CreateMatrixLabel();
    void CreateLeds();
    void PlaceCommonControls();
    void PlaceButton(QnButton& button, const LayoutRecord& row);
    void PrintOn(QnLabel& label, float height);
    const LayoutRecord& Row(juce::StringRef name) const { return *layout.Find(name); }

    ResFiltFilter& resFilt;
    const std::unique_ptr<juce::Drawable> modulationIcon = Artwork::MakeDrawing(Drawing::ModulationIcon);
    QnVisualiser* display = nullptr;
    std::vector<QnLed*> leds;                   // in the order of LedTable
    std::vector<QnButtonSource*> sourceButtons; // by the value of "Source View"
    std::vector<QnButtonDest*> destButtons;     // by the value of "Dest Select"
};

} // namespace Quarnel
