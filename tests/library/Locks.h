#pragma once

#include <functional>

namespace Quarnel::Test {

// How often the calling thread locks a mutex while it does the work, in whichever library. Merely trying one cannot
// make it wait, and does not count.
int CountLocks(const std::function<void()>& work);

} // namespace Quarnel::Test
