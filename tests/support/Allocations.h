#pragma once

#include <functional>

namespace Quarnel::Test {

// How often the calling thread asks the heap for memory while it does the work, in whichever library and by whichever
// route (new, malloc, realloc).
int CountAllocations(const std::function<void()>& work);

} // namespace Quarnel::Test
