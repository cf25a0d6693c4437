/*
 * Builds the controls that are common to the panel and ties the parameter widgets to their
 * parameters. CreateCommonControls first makes the labels and the top bar, then binds the widgets
 * of each parameter index, then passes the current values to ParamChanged. The about box, the
 * window's scale and the timer follow once the widgets are in place. The power button belongs to
 * both groups: it is made with the top bar and bound as a parameter.
 */
#include "editor/Colours.h"
#include "editor/QuarnelEditor.h"
#include "params/Literal.h"
#include "plugin/Identity.h"
#include "plugin/ParamIndex.h"

namespace Quarnel {
namespace {

constexpr int RefreshMilliseconds = 50;
constexpr float AboutBoxScale = 2;

} // namespace

void QuarnelEditor::CreateCommonControls() {
    CreateCommonLabels();
    CreateCommonButtons();
    // The indices run from 0 without a gap, and the first one that is no parameter ends the loop.
    // The top bar must exist by now, since the power button is entered in the controls there.
    for (int index = 0; IsParameter(index); ++index)
        BindControls(index);
    // A pass of its own, so that each widget has its converter and its index before a value
    // arrives.
    for (int index = 0; IsParameter(index); ++index)
        ParamChanged(index, filter.getParameter(index));

    common.about = Make<AboutBox>(GetAboutText(), AboutBoxScale);
    common.about->setName("About");
    common.about->SetFonts(artwork->GetFont(FontSlot::Title), artwork->GetFont(FontSlot::Body));
    // Added hidden. The menu, or a click on the maker or the title, shows it.
    content.addChildComponent(common.about);

    const juce::Image& background = artwork->GetPicture(Picture::Background);
    // The lower left pixel of the background picture gives the colour.
    backgroundColour = background.getPixelAt(0, background.getHeight() - 1);
    SetWindowLimits();
    SetGuiScale(filter.GetSettings().guiScale, true);
    setVisible(true);
    startTimer(RefreshMilliseconds);
}

void QuarnelEditor::CreateCommonLabels() {
    // Takes and returns the label by its own type, so that the result still fits the typed member
    // that keeps it.
    const auto add = [this](auto* label, juce::Colour textColour, juce::Colour outlineColour) {
        label->SetStyle(artwork->GetFont(FontSlot::Label), textColour);
        label->SetOutlineColour(outlineColour);
        AddToContent(label);
        return label;
    };
    // A default juce::Colour is fully transparent, so these labels show no outline.
    const juce::Colour none;
    common.version =
        add(Make<QnLabel>("Ver", juce::String("v") + Identity::VersionText), AmberMediumColour, AmberFaintColour);
    common.channels = add(Make<QnLabel>("IO"), AmberMediumColour, AmberFaintColour);
    common.info = add(Make<QnLabel>("Info"), AmberColour, none);
    common.checkIo = add(Make<QnButtonCheckIo>("checkio"), AmberColour, none);
    common.checkIo->SetListener(this);
}

void QuarnelEditor::CreateCommonButtons() {
    const auto add = [this](auto* button) {
        button->addListener(this);
        AddToContent(button);
        return button;
    };
    common.maker = add(Make<QnButtonText>(DecodeLiteral("Maker")));
    common.title = add(Make<QnButtonText>(DecodeLiteral("Title")));
    common.title->setButtonText(DecodeLiteral("VORLANE"));
    common.title->SetCaptionFont(GetFont(FontSlot::Title, 20));
    common.oversampling = add(Make<QnButtonText>("Os"));
    common.power = add(Make<QnButtonPower>("Power", Artwork::MakeDrawing(Drawing::PowerIcon)));
    // BindControls finds the button here and gives it its index. Without this line a click on it
    // would not be sent as a parameter.
    ControlsOf(ParamIndex::Power).button = common.power;
    common.compare = add(Make<QnButtonAB>("A/B"));
    common.preset = add(Make<QnButtonPreset>("Preset"));
    // The arrows are buttons of their own, so the editor has to listen to each of them as well as
    // to the preset button.
    common.preset->GetNextArrow().addListener(this);
    common.preset->GetPreviousArrow().addListener(this);
}

// The order of the indices is the order in which overlapping widgets are stacked.
void QuarnelEditor::BindControls(int index) {
    const Controls& bound = ControlsOf(index);
    AddToContent(bound.caption);
    if (bound.slider != nullptr) {
        Bind(*bound.slider, *bound.slider, "qnslider ", index);
        bound.slider->addListener(this);
    }
    if (bound.button != nullptr) {
        Bind(*bound.button, *bound.button, "qnbutton ", index);
        // The power button has the editor as a listener already. JUCE keeps a listener once, so a
        // click is still reported once.
        bound.button->addListener(this);
    }
    if (bound.incrementButton != nullptr) {
        Bind(*bound.incrementButton, *bound.incrementButton, "qnbuttoninc ", index);
        bound.incrementButton->addListener(this);
    }
}

// The callers pass the same widget twice, once as the value it holds and once as the component.
// The id joins the prefix and the index, such as "qnslider 7".
void QuarnelEditor::Bind(ControlValue& control, juce::Component& widget, const char* idPrefix, int index) {
    control.SetConverter(&ConverterOf(index));
    control.SetListener(this);
    control.SetParameterIndex(index);
    widget.setComponentID(idPrefix + juce::String(index));
    AddToContent(&widget);
}

} // namespace Quarnel
