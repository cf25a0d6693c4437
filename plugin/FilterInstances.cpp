#include "plugin/FilterInstances.h"

#include <juce_core/juce_core.h>

namespace Quarnel::FilterInstances {
namespace {

juce::CriticalSection FilterInstancesLock;
juce::Array<QuarnelFilter*> instances;

} // namespace

void Add(QuarnelFilter& filter) {
    const juce::ScopedLock lock(FilterInstancesLock);
    instances.add(&filter);
}

void Remove(QuarnelFilter& filter) {
    const juce::ScopedLock lock(FilterInstancesLock);
    instances.removeFirstMatchingValue(&filter);
}

void ForEach(const std::function<void(QuarnelFilter&)>& visit) {
    const juce::ScopedLock lock(FilterInstancesLock);
    // By index, because a host that hears of a new latency may make or delete an instance on this very thread.
    for (int i = 0; i < instances.size(); ++i)
        visit(*instances[i]);
}

void BetweenVisits(const std::function<void()>& work) {
    const juce::ScopedLock lock(FilterInstancesLock);
    work();
}

} // namespace Quarnel::FilterInstances
