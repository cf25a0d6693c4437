#pragma once

#include "plugin/vst/Host.h"
#include "plugin/wrapper/BlockRunner.h"

namespace Quarnel::Vst {

// The host's tempo and position, at the start of the piece that the runner is processing.
class Transport final : public juce::AudioPlayHead {
public:
    Transport(const Host& theHost, const BlockRunner& theRunner) : host(theHost), runner(theRunner) {}

    juce::Optional<PositionInfo> getPosition() const override;

private:
    const Host& host;
    const BlockRunner& runner;
};

} // namespace Quarnel::Vst
