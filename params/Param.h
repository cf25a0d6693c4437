#pragma once

#include "params/ConvertValue.h"
#include "params/arrays/ArrayBasic.h"
#include "params/arrays/Relaxed.h"

#include <juce_core/juce_core.h>

namespace Quarnel {

// Hears of every change of a parameter, on whichever thread made it.
class ParamListener {
public:
    virtual ~ParamListener() = default;

    // `notify` is true when the host should be told.
    virtual void ParamChanged(int index, float value, bool notify) = 0;
};

// One named value of the plug-in, held in normalised form. Any thread may set it, without a lock or an allocation;
// the subclass decides on which thread the change reaches its setter.
class Param {
public:
    // Without a converter the value starts at 0.
    Param(int index, const char* name, const char* defaultText, const ConvertValue* converter);
    virtual ~Param() = default;

    // Takes the value, limited to 0 to 1, and passes it on to the setter, the listener and the linked parameters.
    // NaN is ignored, and so is the present value unless forced. `source` is the linked parameter that the change
    // comes from, if any.
    virtual void SetNormalised(float newValue, Param* source, bool notify, bool force);
    void SetNormalisedForced(float newValue, bool notify) { SetNormalised(newValue, nullptr, notify, true); }

    // Passes the present value on again.
    void Refresh() { PassOn(nullptr, true, true); }

    // Hands a normalised value to the setter in plain units, on the calling thread.
    virtual void ApplyValue(float normalised) = 0;

    // Chooses what the parameter stands for, if it can stand for several things.
    virtual void Select(int) {}

    // The index under which the host knows the value: a macro answers with that of its selected member.
    virtual int GetIndex() const { return index; }
    bool HasOwnIndex() const { return GetIndex() == index; }

    const juce::String& GetName() const { return name; }
    const ConvertValue* GetConverter() const { return converter; }
    float GetValue() const { return value; }
    float GetApplied() const { return applied; }

    // The factor on the plain value of a continuous parameter.
    void SetScale(float factor) { scale = factor; }

    // A locked parameter keeps its value when a preset is loaded.
    bool IsPresetLocked() const { return presetLocked; }
    void SetPresetLocked(bool locked) { presetLocked = locked; }

    // The listener and the members are set before any other thread can reach the parameter.
    void SetListener(ParamListener* newListener) { listener = newListener; }
    void AddMember(Param* member) { members.Add(member); }
    int GetNumMembers() const { return members.GetSize(); }
    juce::Array<int> GetMemberIndices() const;

protected:
    // What follows a change of the value: Deliver, then the listener, then the members unless the change came from one.
    virtual void PassOn(Param* source, bool notify, bool force);

    // Sends the value on its way to the setter.
    virtual void Deliver() { ApplyValue(value); }

    void TellListener(bool notify);
    void SetMembersNormalised(float newValue, Param* source, bool notify, bool force);

    float ToPlain(float normalised) const { return GetConverter()->FromNormalised(normalised); }

    const int index;
    const juce::String name;
    Relaxed<const ConvertValue*> converter;
    ArrayBasic<Param*> members;
    Relaxed<float> value;
    Relaxed<float> applied; // what ApplyValue was last given
    Relaxed<float> scale = 1;

private:
    ParamListener* listener = nullptr;
    Relaxed<bool> presetLocked;
};

// A parameter that stands for the member it has selected, so that one knob can serve a whole row of the matrix.
class ParamMacro : public Param {
public:
    ParamMacro(int index, const char* name) : Param(index, name, nullptr, nullptr) {}

    void SetNormalised(float newValue, Param* source, bool notify, bool force) override;
    void ApplyValue(float) override {}
    void Select(int member) override;
    int GetIndex() const override;

private:
    void PassOn(Param* source, bool notify, bool force) override;
    Param* GetSelected() const;

    Relaxed<int> selected = -1;
};

} // namespace Quarnel
