#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace Quarnel {

// Keeps JUCE's GUI running for as long as any MessageThread exists. Any thread may make or delete one. On Windows the
// message thread is the host's own; Linux hosts run no loop that JUCE could use, so there it is a thread of ours.
class MessageThread {
public:
    static const bool BelongsToHost;

    MessageThread();
    ~MessageThread();

    // Does the work as the message thread, and returns when it is done.
    void Call(const std::function<void()>& work);

private:
    class Loop;
    juce::SharedResourcePointer<Loop> loop;
};

} // namespace Quarnel
