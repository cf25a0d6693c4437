#include "editor/HostGestures.h"

namespace Quarnel {

bool HostGestures::IsDragged(int hostIndex) const {
    return std::ranges::any_of(drags, [hostIndex](const auto& drag) { return drag.second == hostIndex; });
}

void HostGestures::Send(int index, float value) {
    const bool withinDrag = IsDragged(index);
    if (!withinDrag)
        filter.beginParameterChangeGesture(index);
    filter.setParameterNotifyingHost(index, value);
    if (!withinDrag)
        filter.endParameterChangeGesture(index);
}

void HostGestures::BeginDrag(int index) {
    const int hostIndex = filter.GetHostParameterIndex(index);
    const bool alreadyOpen = IsDragged(hostIndex);
    if (drags.emplace(index, hostIndex).second && !alreadyOpen)
        filter.beginParameterChangeGesture(hostIndex);
}

void HostGestures::Move(int index, float value) {
    const auto drag = drags.find(index);
    filter.setParameterNotifyingHost(drag != drags.end() ? drag->second : filter.GetHostParameterIndex(index), value);
}

void HostGestures::EndDrag(int index) {
    const auto drag = drags.extract(index);
    if (!drag.empty() && !IsDragged(drag.mapped()))
        filter.endParameterChangeGesture(drag.mapped());
}

void HostGestures::EndAllDrags() {
    while (!drags.empty())
        EndDrag(drags.begin()->first);
}

} // namespace Quarnel
