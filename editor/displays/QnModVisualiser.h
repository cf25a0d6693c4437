#pragma once

#include "dsp/engine/DisplayData.h"
#include "dsp/engine/LfoSin2.h"
#include "editor/displays/Lfo2Walk.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel {

class ResFiltFilter;

// Draws the selected modulation source, and lets the mouse edit the steps of LFO 2. It has no background, and each
// setter repaints only when it brings something new.
class QnModVisualiser : public juce::Component {
public:
    // In the order of the "Source View" parameter.
    enum class View { Lfo1, Lfo2, Env1, Env2, Fm, Off };

    // The steps are read from the processor's current preset, and edits go to the processor.
    void SetProcessor(ResFiltFilter& owner);

    void SetView(View newView) { Update(view, newView); }
    void SetPattern(int newPattern);
    void SetStepCount(int count) { Update(stepCount, std::clamp(count, 1, LfoRhythmic2Steps::MaxSteps)); }
    void SetLfo1Data(const LfoSin2ParamsVis& data) { Update(lfo1, data); }
    void SetLfo2Data(const LfoRhythmic2ParamsVis& data);

    // The position is the row that the engine writes next.
    void SetEnv1History(const History& rows, int position) { Update(env1History, {rows, position}); }
    void SetEnv2History(const History& rows, int position) { Update(env2History, {rows, position}); }
    void SetFmHistory(const History& rows, int position) { Update(fmHistory, {rows, position}); }

    void mouseDown(const juce::MouseEvent& event) override { mouseDrag(event); }
    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

private:
    struct Ring {
        History rows{};
        int position = 0;

        bool operator==(const Ring&) const = default;
    };

    template <class T>
    void Update(T& shown, const T& next) {
        if (shown == next)
            return;
        shown = next;
        repaint();
    }

    void ReadSteps();

    int LfoColumns() const;
    float ValueToY(double value) const;
    void PaintLfo1(juce::Graphics& g) const;
    void PaintLfo2(juce::Graphics& g) const;
    void PaintStepBars(juce::Graphics& g) const;
    void PaintHistory(juce::Graphics& g, const Ring& history, bool isSigned) const;

    View view = View::Lfo1;
    LfoSin2ParamsVis lfo1;
    LfoRhythmic2ParamsVis lfo2;
    Ring env1History, env2History, fmHistory;

    ResFiltFilter* processor = nullptr;
    int pattern = 0;
    int stepCount = 4;
    Lfo2Walk::Steps steps{};
};

} // namespace Quarnel
