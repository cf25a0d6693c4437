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

// The engine has room for the longest sub-block at any rate and factor, so that the audio thread never allocates, even
// when a host prepares playback there.
ResFiltFilter::ResFiltFilter() {
    engine.SetMaxBlockSize(Oversampler::MaxEngineBlock);
    Initialise();
    prepareToPlay(UnpreparedRate, UnpreparedBlockSize);
    FilterInstances::Add(*this);
}

ResFiltFilter::~ResFiltFilter() {
    FilterInstances::Remove(*this);
}

void ResFiltFilter::addListener(juce::AudioProcessorListener* listener) {
    FilterInstances::BetweenVisits([&] { QuarnelFilter::addListener(listener); });
}

void ResFiltFilter::removeListener(juce::AudioProcessorListener* listener) {
    FilterInstances::BetweenVisits([&] { QuarnelFilter::removeListener(listener); });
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
    // The audio thread sends the rates again at a new tempo, and the step count at a new pattern. The preset knows
    // these values already, and if another thread has just replaced it they would be those of the old one.
    using namespace ParamIndex;
    if (notify && (index == Lfo1Rate || index == Lfo2Rate || index == Lfo2Steps))
        sendParameterChangeToHost(index, value);
    else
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

void ResFiltFilter::SendCurrentPreset(bool restore) {
    params[ParamIndex::Pad]->SetPresetLocked(settings.lockPad);
    {
        // A document may disagree with itself about the step count. Selecting another pattern takes that pattern's.
        const juce::ScopedLock lock(presetLock);
        if (ResFiltPreset& preset = GetCurrentPreset(); preset.GetSelectedPattern() == lfo2Pattern)
            preset.CopyStepsParamToPattern();
        else
            preset.CopyPatternToStepsParam();
    }
    QuarnelFilter::SendCurrentPreset(restore);
    PostSteps();
}

void ResFiltFilter::SetStepValue(int pattern, int step, float value) {
    const juce::ScopedLock lock(presetLock);
    GetCurrentPreset().EditStepValue(pattern, step, value);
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

// The count is the preset's, which may be ahead of the engine's copy. Another thread may even replace it while this
// runs, so the parameter is checked against it once more.
void ResFiltFilter::SetLfo2Pattern(int pattern) {
    lfo2Pattern = pattern;
    engine.GetLfo2().SelectPattern(pattern);
    SetLfo2StepCount(pattern, GetCurrentPreset().GetStepCount(pattern));

    Param& steps = *params[ParamIndex::Lfo2Steps];
    steps.Select(pattern);
    const ConvertValue& converter = converters.stepCount;
    const auto wanted = [&] {
        return converter.ToNormalised(static_cast<float>(GetCurrentPreset().GetStepCount(pattern)));
    };
    while (converter.FromNormalised(steps.GetValue()) != converter.FromNormalised(wanted()))
        steps.SetNormalised(wanted(), nullptr, true, false);
}

void ResFiltFilter::SetLfo2StepCount(int pattern, int count) {
    engine.GetLfo2().GetSteps().counts[pattern] = count;
}

} // namespace Quarnel
