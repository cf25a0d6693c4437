#pragma once

#include "editor/widgets/QnLabel.h"

namespace Quarnel {

// The letters i and o, shown while the input and output are checked. Each turns red once a bad sample was seen.
class QnButtonCheckIo final : public QnLabel {
public:
    explicit QnButtonCheckIo(const juce::String& name) : QnLabel(name) {}

    void SetFlags(bool checkOn, bool badInput, bool badOutput);

    void paint(juce::Graphics& g) override;

private:
    struct Flags {
        bool checkOn = false, badInput = false, badOutput = false;
        bool operator==(const Flags&) const = default;
    };

    Flags shown;
};

} // namespace Quarnel
