#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel {

class QuarnelEditorCallback;

// What a modal result is the answer to.
namespace ModalSource {
enum : int { None, OptionsMenu, OversamplingMenu };
}

// Hears how a menu or another modal component ended.
class QuarnelModalCallbackListener {
public:
    virtual ~QuarnelModalCallbackListener() = default;
    virtual void ModalFinished(int source, int result, QuarnelEditorCallback* callback) = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE(QuarnelModalCallbackListener)
};

// Carries a modal component's result to a listener, if there is one and it still exists by then.
class QuarnelEditorCallback final : public juce::ModalComponentManager::Callback {
public:
    QuarnelEditorCallback(int source, QuarnelModalCallbackListener* listener) : source(source), listener(listener) {}

    void modalStateFinished(int result) override {
        if (listener != nullptr)
            listener->ModalFinished(source, result, this);
    }

private:
    int source;
    juce::WeakReference<QuarnelModalCallbackListener> listener;
};

} // namespace Quarnel
