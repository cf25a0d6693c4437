#pragma once

#include "dsp/engine/DisplayData.h"
#include "editor/Fonts.h"
#include "editor/displays/QnModVisualiser.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel {

// Draws the combined response of the two filter stages, and the envelope of the responses that the modulation has swept
// through. The grid behind it and the frequencies above it are part of the background picture; the gain scale is
// printed over the fills, which would hide it.
class QnVisualiser : public juce::Component {
public:
    QnVisualiser();

    // The axes, in a display of the given size: 10 Hz to 20 kHz, and four doublings of the gain either way.
    static float FrequencyToX(double hertz, int width);
    static float GainToY(double gain, int height);

    // Repaints only when something changed.
    void SetData(const StageView& newLp, const StageView& newHp, const MiscView& newMisc);

    void paint(juce::Graphics& g) override;
    void resized() override;

    QnModVisualiser modVisualiser;

private:
    void PaintGainScale(juce::Graphics& g) const;

    const juce::SharedResourcePointer<Fonts> fonts;
    StageView lp, hp;
    MiscView misc;
};

} // namespace Quarnel
