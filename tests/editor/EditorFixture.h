#pragma once

#include "editor/ResFiltEditor.h"
#include "tests/support/PrivateDisplay.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {

// What a host hears, as a text such as "begin 0, set 0, end 0". A run of values for one index is noted once.
class HostLog : public HostListener {
public:
    std::string Take() { return std::exchange(events, {}).joinIntoString(", ").toStdString(); }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override {
        if (const auto event = "set " + juce::String(index); events.isEmpty() || events[events.size() - 1] != event)
            events.add(event);
    }
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override {
        events.add("begin " + juce::String(index));
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override {
        events.add("end " + juce::String(index));
    }

private:
    juce::StringArray events;
};

// A processor with its editor open in a window. Mouse events enter at the window, as real ones do, so they reach
// whichever widget lies on top and are held off by a modal window.
class EditorFixture : public testing::Test {
protected:
    using Point = juce::Point<float>;

    EditorFixture();

    static std::unique_ptr<ResFiltFilter> MakeProcessor(double sampleRate = 44100, int layoutRow = 1);
    void OpenEditor();
    // A block is a loud square wave. A tick is a block and then a refresh.
    void PlayBlock();
    void Tick();
    static void DeliverMessages();

    // Widgets, by name or by component ID.
    template <class Widget>
    Widget& Find(const juce::String& nameOrId) const {
        for (juce::Component* child : editor->getChildComponent(0)->getChildren())
            if (auto* widget = dynamic_cast<Widget*>(child))
                if (child->getName() == nameOrId || child->getComponentID() == nameOrId)
                    return *widget;
        throw std::runtime_error("No widget " + nameOrId.toStdString());
    }
    QnSlider& SliderOf(int index) const { return Find<QnSlider>("qnslider " + juce::String(index)); }
    QnButton& ButtonOf(int index) const { return Find<QnButton>("qnbutton " + juce::String(index)); }

    // Offsets are from the widget's centre, in its own units.
    void Press(juce::Component& widget, Point offset = {}, int keys = 0);
    void MoveTo(juce::Component& widget, Point offset = {});
    void Release();
    void Click(juce::Component& widget, Point offset = {}, int keys = 0);
    void DoubleClick(juce::Component& widget, Point offset = {});
    void Drag(juce::Component& widget, Point by);
    // One event of the wheel over the widget's centre. A notch of an ordinary wheel under X brings a delta of 50/256,
    // positive upwards. A movement of the wheel ends once it has rested.
    static constexpr float Notch = 50.0f / 256;
    void Wheel(juce::Component& widget, float deltaY, bool isSmooth = false);
    static void RestWheel();

    // These answer the menu or the text entry that is open.
    static juce::Component* Modal() { return juce::Component::getCurrentlyModalComponent(); }
    static juce::TextEditor& Entry();
    static void Choose(int id);
    static void Type(const juce::String& text, int lastKey = juce::KeyPress::returnKey);
    void ChooseOption(int id);

    void Set(int index, const char* text) {
        filter->setParameter(index, filter->getParameterValueForText(index, text));
    }
    std::string Text(int index) const { return filter->getParameterText(index).toStdString(); }

    const bool hasDisplay = (UsePrivateDisplay(), true);
    std::optional<juce::ScopedJuceInitialiser_GUI> gui{std::in_place};
    std::optional<juce::SharedResourcePointer<Artwork>> decodedOnce{std::in_place};
    HostLog host;
    std::unique_ptr<ResFiltFilter> filter = MakeProcessor();
    std::unique_ptr<ResFiltEditor> editor;

private:
    void SendMouse();

    Point mouse;
    juce::ModifierKeys modifiers;
    juce::int64 clock = juce::Time::currentTimeMillis();
};

} // namespace Quarnel::Test
