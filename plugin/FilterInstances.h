#pragma once

#include <functional>

namespace Quarnel {

class QuarnelFilter;

// The processors of this process, oldest first. Each is listed from the end of its construction to the start of its
// destruction.
namespace FilterInstances {

void Add(QuarnelFilter& filter);
void Remove(QuarnelFilter& filter);

// No instance comes or goes on another thread meanwhile. Each that is still listed is visited once, in order, also
// one that the visits make.
void ForEach(const std::function<void(QuarnelFilter&)>& visit);

// Does the work while no other thread is visiting the instances.
void BetweenVisits(const std::function<void()>& work);

} // namespace FilterInstances
} // namespace Quarnel
