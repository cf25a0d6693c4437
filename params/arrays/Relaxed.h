#pragma once

#include <atomic>

namespace Quarnel {

// A value that two threads share without a lock and without any promise of order. It is read, written and copied like
// a plain T, and on x86 costs the same.
template <class T>
class Relaxed {
public:
    Relaxed(T initial = T{}) : value(initial) {}
    Relaxed(const Relaxed& other) : value(other.Get()) {}

    Relaxed& operator=(const Relaxed& other) { return *this = other.Get(); }
    Relaxed& operator=(T next) {
        value.store(next, std::memory_order_relaxed);
        return *this;
    }

    T Get() const { return value.load(std::memory_order_relaxed); }
    operator T() const { return Get(); }

    T Exchange(T next) { return value.exchange(next, std::memory_order_relaxed); }

private:
    static_assert(std::atomic<T>::is_always_lock_free);
    std::atomic<T> value;
};

} // namespace Quarnel
