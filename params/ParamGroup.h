#pragma once

#include "params/Param.h"

#include <memory>
#include <utility>

namespace Quarnel {

// The table that owns the parameters, by index. It is sized and filled before any other thread can reach it.
class ParamGroup : public ArrayOwnedPtr<Param>, public ParamListener {
public:
    // Also makes the group the parameter's listener.
    void SetParam(int index, std::unique_ptr<Param> param) {
        param->SetListener(this);
        delete std::exchange((*this)[index], param.release());
    }

    // Links both ways. A macro's members are numbered in the order of these calls.
    static void LinkMember(Param* macro, Param* member) {
        macro->AddMember(member);
        member->AddMember(macro);
    }

    // A change from the host, which need not be told of it.
    void SetParamNormalised(int index, float value) { (*this)[index]->SetNormalised(value, nullptr, false, false); }

    // The group passes the changes that it hears of on to this listener.
    void SetNextListener(ParamListener* listener) { next = listener; }

    void ParamChanged(int index, float value, bool notify) override {
        if (next != nullptr)
            next->ParamChanged(index, value, notify);
    }

private:
    ParamListener* next = nullptr;
};

} // namespace Quarnel
