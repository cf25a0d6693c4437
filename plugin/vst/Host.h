#pragma once

#include "plugin/vst/Interface.h"

namespace Quarnel::Vst {

// The host, as one instance calls it.
struct Host {
    std::intptr_t Call(HostOpcode opcode, std::int32_t index = 0, std::intptr_t value = 0, float number = 0) const {
        return callback(effect, opcode, index, value, nullptr, number);
    }

    HostCallback callback;
    Effect* effect;
};

// One call of the dispatcher.
struct Request {
    template <class T>
    T* Pointer() const {
        return static_cast<T*>(pointer);
    }

    Opcode opcode;
    std::int32_t index;
    std::intptr_t value;
    void* pointer;
    float number;
};

} // namespace Quarnel::Vst
