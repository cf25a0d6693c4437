#include "tools/artwork/Legends.h"

#include "editor/Colours.h"
#include "editor/Fonts.h"
#include "editor/displays/QnVisualiser.h"
#include "tools/artwork/Drawings.h"
#include "tools/artwork/Knobs.h"
#include "tools/artwork/Sections.h"

namespace Quarnel::Art {
namespace {

const juce::Colour Ink{0xffdadde2}, FaintInk{0xff90959d}, TitleInk{0xfff7c52a};

// The outlines of a text, with the origin on its baseline.
juce::Path Lettering(const juce::String& text, FontSlot slot, float capitalHeight, float tracking = 0) {
    const juce::SharedResourcePointer<Fonts> fonts;
    juce::GlyphArrangement glyphs;
    const juce::Font font = (*fonts)[slot].withHeight(capitalHeight / Fonts::CapitalHeight);
    glyphs.addLineOfText(font.withExtraKerningFactor(tracking), text, 0, 0);
    juce::Path path;
    glyphs.createPath(path);
    return path;
}

// Baselines fall on even rows, which are whole pixels at 100 %, and keep the print sharp there.
void Print(juce::Graphics& g, const juce::Path& lettering, float left, float baseline) {
    g.fillPath(lettering,
               juce::AffineTransform::translation(left - lettering.getBounds().getX(), 2 * std::round(baseline / 2)));
}

void Engrave(juce::Graphics& g, float left, float right, float y) {
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.fillRect(left, y - 2, right - left, 2.0f);
    g.setColour(juce::Colours::white.withAlpha(0.09f));
    g.fillRect(left, y, right - left, 1.5f);
}

void PrintTitle(juce::Graphics& g, const Section& section, const LayoutList& layout) {
    const Rect plate = section.plate;
    g.setColour(TitleInk);
    if (section.isStage) {
        const LayoutRecord& drive = *layout.Find(plate.getX() < ContentWidth / 2 ? "HpDrive" : "LpDrive");
        Print(g, Lettering(section.title, FontSlot::Title, 16, 0.11f), drive.bounds.getX() + 2, plate.getY() + 34);
        return;
    }
    const juce::Path title = Lettering(section.title, FontSlot::Title, 12, 0.12f);
    const float left = plate.getX() + 18;
    const float baseline = 2 * std::floor(plate.getY() / 2 + 9.5f);
    Print(g, title, left, baseline);
    Engrave(g, left + title.getBounds().getWidth() + 12, plate.getRight() - 18, baseline - 5);
}

void PrintMark(juce::Graphics& g, const LayoutRecord& knob, float normalised, bool isMajor) {
    const float inner = DrawnRadius(knob) + 4.5f;
    const float length = (isMajor ? 7 : 4) * (knob.picture == Picture::SmallKnob ? 0.8f : 1);
    const Point centre = knob.bounds.getCentre();
    const float angle = PointerAngle(normalised);
    g.setColour(isMajor ? Ink : FaintInk);
    g.drawLine({centre + Polar(angle, inner), centre + Polar(angle, inner + length)}, isMajor ? 2.2f : 1.6f);
}

juce::String NumeralFor(const juce::String& tickText) {
    if (tickText == "0mS")
        return "0";
    return tickText.replace("oo", juce::String::fromUTF8("∞")).replace("mS", " ms").replace("S", " s");
}

// A numeral stands above its mark near the top of the scale and beside it elsewhere, clear of the buttons and the
// caption. Its baseline does not depend on its width, so that opposite numerals line up.
void PrintNumeral(juce::Graphics& g, const LayoutRecord& knob, const juce::String& text, float normalised) {
    constexpr float Height = 12, Gap = 3.5f;
    const juce::Path numeral = Lettering(NumeralFor(text), FontSlot::Label, Height);
    const float width = numeral.getBounds().getWidth();
    const Point outwards = Polar(PointerAngle(normalised), 1);
    const Point mark = knob.bounds.getCentre() + outwards * (DrawnRadius(knob) + 11.5f);

    const bool isNearTop = outwards.y < -0.72f;
    const Point centre = mark + (isNearTop ? Point(3 * outwards.x, -Gap - Height / 2)
                                           : Point(std::copysign(Gap + width / 2, outwards.x), 6 * outwards.y));
    g.setColour(Ink);
    Print(g, numeral, centre.x - width / 2, centre.y + Height / 2);
}

// Minor marks divide the way from each tick to the next, and on to the ends of the knob's travel.
void PrintScale(juce::Graphics& g, const LayoutRecord& knob) {
    const bool isLarge = knob.picture != Picture::SmallKnob;
    const float minorSpacing = knob.picture == Picture::CutoffKnob ? 1.0f / 40 : isLarge ? 1.0f / 24 : 1.0f / 8;
    const std::vector<float> ticks =
        knob.ticks.positions.empty() ? std::vector{0.0f, 0.5f, 1.0f} : knob.ticks.positions;

    for (size_t i = 0; i <= ticks.size(); ++i) {
        const float from = i > 0 ? ticks[i - 1] : 0, to = i < ticks.size() ? ticks[i] : 1;
        const int parts = juce::roundToInt((to - from) / minorSpacing);
        for (int part = 0; parts > 0 && part <= parts; ++part)
            PrintMark(g, knob, std::lerp(from, to, static_cast<float>(part) / parts), false);
    }
    for (size_t i = 0; i < ticks.size(); ++i) {
        PrintMark(g, knob, ticks[i], true);
        if (isLarge)
            PrintNumeral(g, knob, knob.ticks.texts[static_cast<int>(i)], ticks[i]);
    }
}

// The response's fill hides what is under it, so the frequencies stand along the top, and the display prints the gain
// scale over its fill.
void PrintGrid(juce::Graphics& g, juce::Rectangle<int> screen) {
    constexpr float LabelHeight = 12;
    const Rect grid = screen.toFloat().reduced(2, 30);
    const auto label = [&](const juce::String& text, float x, float baseline, float alignment) {
        const juce::Path lettering = Lettering(text, FontSlot::Label, LabelHeight, 0.03f);
        g.setColour(ScaleTextColour);
        Print(g, lettering, x - alignment * lettering.getBounds().getWidth(), baseline);
    };

    for (int decade = 10; decade <= 10000; decade *= 10)
        for (int hertz = std::max(decade, 20); hertz < std::min(10 * decade, 20000); hertz += decade) {
            const float x = screen.getX() + QnVisualiser::FrequencyToX(hertz, screen.getWidth());
            const bool isLabelled = hertz == decade || hertz == 3 * decade;
            g.setColour(SelectorTextColour.withAlpha(hertz == decade ? 0.34f : 0.12f));
            g.fillRect(grid.withTrimmedTop(20).withX(x - 0.75f).withWidth(1.5f));
            if (isLabelled)
                label(hertz < 1000 ? juce::String(hertz) : juce::String(hertz / 1000) + "k", x, grid.getY() + 16, 0.5f);
        }
    label("Hz", grid.getX() + 5, grid.getY() + 16, 0);

    for (int decibels = -12; decibels <= 12; decibels += 6) {
        const double gain = std::pow(10, decibels / 20.0);
        const float y = screen.getY() + QnVisualiser::GainToY(gain, screen.getHeight());
        g.setColour(SelectorTextColour.withAlpha(decibels == 0 ? 0.42f : 0.18f));
        g.fillRect(grid.withY(y - 0.75f).withHeight(1.5f));
    }
}

// Joins the key-tracking knob to the switches that say what it acts on.
void PrintTrackingBracket(juce::Graphics& g, const LayoutList& layout) {
    const Rect knob = layout.Find("Track")->bounds;
    const Rect top = layout.Find("HpKeyTrack")->bounds, bottom = layout.Find("Lfo2KeyTrack")->bounds;
    const float spine = top.getX() - 7, middle = layout.Find("LpKeyTrack")->bounds.getCentreY();
    juce::Path bracket;
    bracket.startNewSubPath(top.getX() + 2, top.getCentreY());
    bracket.lineTo(spine, top.getCentreY());
    bracket.lineTo(spine, bottom.getCentreY());
    bracket.lineTo(top.getX() + 2, bottom.getCentreY());
    bracket = bracket.createPathWithRoundedCorners(5);
    bracket.startNewSubPath(knob.getRight(), middle);
    bracket.lineTo(top.getX() + 2, middle);
    g.setColour(FaintInk);
    g.strokePath(bracket, juce::PathStrokeType(1.6f));
}

// A sketch of each stage's response, under its switches.
void PrintStageSymbol(juce::Graphics& g, const LayoutRecord& above, bool isHighPass) {
    juce::Path curve = juce::Drawable::parseSVGPath("M0 12H22C32 12 33 0 39 0C45 0 46 18 60 40");
    if (isHighPass)
        curve.applyTransform(juce::AffineTransform::scale(-1, 1));
    const Rect place = Rect(60, 36).withCentre(above.bounds.getCentre().translated(0, 62));
    curve.applyTransform(curve.getTransformToScaleToFit(place, false));
    g.setColour(TitleInk);
    g.strokePath(curve, juce::PathStrokeType(2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void PrintEmblem(juce::Graphics& g, const LayoutList& layout) {

    const auto logo = juce::Drawable::createFromSVG(*juce::parseXML(MakeSvg(Drawing::Logo)));
    logo->drawWithin(g, EmblemPlace(layout), juce::RectanglePlacement::centred, 1);
}

} // namespace

void PrintLegends(juce::Graphics& g, const LayoutList& layout) {
    for (const Section& section : Sections)
        PrintTitle(g, section, layout);
    for (const LayoutRecord& row : layout)
        if (row.type == RowType::Knob && row.secondPicture != Picture::MacroKnob)
            PrintScale(g, row);

    const Rect env2 = layout.Find("Env2Active")->bounds.getUnion(layout.Find("Env2Source")->bounds);
    Engrave(g, env2.getX() + 6, env2.getRight() - 4, env2.getY() - 10);
    PrintStageSymbol(g, *layout.Find("Hp4Pole"), true);
    PrintStageSymbol(g, *layout.Find("Lp4Pole"), false);
    PrintTrackingBracket(g, layout);
    PrintEmblem(g, layout);
    PrintGrid(g, layout.Find("Visualiser")->GetBounds());
}

} // namespace Quarnel::Art
