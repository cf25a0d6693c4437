/*
 * Asks the host for its time on each call and passes on just the parts that the host marks as
 * valid.
 */
#include "plugin/vst/Transport.h"

#include <cmath>

namespace Quarnel::Vst {

juce::Optional<Transport::PositionInfo> Transport::getPosition() const {
    constexpr std::int32_t Wanted = TimeInfo::PpqPositionValid | TimeInfo::TempoValid | TimeInfo::TimeSignatureValid;
    const auto* const time = reinterpret_cast<const TimeInfo*>(host.Call(HostOpcode::GetTime, 0, Wanted));
    // A host without time information gives no position at all.
    if (time == nullptr)
        return {};
    const auto has = [&](TimeInfo::Flag flag) { return (time->flags & flag) != 0; };

    PositionInfo position;
    position.setIsPlaying(has(TimeInfo::Playing) || has(TimeInfo::Recording));
    position.setIsRecording(has(TimeInfo::Recording));
    position.setIsLooping(has(TimeInfo::Looping));
    // The tempo must be set before the position below, which uses it to turn the runner's progress
    // within the block into beats.
    if (has(TimeInfo::TempoValid) && std::isfinite(time->tempo))
        position.setBpm(time->tempo);
    if (has(TimeInfo::PpqPositionValid) && std::isfinite(time->ppqPosition))
        position.setPpqPosition(time->ppqPosition + runner.GetBeatsIntoBlock(position.getBpm().orFallback(0.0)));
    if (has(TimeInfo::TimeSignatureValid))
        position.setTimeSignature(TimeSignature{time->numerator, time->denominator});
    return position;
}

} // namespace Quarnel::Vst
