#include "plugin/BusLayout.h"

#include <algorithm>
#include <utility>

namespace Quarnel {

using enum BusDirection;

BusLayout::BusLayout(const Row& row, int layoutIndex) : index(layoutIndex) {
    for (int bus = 0; bus < MaxBuses; ++bus) {
        busesOf(Input)[bus] = {row.inputs[bus], Input};
        busesOf(Output)[bus] = {row.outputs[bus], Output};
    }
}

void BusLayout::setAllBusesEnabled(bool on, BusDirection direction) {
    for (int bus = 0; bus < MaxBuses; ++bus)
        setBusEnabled(on, bus, direction);
}

void BusLayout::setBusEnabled(bool on, int bus, BusDirection direction) {
    if (getBusNumChannels(bus, direction) > 0)
        busesOf(direction)[bus].enabled = on;
}

int BusLayout::getBusNumChannels(int bus, BusDirection direction) const {
    return bus >= 0 && bus < MaxBuses ? busesOf(direction)[bus].numChannels : 0;
}

int BusLayout::getTotalNumBusChannels(BusDirection direction, bool enabledOnly) const {
    int total = 0;
    for (const BusEntry& bus : busesOf(direction))
        if (bus.enabled || !enabledOnly)
            total += bus.numChannels;
    return total;
}

int BusLayout::getNumBuses(BusDirection direction, bool enabledOnly) const {
    const auto counts = [=](const BusEntry& bus) { return enabledOnly ? bus.enabled : bus.numChannels > 0; };
    return static_cast<int>(std::ranges::count_if(busesOf(direction), counts));
}

bool BusLayout::isChannelInStereoBus(int channel, BusDirection direction) const {
    for (const BusEntry& bus : busesOf(direction)) {
        if (bus.enabled && channel >= 0 && channel < bus.numChannels)
            return bus.numChannels == 2;
        channel -= bus.numChannels;
    }
    return false;
}

std::vector<BusLayout> SortedBusLayouts(const std::array<int, BusLayoutTable.size()>& indices) {
    std::vector<BusLayout> layouts;
    for (std::size_t row = 0; row < BusLayoutTable.size(); ++row)
        layouts.emplace_back(BusLayoutTable[row], indices[row]);
    std::ranges::sort(layouts, {}, [](const BusLayout& layout) {
        return std::pair(layout.getTotalNumBusChannels(Input, false), layout.getTotalNumBusChannels(Output, false));
    });
    return layouts;
}

} // namespace Quarnel
