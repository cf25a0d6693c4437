/*
 * Turns the plug-in's bus layouts into the tables that a host reads: one Definition with one
 * Component per offered layout. OfferedLayouts filters the possible layouts, each one left becomes
 * a Variant that owns its fields and properties, and the Components only point into those.
 * Describe builds all this once and hands out the same object from then on.
 * JuceAAXWrapper::Initialise searches the same list of layouts, so what is described and what can
 * be initialised agree.
 */
#include "plugin/aax/Description.h"

#include "plugin/Identity.h"
#include "plugin/aax/JuceAAXWrapper.h"

#include <algorithm>
#include <utility>

namespace Quarnel::Aax {

namespace {

using enum BusDirection;

constexpr std::int32_t ModulationCategory = 32;
constexpr std::uint32_t AllMidiChannels = 0xFFFF;
constexpr std::uint32_t FirstNativeId = FourCharCode("jcaa"), FirstAudioSuiteId = FourCharCode("jyaa");

// Saved sessions know a variant by its identifier, which the index of its layout decides.
constexpr std::array LayoutIndices{0, 1, 2, 3, 4, 0};

int MainChannels(const BusLayout& layout, BusDirection direction) {
    return layout.getBusNumChannels(BusLayout::MainBus, direction);
}

int SideChainChannels(const BusLayout& layout) {
    return layout.getBusNumChannels(BusLayout::SideChainBus, Input);
}

// Compares layouts of the same main widths, outputs first: 2 output buses and 1 input bus beat 1
// output bus and 2 input buses. The comparison is strict, so a layout never supersedes itself when
// OfferedLayouts tests it against the whole list.
bool Supersedes(const BusLayout& a, const BusLayout& b) {
    const auto buses = [](const BusLayout& l) {
        return std::pair(l.getNumBuses(Output, false), l.getNumBuses(Input, false));
    };
    return MainChannels(a, Input) == MainChannels(b, Input) && MainChannels(a, Output) == MainChannels(b, Output) &&
           buses(a) > buses(b);
}

// Owns what a Component points to.
struct Variant {
    explicit Variant(const BusLayout& layout) {
        const auto index = static_cast<std::uint32_t>(layout.getIndex());
        // In the order of Field, since the erase below uses the enumerator as an index: SideChain
        // is 2, the third entry.
        fields = {{Field::AudioInput},
                  {Field::AudioOutput},
                  {Field::SideChain},
                  {Field::BufferLength},
                  {Field::Bypass, sizeof(std::int32_t)},
                  {Field::MidiInput, 0, Identity::Name, AllMidiChannels},
                  {Field::PrivateData, sizeof(PrivateData)}};
        // The native and AudioSuite identifiers add the layout's own index, not its place in the
        // list, so a dropped layout shifts no other.
        properties = {{Property::Manufacturer, Identity::VendorCode},
                      {Property::Product, Identity::ProductCode},
                      {Property::CanBypass, 1},
                      {Property::InputStem, StemOf(MainChannels(layout, Input))},
                      {Property::OutputStem, StemOf(MainChannels(layout, Output))},
                      {Property::NativeId, FirstNativeId + index},
                      {Property::AudioSuiteId, FirstAudioSuiteId + index},
                      {Property::Constraint, 1}};
        if (SideChainChannels(layout) > 0)
            properties.push_back({Property::SupportsSideChain, 1});
        else
            fields.erase(fields.begin() + static_cast<int>(Field::SideChain));
    }

    std::vector<FieldDescription> fields;
    std::vector<PropertyValue> properties;
};

struct Description {
    Description() {
        for (const BusLayout& layout : OfferedLayouts())
            variants.emplace_back(layout);
        for (const Variant& variant : variants)
            components.push_back({variant.fields, variant.properties, &JuceAAXWrapper::RunAlgorithm});
        // Holds a span over components, so it is set after the last push_back, which could still
        // move them.
        definition = {Identity::AaxIdentifier, Identity::Vendor,   {Identity::Name, Identity::ShortName},
                      Identity::VersionCode,   ModulationCategory, components};
    }

    std::vector<Variant> variants;
    std::vector<Component> components;
    Definition definition;
};

} // namespace

std::vector<BusLayout> OfferedLayouts() {
    // An AAX side chain is always mono. No layout comes near the other limits of AAX.
    auto possible = SortedBusLayouts(LayoutIndices);
    // Goes before the comparison: a layout with a wide side chain could otherwise supersede a
    // narrower one and then be dropped itself, leaving that width with no layout.
    std::erase_if(possible, [](const BusLayout& layout) { return SideChainChannels(layout) > 1; });

    std::vector<BusLayout> offered;
    for (const BusLayout& layout : possible)
        if (std::ranges::none_of(possible, [&](const BusLayout& other) { return Supersedes(other, layout); }))
            offered.push_back(layout);
    return offered;
}

const Definition& Describe() {
    static const Description description;
    return description.definition;
}

} // namespace Quarnel::Aax
