#pragma once

#include <array>
#include <vector>

namespace Quarnel {

enum class BusDirection { Input, Output };

// One bus: a group of channels that the host connects as a whole.
struct BusEntry {
    int numChannels = 0;
    BusDirection direction = BusDirection::Input;
    bool enabled = false;

    bool operator==(const BusEntry&) const = default;
};

// The input and output buses of the plug-in. Enabled buses always come first. A layout holds no heap memory, so the
// audio thread may copy one.
class BusLayout {
public:
    static constexpr int MainBus = 0, SideChainBus = 1, MaxBuses = 2;
    static constexpr int MaxInputChannels = 4, MaxOutputChannels = 2;

    // The channel count of each bus, 0 where there is none.
    struct Row {
        std::array<int, MaxBuses> inputs, outputs;
    };

    BusLayout() = default;
    // Every bus starts disabled.
    BusLayout(const Row& row, int index);

    // The index is not compared.
    bool operator==(const BusLayout& other) const { return buses == other.buses; }

    int getIndex() const { return index; }

    // A bus that the layout lacks is ignored, and has no channels.
    void setAllBusesEnabled(bool on, BusDirection direction);
    void setBusEnabled(bool on, int bus, BusDirection direction);
    int getBusNumChannels(int bus, BusDirection direction) const;

    int getTotalNumBusChannels(BusDirection direction, bool enabledOnly) const;
    int getNumBuses(BusDirection direction, bool enabledOnly) const;
    bool isSideChainEnabled() const { return busesOf(BusDirection::Input)[SideChainBus].enabled; }
    bool isChannelInStereoBus(int channel, BusDirection direction) const;

private:
    using Buses = std::array<BusEntry, MaxBuses>;

    Buses& busesOf(BusDirection direction) { return buses[direction == BusDirection::Output]; }
    const Buses& busesOf(BusDirection direction) const { return buses[direction == BusDirection::Output]; }

    std::array<Buses, 2> buses;
    int index = 0;
};

// clang-format off
inline constexpr std::array<BusLayout::Row, 6> BusLayoutTable{{
    // main, side chain    output
    {{2, 2},               {2}},
    {{2},                  {2}},
    {{1, 1},               {1}},
    {{1},                  {1}},
    {{1, 2},               {1}},
    {{2, 1},               {2}},
}};
// clang-format on

// A layout for each row of the table, with the index given for that row, in ascending order of input channels and
// then of output channels.
std::vector<BusLayout> SortedBusLayouts(const std::array<int, BusLayoutTable.size()>& indices);

} // namespace Quarnel
