#include "plugin/ResFiltFilter.h"

#include "plugin/FilterInstances.h"
#include "plugin/presets/FactoryBank.h"
#include "resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Quarnel {

std::unique_ptr<HostProcessor> createPluginFilter() {
    try {
        return std::make_unique<ResFiltFilter>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

ResFiltFilter::ResFiltFilter() {
    Initialise();
    FilterInstances::Add(*this);
}

ResFiltFilter::~ResFiltFilter() {
    FilterInstances::Remove(*this);
}

void ResFiltFilter::Initialise() {
    BuildParamTable();
    SetDestSelect(static_cast<int>(ModDest::LpFreq));
    SetSourceView(static_cast<int>(ModSource::Lfo1));
    SetLfo2Pattern(0);
    InstallFactoryBank(folders.factoryBank, Resources::FactoryPresets());
    QuarnelFilter::Initialise();
}

void ResFiltFilter::ParamChanged(int index, float value, bool notify) {
    QuarnelFilter::ParamChanged(index, value, notify);
    editorQueue.Set(index, value);
}

// The pattern and its step count reach the engine with the next block, which may be a long time coming. The preset
// is put in order at once, so that whatever is saved or copied meanwhile is right.
void ResFiltFilter::setParameter(int index, float value) {
    ResFiltPreset& preset = GetCurrentPreset();
    if (index == ParamIndex::Lfo2Steps && !std::isnan(value)) {
        preset.SetValue(index, std::clamp(value, 0.0f, 1.0f));
        preset.CopyStepsParamToPattern();
    }

    const int pattern = index == ParamIndex::Lfo2Pattern ? preset.GetSelectedPattern() : -1;
    QuarnelFilter::setParameter(index, value);
    if (index == ParamIndex::Lfo2Pattern && preset.GetSelectedPattern() != pattern)
        preset.CopyPatternToStepsParam();
}

void ResFiltFilter::ApplyCurrentPreset(bool restore) {
    params[ParamIndex::Pad]->SetPresetLocked(settings.lockPad);
    {
        // A document may disagree with itself about the step count. Selecting another pattern takes that pattern's.
        const juce::ScopedLock lock(presetLock);
        if (ResFiltPreset& preset = GetCurrentPreset(); preset.GetSelectedPattern() == lfo2Pattern)
            preset.CopyStepsParamToPattern();
        else
            preset.CopyPatternToStepsParam();
    }
    QuarnelFilter::ApplyCurrentPreset(restore);
    PostSteps();
}

void ResFiltFilter::SetStepValue(int pattern, int step, float value) {
    const juce::ScopedLock lock(presetLock);
    GetCurrentPreset().SetStepValue(pattern, step, value);
    PostSteps();
}

void ResFiltFilter::PostSteps() {
    const juce::ScopedLock lock(presetLock);
    stepMail.Post(GetCurrentPreset().GetSteps());
}

void ResFiltFilter::SetDestSelect(int dest) {
    destSelect = dest;
    destRelay.SetMode(dest);
}

// The count comes from the preset, which may be ahead of the engine's copy.
void ResFiltFilter::SetLfo2Pattern(int pattern) {
    lfo2Pattern = pattern;
    engine.GetLfo2().GetSteps().counts[pattern] = GetCurrentPreset().GetStepCount(pattern);
    params[ParamIndex::Lfo2Steps]->Select(pattern);
    engine.GetLfo2().SelectPattern(pattern);
}

// A count that is only sent again stays out of the preset, which another thread may have replaced by now.
void ResFiltFilter::SetLfo2StepCount(int pattern, int count) {
    if (engine.GetLfo2().GetSteps().counts[pattern].Exchange(count) != count)
        GetCurrentPreset().SetStepCount(pattern, count);
}

} // namespace Quarnel
