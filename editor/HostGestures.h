#pragma once

#include "plugin/QuarnelFilter.h"

#include <map>

namespace Quarnel {

// Carries the user's edits to the processor and the host, and sees to it that every gesture begun is ended once.
class HostGestures {
public:
    explicit HostGestures(QuarnelFilter& filter) : filter(filter) {}

    // A whole gesture of one value.
    void Send(int index, float value);

    // The drag of a macro's knob stays with the parameter that the macro stood for when it began. A move outside a
    // drag is a gesture of its own.
    void BeginDrag(int index);
    void Move(int index, float value);
    void EndDrag(int index);
    void EndAllDrags();

private:
    bool IsDragged(int hostIndex) const;

    QuarnelFilter& filter;
    std::map<int, int> drags; // from the widget's index to the host's
};

} // namespace Quarnel
