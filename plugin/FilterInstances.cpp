#include "plugin/FilterInstances.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace Quarnel::FilterInstances {
namespace {

// The serial tells an instance from a later one at the same address.
struct Entry {
    QuarnelFilter* filter;
    std::uint64_t serial;
};

juce::CriticalSection FilterInstancesLock;
juce::Array<Entry> instances;
std::uint64_t lastSerial = 0;

} // namespace

void Add(QuarnelFilter& filter) {
    const juce::ScopedLock lock(FilterInstancesLock);
    instances.add({&filter, ++lastSerial});
}

void Remove(QuarnelFilter& filter) {
    const juce::ScopedLock lock(FilterInstancesLock);
    for (int i = 0; i < instances.size(); ++i) {
        if (instances[i].filter == &filter) {
            instances.remove(i);
            return;
        }
    }
}

void ForEach(const std::function<void(QuarnelFilter&)>& visit) {
    const juce::ScopedLock lock(FilterInstancesLock);
    // A host that hears of a new latency may make or delete instances on this very thread. The list is in the order
    // of the serials, so the next to visit is the first that is younger than the last visited.
    std::uint64_t visited = 0;
    for (int i = 0; i < instances.size();) {
        if (instances[i].serial <= visited) {
            ++i;
            continue;
        }
        visited = instances[i].serial;
        visit(*instances[i].filter);
        i = 0;
    }
}

void BetweenVisits(const std::function<void()>& work) {
    const juce::ScopedLock lock(FilterInstancesLock);
    work();
}

} // namespace Quarnel::FilterInstances
