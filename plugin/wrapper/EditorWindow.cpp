#include "plugin/wrapper/EditorWindow.h"

#include "plugin/wrapper/Platform.h"

namespace Quarnel {

// The native child of the host's window. It owns the editor and follows its size.
class EditorWindow::Frame final : public juce::Component {
public:
    explicit Frame(HostProcessor& processor) : editor(processor.createEditorIfNeeded()) {
        setOpaque(true);
        addAndMakeVisible(*editor);
        setSize(editor->getWidth(), editor->getHeight());
    }

    ~Frame() override {
        onResize = nullptr;
        editor->processor.editorBeingDeleted(editor.get());
    }

    Size GetPhysicalSize() const {
        const double scale = getDesktopScaleFactor() * (isOnDesktop() ? getPeer()->getPlatformScaleFactor() : 1);
        const auto scaled = [=](int length) { return static_cast<std::int16_t>(juce::roundToInt(length * scale)); };
        return {scaled(getWidth()), scaled(getHeight())};
    }

    std::function<void(Size)> onResize;

private:
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }

    void childBoundsChanged(Component*) override {
        if (editor->getLocalBounds() == getLocalBounds())
            return;
        setSize(editor->getWidth(), editor->getHeight());
        if (onResize)
            onResize(GetPhysicalSize());
    }

    const std::unique_ptr<juce::AudioProcessorEditor> editor;
    const Platform::KeyboardHook keyboardHook;
};

EditorWindow::EditorWindow(HostProcessor& owner, ResizeRequest request)
    : processor(owner), requestResize(std::move(request)) {}

EditorWindow::~EditorWindow() {
    Close();
}

bool EditorWindow::Open(void* hostWindow) {
    const std::lock_guard lock(mutex);
    Close();
    if (hostWindow == nullptr || !processor.hasEditor())
        return false;
    if (!messageThread)
        messageThread.emplace();

    const Size announced = size;
    messageThread->Call([&] {
        if (!Platform::CanOpenWindows())
            return;
        frame = std::make_unique<Frame>(processor);
        frame->addToDesktop(0, hostWindow);
        frame->setVisible(true);
        frame->onResize = [this](Size newSize) { Resized(newSize); };
        parent = hostWindow;
        size = frame->GetPhysicalSize();
    });
    if (announced != Size{} && announced != size.Get())
        TellHostSize();
    return parent != nullptr;
}

void EditorWindow::Close() {
    const std::lock_guard lock(mutex);
    if (!messageThread)
        return;
    messageThread->Call([this] {
        if (frame)
            juce::PopupMenu::dismissAllActiveMenus();
        frame.reset();
        parent = nullptr;
    });
    hostIdles = resizePending = false;

    // On the host's thread JUCE shuts down now, as the plug-in may later be deleted on another. A thread of our own
    // lives on, because under X11 the clipboard's text goes with it.
    if (MessageThread::BelongsToHost)
        messageThread.reset();
}

void EditorWindow::Idle() {
    hostIdles = true;
    if (resizePending.exchange(false))
        TellHostSize();
}

EditorWindow::Size EditorWindow::GetSize() {
    if (const Size known = size; known != Size{} || !processor.hasEditor())
        return known;

    const std::lock_guard lock(mutex);
    Size measured{};
    MessageThread().Call(
        [&] { size = measured = frame ? frame->GetPhysicalSize() : Frame(processor).GetPhysicalSize(); });
    return measured;
}

void EditorWindow::ForgetSize() {
    if (parent == nullptr)
        size = Size{};
}

// A host expects to resize its window on its own GUI thread, so the request waits for that wherever it can.
void EditorWindow::Resized(Size newSize) {
    size = newSize;
    if (hostIdles && !MessageThread::BelongsToHost)
        resizePending = true;
    else
        TellHostSize();
}

void EditorWindow::TellHostSize() {
    const Size wanted = size;
    if (parent == nullptr || requestResize(wanted))
        return;
    MessageThread().Call([&] {
        if (frame)
            Platform::ResizeHostWindow(parent, wanted.width, wanted.height);
    });
}

} // namespace Quarnel
