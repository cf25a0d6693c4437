#pragma once

#include "params/Param.h"

// Relays pass one change on to a list of parameters, which is filled before any other thread can reach it.

namespace Quarnel {

// Has its parameters select the same entry.
class ModeRelay {
public:
    void Add(Param* param) { params.Add(param); }

    void SetMode(int newMode) {
        if (mode.Exchange(newMode) != newMode)
            for (Param* param : params)
                param->Select(newMode);
    }

private:
    Relaxed<int> mode = -1;
    ArrayBasic<Param*> params;
};

// Gives its parameters a new scale, and has them send their values to their setters again.
class ParamUpdater {
public:
    void Add(Param* param) { params.Add(param); }

    void SetScale(float factor) {
        for (Param* param : params) {
            param->SetScale(factor);
            param->Refresh();
        }
    }

private:
    ArrayBasic<Param*> params;
};

} // namespace Quarnel
