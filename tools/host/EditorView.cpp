/*
 * Opens a plug-in's editor in a native window and keeps it alive by alternating window events,
 * idle calls and size checks. The size is asked for before the editor opens and again on every
 * turn of the loop, so the window follows an editor that resizes itself.
 */
#include "tools/host/EditorView.h"

namespace Quarnel::Hosting {

using Vst::Opcode;

EditorView::EditorView(VstInstance& owner) : instance(owner) {
    FollowSize();
    if (instance.Dispatch(Opcode::OpenEditor, 0, 0, window.GetHandle()) == 0)
        throw std::runtime_error("the editor did not open");
}

EditorView::~EditorView() {
    instance.Dispatch(Opcode::CloseEditor);
}

bool EditorView::RunFor(int milliseconds, bool keepKeys) {
    constexpr int IdleMilliseconds = 10;
    for (int elapsed = 0; elapsed < milliseconds; elapsed += IdleMilliseconds) {
        if (!window.Pump(keepKeys))
            return false;
        instance.Dispatch(Opcode::IdleEditor);
        FollowSize();
        juce::Thread::sleep(IdleMilliseconds);
    }
    return true;
}

void EditorView::FollowSize() {
    Vst::Rect* rect = nullptr;
    if (instance.Dispatch(Opcode::GetEditorRect, 0, 0, &rect) == 0)
        throw std::runtime_error("the plug-in has no editor");
    const juce::Point<int> wanted(rect->right - rect->left, rect->bottom - rect->top);
    // The exchange stores the new size and yields the old one, so the window is resized only on a
    // change.
    if (std::exchange(size, wanted) != wanted)
        window.Resize(size.x, size.y);
}

} // namespace Quarnel::Hosting
