#pragma once

#include <functional>

namespace Quarnel {

class QuarnelFilter;

// The processors of this process, oldest first. Each is listed from the end of its construction to the start of its
// destruction.
namespace FilterInstances {

void Add(QuarnelFilter& filter);
void Remove(QuarnelFilter& filter);

// No instance comes or goes on another thread meanwhile.
void ForEach(const std::function<void(QuarnelFilter&)>& visit);

} // namespace FilterInstances
} // namespace Quarnel
