/*
 * Builds the panel from the rows of the layout. Plain rows become sliders, selectors and buttons
 * that are filed by parameter index, and CreateCommonControls then binds what it finds filed.
 * Radio buttons, display, matrix label and LEDs are not filed: they are looked up by row name and
 * put on the panel here. Text is set through Print, which repeats it at every scale, so the
 * widgets concerned have to live as long as the editor.
 */
#include "editor/Colours.h"
#include "editor/LedTable.h"
#include "editor/ResFiltEditor.h"

namespace Quarnel {
namespace {

const juce::Colour PanelTextColour = juce::Colour::fromRGBA(255, 255, 255, 210);
const juce::Colour MatrixLabelColour = juce::Colour::fromRGBA(255, 255, 255, 200);
const juce::Colour ButtonTextColour = juce::Colour::fromRGBA(0, 0, 0, 210);

// In content units, which are twice the size of a window at 100 %: a height of 20 comes out as 10
// there, unless Print makes it taller to keep it legible.
constexpr float MatrixLabelFontHeight = 20, DisplayFontHeight = 24, TopBarFontHeight = 32;
constexpr int TitleFontHeight = 36;
constexpr float ModulationIconWidth = 20;

// A radio button is named after the item that it selects.
struct RadioRow {
    const char* row;
    const char* item;
};

// clang-format off
constexpr RadioRow SourceRows[]{
    {"SourceViewLfo1", "Lfo 1"},
    {"SourceViewLfo2", "Lfo 2"},
    {"SourceViewEnv1", "Env 1"},
    {"SourceViewEnv2", "Env 2"},
    {"SourceViewFm",   "Fm"},
    {"SourceViewOff",  "Off"},
};

// The order is that of the parameter's items, because the buttons are filed in it and ParamChanged
// picks one by item number: item 2 lights "Shift". The same holds for SourceRows.
constexpr RadioRow DestRows[]{
    {"DestHpFreq", "Hp Freq"},
    {"DestHpRes",  "Hp Res"},
    {"DestShift",  "Shift"},
    {"DestLpFreq", "Lp Freq"},
    {"DestLpRes",  "Lp Res"},
    {"DestPre",    "Pre"},
    {"DestPost",   "Post"},
};
// clang-format on

// The radio buttons and the power button have classes of their own, and LEDs and areas stand for no parameter.
bool IsPlainControl(const LayoutRecord& row) {
    return row.parameter != NoParameter && row.parameter != ParamIndex::SourceView &&
           row.parameter != ParamIndex::DestSelect && row.parameter != ParamIndex::Power;
}

const char* PrefixOf(int parameter) {
    switch (parameter) {
        case ParamIndex::Lfo2Steps: return "Steps: ";
        case ParamIndex::Lfo2Pattern: return "Pattern: ";
        default: return "";
    }
}

} // namespace

// What goes on the panel later lies higher: the selectors over the display, and the invisible modulation switches over
// the destination buttons.
void ResFiltEditor::CreateControls() {
    // This loop makes and files the plain controls but does not put them on the panel. That comes
    // with CreateCommonControls, which is how the selectors end up above a display that is made
    // after them.
    for (const LayoutRecord& row : layout) {
        if (!IsPlainControl(row))
            continue;
        if (row.type == RowType::TextSelector)
            CreateTextSelector(row);
        else if (row.type == RowType::Toggle || row.type == RowType::Momentary)
            CreateButton(row);
        else
            CreateSlider(row);
    }
    // ParamChanged and the refresh use the radio buttons and the display without a null check, so
    // they are made before CreateCommonControls starts the timer.
    CreateRadioButtons();
    CreateDisplay();
    CreateMatrixLabel();
    CreateCommonControls();

    PlaceCommonControls();
    CreateLeds();
    // The LEDs went on the panel after the about box and would otherwise show through it. False
    // leaves the keyboard focus where it is.
    common.about->toFront(false);
    // Fills the displays before the first timer tick. It reads the display, the LEDs and both
    // button groups, so it has to come last.
    RefreshDisplays();
}

// The lambda is kept and called again when the scale changes, so it must not outlive the label.
// Labels from Make, and those inside such widgets, meet this.
void ResFiltEditor::PrintOn(QnLabel& label, float height) {
    Print([&label](const juce::Font& font) { label.setFont(font); }, FontSlot::Label, height);
}

void ResFiltEditor::CreateSlider(const LayoutRecord& row) {
    const juce::Font font = GetFont(FontSlot::Label, row.captionHeight);
    auto* slider = Make<QnSlider>(row.name, artwork->GetPicture(row.picture), row);
    slider->SetSecondImage(artwork->GetPicture(row.secondPicture));
    slider->setBounds(row.GetBounds());
    slider->GetTextLabel().SetStyle(font, PanelTextColour, juce::Justification::left);
    // Replaces the font just set with one that follows the scale; the colour and justification
    // from SetStyle stay.
    PrintOn(slider->GetTextLabel(), row.captionHeight);
    slider->SetBaseDragExtent(row.dragDistance);
    ControlsOf(row.parameter).slider = slider;

    if (row.type == RowType::Knob && row.caption.isNotEmpty()) {
        auto* caption = Make<QnLabel>(row.name, row.caption);
        // As wide as the knob and set below it. The offset loses its fraction: with the knob's
        // bottom at 200 and an offset of 6.8, the caption starts at 206.
        caption->setBounds(slider->getX(), slider->getBottom() + static_cast<int>(row.captionOffset.y),
                           slider->getWidth(), static_cast<int>(row.captionHeight));
        caption->SetStyle(font, PanelTextColour);
        PrintOn(*caption, row.captionHeight);
        ControlsOf(row.parameter).caption = caption;
    }
}

void ResFiltEditor::CreateTextSelector(const LayoutRecord& row) {
    auto* selector = Make<QnSlider>(row.name, row);
    selector->setBounds(row.GetBounds());
    selector->SetBaseDragExtent(-row.dragDistance);
    // Scrolling over the Routing selector leaves its value alone.
    selector->setScrollWheelEnabled(row.parameter != ParamIndex::Routing);
    ControlsOf(row.parameter).slider = selector;

    QnLabel& label = selector->GetTextLabel();
    label.SetStyle(GetFont(FontSlot::Label, DisplayFontHeight), SelectorTextColour);
    label.SetOutlineColour(SelectorTextColour.withMultipliedAlpha(0.5f));
    label.SetPrefix(PrefixOf(row.parameter));
    PrintOn(label, DisplayFontHeight);
}

void ResFiltEditor::PlaceButton(QnButton& button, const LayoutRecord& row) {
    button.setBounds(row.GetBounds());
    button.SetCaption(row.caption, ButtonTextColour);
    Print([&button](const juce::Font& font) { button.SetCaptionFont(font); }, FontSlot::Caption, row.captionHeight);
}

// A momentary button steps through the items of a parameter that has some, and is a trigger otherwise.
void ResFiltEditor::CreateButton(const LayoutRecord& row) {
    auto* button = Make<QnButton>(row.name, artwork->GetPicture(row.picture), row);
    PlaceButton(*button, row);

    Controls& bound = ControlsOf(row.parameter);
    // Here the value is shown by the slider of another row with the same parameter. The two rows
    // fill different fields of one Controls entry, so their order in the layout does not matter,
    // and ParamChanged finds no button to set.
    if (row.type == RowType::Momentary && ConverterOf(row.parameter).GetNumSteps() > 0) {
        bound.incrementButton = button;
    } else {
        bound.button = button;
        if (row.type == RowType::Momentary)
            button->SetThreshold(TriggerThreshold);
    }
}

void ResFiltEditor::CreateRadioButtons() {
    const auto create = [this]<class Button>(std::vector<Button*>& group, const RadioRow& radio, auto... more) {
        const LayoutRecord& row = Row(radio.row);
        auto* button = Make<Button>(radio.item, artwork->GetPicture(row.picture),
                                    artwork->GetPicture(row.secondPicture), row, more...);
        PlaceButton(*button, row);
        // The parameter index serves as the group number, so switching one button on makes JUCE
        // switch off its siblings for the same parameter and leaves the other group alone.
        button->setRadioGroupId(row.parameter);
        // These buttons are not filed in Controls, so index and listeners are set here instead of
        // by the common binding.
        button->SetParameterIndex(row.parameter);
        button->SetListener(this);
        button->addListener(this);
        AddToContent(button);
        group.push_back(button);
    };
    for (const RadioRow& radio : SourceRows)
        create(sourceButtons, radio);
    for (const RadioRow& radio : DestRows)
        create(destButtons, radio, modulationIcon.get(), ModulationIconWidth);

    // Only a host or a preset can choose "Off". Its button is there to switch the others off.
    sourceButtons.back()->setVisible(false);
}

void ResFiltEditor::CreateDisplay() {
    display = Make<QnVisualiser>();
    display->setBounds(Row("Visualiser").GetBounds());
    display->modVisualiser.SetProcessor(resFilt);
    AddToContent(display);
}

void ResFiltEditor::CreateMatrixLabel() {
    auto* label = Make<QnLabel>("ModLabel", "MODULATION");
    label->setBounds(Row("Modulation").GetBounds());
    label->SetStyle(GetFont(FontSlot::Label, MatrixLabelFontHeight), MatrixLabelColour);
    PrintOn(*label, MatrixLabelFontHeight);
    AddToContent(label);
}

void ResFiltEditor::CreateLeds() {
    for (const LedRow& entry : LedTable) {
        // Row dereferences the result of its search, so every name in LedTable needs a row in the
        // layout.
        const LayoutRecord& row = Row(entry.name);
        auto* led = Make<QnLed>(row.name, artwork->GetPicture(row.picture), row, entry.thresholds);
        led->setBounds(row.GetBounds());
        AddToContent(led);
        leds.push_back(led);
    }
}

void ResFiltEditor::PlaceCommonControls() {
    common.power->setBounds(TopBar::Power);
    common.title->setBounds(TopBar::Title);
    common.compare->setBounds(TopBar::Compare);
    common.preset->setBounds(TopBar::Preset);
    common.oversampling->setBounds(TopBar::Oversampling);
    common.version->setBounds(TopBar::Version);
    common.channels->setBounds(TopBar::Channels);
    common.info->setBounds(Row("InfoLabel").GetBounds());
    common.checkIo->setBounds(40, ContentHeight - 16, 40, 28);
    // Covers the panel but for a margin of 4 units on each side, so it is 8 units narrower and
    // lower than the content.
    common.about->setBounds(juce::Rectangle(ContentWidth, ContentHeight).reduced(4));

    common.title->SetCaptionFontHeight(TitleFontHeight);
    // The three buttons differ in type, so the list has to name their common base. The pointer is
    // captured by value, since the loop variable is gone when the font is set again.
    for (QnButton* button : std::initializer_list<QnButton*>{common.compare, common.preset, common.oversampling})
        Print([button](const juce::Font& font) { button->SetCaptionFont(font); }, FontSlot::Label, TopBarFontHeight);
    for (QnLabel* label : {common.version, common.channels})
        PrintOn(*label, TopBarFontHeight);
    common.info->SetStyle(GetFont(FontSlot::Label, DisplayFontHeight), SelectorTextColour);
    PrintOn(*common.info, DisplayFontHeight);
}

} // namespace Quarnel
