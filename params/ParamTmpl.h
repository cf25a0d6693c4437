#pragma once

#include "params/IndexedValueSetter.h"
#include "params/Param.h"

#include <atomic>
#include <span>
#include <type_traits>

// The parameters that are bound to a setter. Each takes the value type T and a binding D, as in
// ParamSTmpl<float, Direct1<&ResFilt::SetLpFreq>>.

namespace Quarnel {

// Binds, at compile time, a setter whose last argument is the value.
template <auto Setter, int NumArguments>
struct Direct;

template <class Owner, class... Arguments, void (Owner::*Setter)(Arguments...), int NumArguments>
struct Direct<Setter, NumArguments> {
    static_assert(sizeof...(Arguments) == NumArguments);
    using Object = Owner;

    // An index or a choice becomes the enumeration that the setter takes, if it takes one.
    static void Call(Object& object, auto... arguments) { (object.*Setter)(static_cast<Arguments>(arguments)...); }
};

template <auto Setter>
using Direct1 = Direct<Setter, 1>; // (value)
template <auto Setter>
using Direct2 = Direct<Setter, 2>; // (index, value)
template <auto Setter>
using Direct3 = Direct<Setter, 3>; // (index, index, value)

// A parameter whose setter runs on the thread that changes it.
template <class D>
class ParamTmplBase : public Param {
public:
    ParamTmplBase(int index, const char* name, const char* defaultText, const ConvertValue* converter,
                  typename D::Object* object)
        : Param(index, name, defaultText, converter), object(object) {}

protected:
    // Notes the value as applied and calls the setter with the leading indices and the plain value as a T.
    template <class T>
    void CallSetter(float normalised, auto... indices) {
        applied = normalised;
        const float plain = ToPlain(normalised);
        if constexpr (std::is_same_v<T, bool>)
            D::Call(*object, indices..., plain >= 0.5f);
        else if constexpr (std::is_floating_point_v<T>)
            D::Call(*object, indices..., plain * scale);
        else
            D::Call(*object, indices..., static_cast<int>(plain + 0.5f));
    }

    typename D::Object* const object;
};

// A parameter whose setter runs on the thread that drains its change set.
template <class D>
class ParamSTmplBase : public ParamTmplBase<D> {
public:
    ParamSTmplBase(int index, const char* name, const char* defaultText, const ConvertValue* converter,
                   typename D::Object* object, IndexedValueSetter* changes)
        : ParamTmplBase<D>(index, name, defaultText, converter, object), changes(changes) {}

protected:
    // When two threads set the value at once, looking again keeps the slower one from leaving a stale value recorded.
    void Deliver() override {
        float recorded;
        do {
            recorded = this->value;
            changes->Set(this->index, recorded);
        } while (recorded != this->value);
    }

private:
    IndexedValueSetter* const changes;
};

// Applies every change at once.
template <class T, class D>
class ParamTmpl : public ParamTmplBase<D> {
public:
    using ParamTmplBase<D>::ParamTmplBase;

    void ApplyValue(float normalised) override { this->template CallSetter<T>(normalised); }
};

// The ordinary queued parameter.
template <class T, class D>
class ParamSTmpl : public ParamSTmplBase<D> {
public:
    using ParamSTmplBase<D>::ParamSTmplBase;

    void ApplyValue(float normalised) override { this->template CallSetter<T>(normalised); }
};

// A trigger. One that is raised and lowered again between two drains still reaches its setter as a pulse.
template <class T, class D>
class ParamTTmpl : public ParamSTmplBase<D> {
public:
    using ParamSTmplBase<D>::ParamSTmplBase;

    void ApplyValue(float normalised) override {
        this->applied = normalised;
        if (const float highest = peak.exchange(0); normalised < highest)
            D::Call(*this->object, static_cast<T>(this->ToPlain(highest)));
        D::Call(*this->object, static_cast<T>(this->ToPlain(normalised)));
    }

private:
    void Deliver() override {
        const float raised = this->value;
        for (float highest = peak; highest < raised && !peak.compare_exchange_weak(highest, raised);) {
        }
        ParamSTmplBase<D>::Deliver();
    }

    std::atomic<float> peak = 0;
};

// The switch of one modulation destination.
template <class T, class D>
class ParamISTmpl : public ParamSTmplBase<D> {
public:
    ParamISTmpl(int index, const char* name, const char* defaultText, const ConvertValue* converter,
                typename D::Object* object, int destination, IndexedValueSetter* changes)
        : ParamSTmplBase<D>(index, name, defaultText, converter, object, changes), destination(destination) {}

    void ApplyValue(float normalised) override { this->template CallSetter<T>(normalised, destination); }

private:
    const int destination;
};

// One cell of the modulation matrix.
template <class T, class D>
class ParamIISTmpl : public ParamSTmplBase<D> {
public:
    ParamIISTmpl(int index, const char* name, const char* defaultText, const ConvertValue* converter,
                 typename D::Object* object, int destination, int source, IndexedValueSetter* changes)
        : ParamSTmplBase<D>(index, name, defaultText, converter, object, changes), destination(destination),
          source(source) {}

    void ApplyValue(float normalised) override { this->template CallSetter<T>(normalised, destination, source); }

private:
    const int destination, source;
};

// One parameter for the selected entry of a row of integers, such as the step count of the selected pattern.
template <class T, class D>
class ParamS1DTmpl : public ParamSTmplBase<D> {
public:
    ParamS1DTmpl(int index, const char* name, const char* defaultText, const ConvertValue* converter,
                 typename D::Object* object, IndexedValueSetter* changes, std::span<const Relaxed<int>> entries)
        : ParamSTmplBase<D>(index, name, defaultText, converter, object, changes), entries(entries) {}

    void Select(int entry) override {
        if (selected.Exchange(entry) != entry)
            this->SetNormalisedForced(this->GetConverter()->ToNormalised(static_cast<float>(entries[entry])), true);
    }

    void ApplyValue(float normalised) override { this->template CallSetter<T>(normalised, selected.Get()); }

private:
    const std::span<const Relaxed<int>> entries;
    Relaxed<int> selected = -1;
};

} // namespace Quarnel
