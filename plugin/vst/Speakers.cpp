/*
 * Translates between the host's channel counts and arrangement numbers and the plug-in's bus
 * layouts and speaker names. FindLayout goes by the counts alone, while the other functions look
 * up the tables by position.
 */
#include "plugin/vst/Speakers.h"

#include <array>
#include <limits>

namespace Quarnel::Vst {

namespace {

// Both in the order of the interface's numbers.
constexpr std::array SpeakerTypes{"M", "L", "R", "C", "Lfe", "Ls", "Rs", "Lc", "Rc", "S", "Sl", "Sr"};
// Entry 1 is "L R", whose names stand at 1 and 2 above, so a stereo arrangement gets speaker types
// 1 and 2.
constexpr std::array Arrangements{"M",     "L R",   "Ls Rs",     "Lc Rc",     "Sl Sr",   "C Lfe",
                                  "L R C", "L R S", "L R C Lfe", "L R Lfe S", "L R C S", "L R Ls Rs"};
constexpr std::int32_t UndefinedSpeaker = std::numeric_limits<std::int32_t>::max();

bool EnableBusesFor(int numChannels, BusDirection direction, BusLayout& layout) {
    // Buses are enabled in order until the total fits. With two stereo buses, 2 and 4 channels
    // succeed, but 3 is passed over and fails.
    for (int bus = 0; bus < layout.getNumBuses(direction, false); ++bus) {
        layout.setBusEnabled(true, bus, direction);
        if (layout.getTotalNumBusChannels(direction, true) == numChannels)
            return true;
    }
    return false;
}

} // namespace

std::optional<BusLayout> FindLayout(int numInputs, int numOutputs) {
    auto layouts = SortedBusLayouts({0, 1, 2, 3, 4, 5});
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout)
        if (EnableBusesFor(numInputs, BusDirection::Input, *layout) &&
            EnableBusesFor(numOutputs, BusDirection::Output, *layout))
            return *layout;
    return {};
}

juce::String SpeakerNames(Arrangement type) {
    // A negative number turns into a huge index, so one test covers both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < Arrangements.size() ? Arrangements[index] : "";
}

SpeakerArrangement MakeArrangement(Arrangement type, int numChannels) {
    const juce::StringArray types(SpeakerTypes.data(), static_cast<int>(SpeakerTypes.size()));
    const auto names = juce::StringArray::fromTokens(SpeakerNames(type), false);
    SpeakerArrangement arrangement{type, numChannels, {}};
    for (int channel = 0; channel < numChannels; ++channel) {
        Speaker& speaker = arrangement.speakers[channel];
        names[channel].copyToUTF8(speaker.name, sizeof speaker.name);
        // Channels beyond the named speakers get an empty name and the undefined type.
        speaker.type = channel < names.size() ? types.indexOf(names[channel]) : UndefinedSpeaker;
    }
    return arrangement;
}

} // namespace Quarnel::Vst
