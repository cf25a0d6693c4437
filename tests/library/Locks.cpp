/*
 * Takes the place of pthread_mutex_lock with a version that raises a per-thread counter before it
 * forwards, so that CountLocks can return the counter's rise across a callback.
 */
#include "tests/library/Locks.h"

#include <dlfcn.h>
#include <pthread.h>

namespace {
thread_local int locks = 0;
}

extern "C" [[gnu::visibility("default")]] int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept {
    // RTLD_NEXT finds the definition after this one; calling the function by name would recurse.
    static const auto next = reinterpret_cast<int (*)(pthread_mutex_t*)>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    ++locks;
    return next(mutex);
}

int Quarnel::Test::CountLocks(const std::function<void()>& work) {
    const int before = locks;
    work();
    return locks - before;
}
