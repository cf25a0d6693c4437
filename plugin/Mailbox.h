#pragma once

#include <array>
#include <atomic>

namespace Quarnel {

// Hands the latest version of a large value, whole, from one thread to another. Neither side waits or allocates: of
// three copies the sender owns one and the receiver another, and each swaps its own for the third.
// Senders must take turns.
template <class T>
class Mailbox {
public:
    void Post(const T& value) {
        copies[sending] = value;
        sending = between.exchange(sending | Unread) & ~Unread;
    }

    // The last value posted, which stays valid until the next call, or null when it was collected before.
    const T* Collect() {
        if ((between.load() & Unread) == 0)
            return nullptr;
        receiving = between.exchange(receiving) & ~Unread;
        return &copies[receiving];
    }

private:
    static constexpr int Unread = 4;

    std::array<T, 3> copies;
    int sending = 0;
    std::atomic<int> between = 1;
    int receiving = 2;
};

} // namespace Quarnel
