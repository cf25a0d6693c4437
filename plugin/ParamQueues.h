#pragma once

#include "params/IndexedValueSetter.h"
#include "params/ParamGroup.h"
#include "plugin/ParamSmoother.h"

// The three change sets that carry parameter changes from any thread to the one that acts on them.

namespace Quarnel {

// Drained at the start of each block, straight into the engine's setters.
class FilterParamSetter final : public IndexedValueSetter {
public:
    int Drain(ParamGroup& table) {
        params = &table;
        return IndexedValueSetter::Drain();
    }

private:
    void Apply(int index, float value) override { (*params)[index]->ApplyValue(value); }

    ParamGroup* params = nullptr;
};

// Drained before each sub-block, into the targets of the smoother.
class ParamSmootherSetter final : public IndexedValueSetter {
public:
    void Init(int size, ParamSmoother& newSmoother, ParamGroup& table) {
        IndexedValueSetter::Init(size);
        smoother = &newSmoother;
        params = &table;
    }

private:
    void Apply(int index, float value) override { smoother->SetTarget(*(*params)[index], value); }

    ParamSmoother* smoother = nullptr;
    ParamGroup* params = nullptr;
};

// Drained by the editor's timer. While there is no editor it keeps the latest value of each parameter.
class EditorParamSetter final : public IndexedValueSetter {
public:
    class Target {
    public:
        virtual ~Target() = default;
        virtual void ParamChanged(int index, float value) = 0;
    };

    int Drain(Target& target) {
        editor = &target;
        return IndexedValueSetter::Drain();
    }

private:
    void Apply(int index, float value) override { editor->ParamChanged(index, value); }

    Target* editor = nullptr;
};

} // namespace Quarnel
