/*
 * Opens the editor on a processor and plays its user: pointer, wheel, menus and typed text. The
 * pointer helpers share a position, modifiers and a clock, which SendMouse passes to the window,
 * so a press stays held through later moves until Release. Choose and Type also deliver the
 * messages that an answer posts, while a change in the processor is shown after a Tick.
 */
#include "tests/editor/EditorFixture.h"

namespace Quarnel::Test {
namespace {

constexpr int BlockSize = 512;

} // namespace

// Take empties the log at the end, so what opening and the first refresh told the host does not
// count in a test.
EditorFixture::EditorFixture() {
    filter->addListener(&host);
    OpenEditor();
    Tick();
    host.Take();
}

std::unique_ptr<ResFiltFilter> EditorFixture::MakeProcessor(double sampleRate, int layoutRow) {
    BusLayout buses(BusLayoutTable[layoutRow], layoutRow);
    buses.setAllBusesEnabled(true, BusDirection::Input);
    buses.setAllBusesEnabled(true, BusDirection::Output);
    auto processor = std::make_unique<ResFiltFilter>();
    processor->setBusLayout(buses);
    processor->prepareToPlay(sampleRate, BlockSize);
    return processor;
}

void EditorFixture::OpenEditor() {
    // createEditorIfNeeded hands back an editor that is still open, so the old one has to go
    // first, or it would be deleted and held at once.
    editor.reset();
    editor.reset(dynamic_cast<ResFiltEditor*>(filter->createEditorIfNeeded()));
    editor->addToDesktop(0);
}

void EditorFixture::PlayBlock() {
    juce::AudioBuffer<float> buffer(filter->getInputChannelCount(), BlockSize);
    // The wave has a period of 128 samples, so a block holds four whole ones and successive blocks
    // join without a break.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < BlockSize; ++i)
            buffer.setSample(channel, i, i % 128 < 64 ? 0.5f : -0.5f);
    juce::MidiBuffer midi;
    filter->processBlock(buffer, midi);
}

void EditorFixture::Tick() {
    PlayBlock();
    editor->timerCallback();
}

void EditorFixture::DeliverMessages() {
    // A message may post another.
    for (int round = 0; round < 3; ++round) {
        bool delivered = false;
        // Messages run in the order of posting, so once this one has run, those queued before it
        // have too.
        juce::MessageManager::callAsync([&delivered] { delivered = true; });
        while (!delivered)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
}

void EditorFixture::SendMouse() {
    using Source = juce::MouseInputSource;
    // JUCE takes the mouse buttons from the event but the keyboard keys from this global, so a
    // Ctrl-click depends on it.
    juce::ModifierKeys::currentModifiers = modifiers.withoutMouseButtons();
    editor->getPeer()->handleMouseEvent(Source::InputSourceType::mouse, mouse, modifiers, Source::defaultPressure,
                                        Source::defaultOrientation, ++clock);
}

void EditorFixture::MoveTo(juce::Component& widget, Point offset) {
    mouse = editor->getLocalPoint(&widget, widget.getLocalBounds().toFloat().getCentre() + offset);
    SendMouse();
}

void EditorFixture::Press(juce::Component& widget, Point offset, int keys) {
    clock += 1000; // too late for a double click
    MoveTo(widget, offset);
    modifiers = juce::ModifierKeys::leftButtonModifier | keys;
    SendMouse();
}

void EditorFixture::Release() {
    modifiers = {};
    SendMouse();
}

void EditorFixture::Click(juce::Component& widget, Point offset, int keys) {
    Press(widget, offset, keys);
    Release();
}

void EditorFixture::DoubleClick(juce::Component& widget, Point offset) {
    Click(widget, offset);
    // Press would put the clock on by 1000 again, so the second press is sent directly. If the
    // first jump ends at t, Click sends its events at t+1 to t+3 and this one comes at t+4.
    modifiers = juce::ModifierKeys::leftButtonModifier;
    SendMouse();
    Release();
}

void EditorFixture::Drag(juce::Component& widget, Point by) {
    Press(widget);
    MoveTo(widget, by);
    Release();
}

void EditorFixture::Wheel(juce::Component& widget, float deltaY, bool isSmooth) {
    MoveTo(widget);
    const juce::MouseWheelDetails wheel{0, deltaY, false, isSmooth, false};
    editor->getPeer()->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, mouse, ++clock, wheel);
}

void EditorFixture::RestWheel() {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(600);
}

juce::TextEditor& EditorFixture::Entry() {
    if (auto* entry = dynamic_cast<juce::TextEditor*>(Modal()))
        return *entry;
    // Type relies on this too: it fails here if the entry has closed too early.
    throw std::runtime_error("No text entry is open");
}

void EditorFixture::Choose(int id) {
    ASSERT_NE(Modal(), nullptr);
    Modal()->exitModalState(id);
    DeliverMessages();
}

void EditorFixture::Type(const juce::String& text, int lastKey) {
    Entry().insertTextAtCaret(text);
    Entry().keyPressed(juce::KeyPress(lastKey));
    DeliverMessages();
}

void EditorFixture::ChooseOption(int id) {
    Click(Find<QnButton>("Preset"));
    Choose(id);
    Tick();
}

} // namespace Quarnel::Test
