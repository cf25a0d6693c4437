#include "editor/displays/QnModVisualiser.h"

#include "editor/Colours.h"
#include "plugin/ResFiltFilter.h"

#include <vector>

namespace Quarnel {
namespace {

constexpr int MarginX = 2, MarginY = 4;
constexpr int StepLevels = 24; // An edited step snaps to this many intervals.
constexpr float BandReach = 2, HighlightReach = 3;
constexpr int NewestColumns = 33;
// JUCE fills a path in whole pixels and loses one that reaches much further than an int can count. A value beyond the
// display is drawn this far beyond its edges instead, in the value's own units, which looks the same.
constexpr double FarthestDrawn = 1;

// Where a curve crosses one column of the display.
struct Column {
    float x, top, bottom;
};

using Curve = std::vector<Column>;

// Fills the columns from `first` up to `end`, as far as they exist, widened by `reach` above and below.
void FillBand(juce::Graphics& g, const Curve& curve, int first, int end, float reach, juce::Colour colour) {
    first = std::max(first, 0);
    end = std::min(end, static_cast<int>(curve.size()));
    if (first >= end)
        return;

    juce::Path band;
    band.startNewSubPath(curve[first].x, curve[first].top - reach);
    for (int i = first + 1; i < end; ++i)
        band.lineTo(curve[i].x, curve[i].top - reach);
    for (int i = end - 1; i >= first; --i)
        band.lineTo(curve[i].x, curve[i].bottom + reach);
    band.closeSubPath();
    g.setColour(colour);
    g.fillPath(band);
}

// Draws both channels of an LFO, brighter over a window that may wrap round. Its start and length are fractions of the
// width.
void PaintRibbons(juce::Graphics& g, const std::array<Curve, 2>& curves, double start, double length) {
    const int columns = static_cast<int>(curves[0].size()) - 1;
    const auto fill = [&](double from, double to, float reach, float alpha) {
        const int first = static_cast<int>(std::ceil(from * columns));
        const int end = static_cast<int>(std::ceil(to * columns));
        FillBand(g, curves[0], first, end, reach, LfoLeftColour.withAlpha(alpha));
        FillBand(g, curves[1], first, end, reach, LfoRightColour.withAlpha(alpha));
    };
    const auto highlight = [&](double from, double to) { fill(from, to, HighlightReach, 0.75f); };

    fill(0, 2, BandReach, 0.25f);
    if (length < 1) {
        highlight(0, start + length - 1);
        highlight(start, std::min(start + length, 1.0));
    } else {
        highlight(0, 1);
    }
}

} // namespace

void QnModVisualiser::SetProcessor(ResFiltFilter& owner) {
    processor = &owner;
    ReadSteps();
}

void QnModVisualiser::SetPattern(int newPattern) {
    Update(pattern, newPattern);
    ReadSteps();
}

void QnModVisualiser::SetLfo2Data(const LfoRhythmic2ParamsVis& data) {
    Update(lfo2, data);
    ReadSteps(); // Loading a preset changes them without changing any parameter.
}

void QnModVisualiser::ReadSteps() {
    if (processor == nullptr)
        return;
    for (int step = 0; step < std::ssize(steps); ++step)
        Update(steps[step], processor->GetCurrentPreset().GetStepValue(pattern, step));
}

void QnModVisualiser::mouseDrag(const juce::MouseEvent& event) {
    if (view != View::Lfo2 || processor == nullptr)
        return;
    // Deliberately MarginY and not MarginX: the step under the pointer is found across the width less the vertical
    // margins, so the bars are drawn a little to the left of where they are clicked.
    const int step = std::clamp((event.x - MarginY) * stepCount / (getWidth() - 2 * MarginY), 0, stepCount - 1);
    const float height = juce::jmap(static_cast<float>(event.y), ValueToY(0), ValueToY(1), 0.0f, 1.0f);
    const float value = std::round(std::clamp(height, 0.0f, 1.0f) * StepLevels) * (1.0f / StepLevels);
    if (value != processor->GetCurrentPreset().GetStepValue(pattern, step))
        processor->SetStepValue(pattern, step, value);
    ReadSteps();
}

void QnModVisualiser::paint(juce::Graphics& g) {
    switch (view) {
        case View::Lfo1: PaintLfo1(g); break;
        case View::Lfo2: PaintLfo2(g); break;
        case View::Env1: PaintHistory(g, env1History, false); break;
        case View::Env2: PaintHistory(g, env2History, false); break;
        case View::Fm: PaintHistory(g, fmHistory, true); break;
        case View::Off: break;
    }
}

int QnModVisualiser::LfoColumns() const {
    return getWidth() - 2 * MarginX;
}

float QnModVisualiser::ValueToY(double value) const {
    value = std::clamp(value, -FarthestDrawn, 1 + FarthestDrawn);
    return static_cast<float>(getHeight() - MarginY - value * (getHeight() - 2 * MarginY));
}

void QnModVisualiser::PaintLfo1(juce::Graphics& g) const {
    constexpr double Cycles = 2;
    constexpr double ShortestHighlight = 24; // columns
    const int columns = LfoColumns();

    std::array<Curve, 2> curves;
    for (const int channel : {0, 1}) {
        const double lag = std::max(0.0f, channel == 0 ? -lfo1.spread : +lfo1.spread);
        for (int i = 0; i <= columns; ++i) {
            const float y = ValueToY(LfoSin2::Wave(WrapPosition(Cycles * i / columns - lag, 1)).Left());
            curves[channel].push_back({static_cast<float>(i + 1), y, y});
        }
    }
    const LfoTravel& travel = lfo1.travel[0];
    PaintRibbons(g, curves, WrapPosition(travel.refreshPos / Cycles, 1),
                 std::max(travel.advance / Cycles, ShortestHighlight / columns));
}

void QnModVisualiser::PaintLfo2(juce::Graphics& g) const {
    const int columns = LfoColumns();
    const double length = Lfo2Walk::PatternLength(stepCount);

    std::array<Curve, 2> curves;
    for (const int channel : {0, 1}) {
        Lfo2Walk walk(lfo2, steps, stepCount, channel);
        for (int i = 0; i <= columns; ++i) {
            const float y = ValueToY(walk.Advance(i > 0 ? length / columns : 0));
            curves[channel].push_back({static_cast<float>(i), y, y});
        }
    }

    // The highlight follows the leading channel, with a short tail so that it shows while the LFO stands still.
    const bool leftLeads = lfo2.spread >= 0;
    const LfoTravel& travel = lfo2.travel[leftLeads ? 0 : 1];
    const double start = travel.refreshPos - Lfo2Walk::FromDegrees(lfo2.phase) - (leftLeads ? 0.0375 : 0.0425);
    PaintRibbons(g, curves, WrapPosition(start / length, 1), (travel.advance + 0.05) / length);
    PaintStepBars(g);
}

void QnModVisualiser::PaintStepBars(juce::Graphics& g) const {
    const auto edge = [&](int step) { return 1 + static_cast<float>(step * LfoColumns()) / stepCount; };
    juce::Path bars;
    bars.startNewSubPath(edge(0), ValueToY(0));
    for (int step = 0; step < stepCount; ++step) {
        bars.lineTo(edge(step), ValueToY(steps[step]));
        bars.lineTo(edge(step + 1), ValueToY(steps[step]));
    }
    bars.lineTo(edge(stepCount), ValueToY(0));
    bars.closeSubPath();
    g.setColour(ModScopeColour.withAlpha(0.08f));
    g.fillPath(bars);
}

void QnModVisualiser::PaintHistory(juce::Graphics& g, const Ring& history, bool isSigned) const {
    const float height = static_cast<float>(getHeight());
    const auto toY = [&](float value) {
        if (!isSigned)
            return ValueToY(value);
        return height / 2 -
               static_cast<float>(std::clamp<double>(value, -FarthestDrawn, FarthestDrawn)) * (height - MarginY);
    };

    Curve curve;
    for (int i = 0; i < std::min(getWidth(), HistoryRows); ++i)
        curve.push_back({i + 0.5f, toY(history.rows[i].max), toY(history.rows[i].min)});

    FillBand(g, curve, 0, getWidth(), BandReach, ModScopeColour.withAlpha(0.35f));
    for (const int end : {history.position + 1, history.position + 1 + getWidth()})
        FillBand(g, curve, end - NewestColumns, end, HighlightReach, ModScopeColour.withAlpha(0.925f));
}

} // namespace Quarnel
