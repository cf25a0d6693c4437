/*
 * Turns edits from the widgets into host gestures, using a map from each dragged widget to its
 * host parameter. A macro and the knob that it stands for can drag one parameter together. The
 * first drag on it begins the gesture and the last one to end closes it, while single values sent
 * in between open none.
 */
#include "editor/HostGestures.h"

namespace Quarnel {

bool HostGestures::IsDragged(int hostIndex) const {
    return std::ranges::any_of(drags, [hostIndex](const auto& drag) { return drag.second == hostIndex; });
}

// A macro is no parameter of the host's: the gesture is on the parameter that it stands for.
void HostGestures::Send(int index, float value) {
    const int hostIndex = filter.GetHostParameterIndex(index);
    const bool withinDrag = IsDragged(hostIndex);
    if (!withinDrag)
        filter.beginHostGesture(hostIndex);
    filter.setParameterAndTellHost(index, value);
    if (!withinDrag)
        filter.endHostGesture(hostIndex);
}

void HostGestures::BeginDrag(int index) {
    const int hostIndex = filter.GetHostParameterIndex(index);
    const bool alreadyOpen = IsDragged(hostIndex);
    if (drags.emplace(index, hostIndex).second && !alreadyOpen)
        filter.beginHostGesture(hostIndex);
}

void HostGestures::Move(int index, float value) {
    if (const auto drag = drags.find(index); drag != drags.end())
        filter.setParameterAndTellHost(drag->second, value);
    else
        Send(index, value);
}

void HostGestures::EndDrag(int index) {
    // The entry leaves the map before IsDragged looks, or it would find itself and the gesture
    // would stay open.
    const auto drag = drags.extract(index);
    if (!drag.empty() && !IsDragged(drag.mapped()))
        filter.endHostGesture(drag.mapped());
}

void HostGestures::EndAllDrags() {
    while (!drags.empty())
        EndDrag(drags.begin()->first);
}

} // namespace Quarnel
