/*
 * Opens the VST wrapper's editor in real windows on a private display and checks which thread does
 * what. The test's own thread plays the host, while changes to the editor are sent through
 * MessageThread().Call. Results of painting and resizing arrive later, so the tests run the view
 * until they show.
 */
#include "tests/plugin/wrappers/ProbedVst.h"
#include "tests/support/PrivateDisplay.h"
#include "tools/host/EditorView.h"

#include <gmock/gmock.h>

#include <thread>

namespace Quarnel::Test {
namespace {

using Hosting::EditorView;
using Vst::Opcode;

struct EditorWindowThreads : testing::Test, ProbedVst {
    EditorWindowThreads() { UsePrivateDisplay(); }

    // Asks the wrapper for the editor's rectangle and gives its right edge, or -1 if the wrapper
    // has none to offer.
    int Width() {
        Vst::Rect* rect = nullptr;
        return vst.Dispatch(Opcode::GetEditorRect, 0, 0, &rect) ? rect->right : -1;
    }

    // Runs the view between checks, because requests to the host are served on this thread. It
    // gives up after 5000 rounds, and the condition is then asked once more for the result.
    static bool WaitFor(EditorView& view, const std::function<bool()>& condition) {
        for (int attempt = 0; attempt < 5000 && !condition(); ++attempt)
            view.RunFor(20);
        return condition();
    }
};

TEST_F(EditorWindowThreads, PaintsAndAsksForItsNewSizeOnTheHostsThread) {
    EditorView view(vst);
    // The last pixel of the 200 by 100 editor is red only when the paint has covered the full
    // size.
    EXPECT_TRUE(WaitFor(view, [&] { return view.Capture().getPixelAt(199, 99) == juce::Colours::red; }));
    view.RunFor(10);

    std::optional<std::pair<int, std::thread::id>> request;
    vst.onHostCall = [&](const HostCall& call) {
        EXPECT_EQ(call, (HostCall{Vst::HostOpcode::SizeWindow, 300, 150}));
        // Width is asked from within the request, so the wrapper must already report 300 when it
        // asks the host to resize.
        request = {Width(), std::this_thread::get_id()};
        return 1;
    };
    MessageThread().Call([&] { probe->getActiveEditor()->setSize(300, 150); });
    EXPECT_TRUE(WaitFor(view, [&] { return view.Capture().getPixelAt(299, 149) == juce::Colours::red; }));
    EXPECT_EQ(request, std::pair(300, std::this_thread::get_id()));
}

TEST_F(EditorWindowThreads, MeasuringLeavesNothingRunningAndFollowsARestoredState) {
    EXPECT_EQ(Width(), 200);
    EXPECT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    probe->editorWidth = 400;
    // Restoring a state must make the wrapper measure anew, which shows the changed width.
    vst.SetChunk(vst.GetChunk());
    EXPECT_EQ(Width(), 400);
}

TEST_F(EditorWindowThreads, SurvivesAHostThatDestroysItsWindowFirstAndNeverClosesTheEditor) {
    for (int round = 0; round < 2; ++round) {
        const Hosting::Window window;
        // The window goes at the end of the round with the editor still open, and the second round
        // opens again without a close in between. The editor must outlast both windows, since it
        // is resized afterwards.
        EXPECT_EQ(vst.Dispatch(Opcode::OpenEditor, 0, 0, window.GetHandle()), 1);
    }
    MessageThread().Call([&] { probe->getActiveEditor()->setSize(300, 150); });
}

TEST_F(EditorWindowThreads, InstancesComeAndGoOnDifferentThreads) {
    const Hosting::Window window;
    std::vector<std::jthread> threads;
    for (int i = 0; i < 3; ++i)
        threads.emplace_back([&] {
            for (int round = 0; round < 5; ++round) {
                auto other = std::make_unique<ProbedVst>();
                EXPECT_EQ(other->vst.Dispatch(Opcode::OpenEditor, 0, 0, window.GetHandle()), 1);
                // Destroys the instance on a thread other than the one that made it and opened its
                // editor. The join ends that before the next round begins.
                std::thread([&] { other.reset(); }).join();
            }
        });
    // Clearing joins the threads, so the check below runs after their last instance is gone. The
    // fixture's own instance still exists but has opened no editor.
    threads.clear();
    EXPECT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
}

} // namespace
} // namespace Quarnel::Test
