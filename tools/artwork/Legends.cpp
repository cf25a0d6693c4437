/*
 * Prints the titles, scales, numerals, grid and symbols of the panel as vector shapes. Positions
 * come from the layout's records and the sections' plates, so legends follow when a control moves.
 * Text passes through Lettering, which turns it into a path, and Print, which sets that path on a
 * baseline. A Printing sets the smallest capital height, the baseline step and the clearance, so
 * one layout can be printed with larger text. PrintLegends runs the steps in order, and the
 * helpers set their own colours before they draw.
 */
#include "tools/artwork/Legends.h"

#include "editor/Colours.h"
#include "editor/Fonts.h"
#include "editor/displays/QnVisualiser.h"
#include "tools/artwork/Drawings.h"
#include "tools/artwork/Keys.h"
#include "tools/artwork/Knobs.h"
#include "tools/artwork/Sections.h"

namespace Quarnel::Art {
namespace {

const juce::Colour Ink{0xffdadde2}, FaintInk{0xff90959d}, TitleInk{0xfff7c52a};

// The outlines of a text, with the origin on its baseline.
juce::Path Lettering(const juce::String& text, FontSlot slot, float capitalHeight, float tracking = 0) {
    // The shared pointer keeps the one set of fonts alive for the length of the call, and for
    // longer if others hold it too.
    const juce::SharedResourcePointer<Fonts> fonts;
    juce::GlyphArrangement glyphs;
    // The caller gives the height of a capital, while a font is sized by its full height. If
    // capitals took up 0.7 of that, a capital of 12 would need a font of 17.1.
    const juce::Font font = (*fonts)[slot].withHeight(capitalHeight / Fonts::CapitalHeight);
    glyphs.addLineOfText(font.withExtraKerningFactor(tracking), text, 0, 0);
    juce::Path path;
    glyphs.createPath(path);
    return path;
}

float CapitalFor(float designed, const Printing& printing) {
    // Text may grow to stay legible but does not shrink: 12 becomes 15 when the smallest capital
    // is 15, and 16 stays 16.
    return std::max(designed, printing.smallestCapital);
}

// Baselines on whole pixels keep the print sharp.
void Print(juce::Graphics& g, const Printing& printing, const juce::Path& lettering, float left, float baseline) {
    // The step is one output pixel in layout units. With a step of 0.5, a baseline at 34.3 moves
    // to 34.5.
    const float step = printing.baselineStep;
    // Subtracting the path's own left edge makes the ink itself begin at the given position,
    // without the blank space before the first letter.
    g.fillPath(lettering, juce::AffineTransform::translation(left - lettering.getBounds().getX(),
                                                             step * std::round(baseline / step)));
}

// A dark line directly above a light one reads as a groove lit from above. The colour is left
// changed, so whoever draws next has to set its own.
void Engrave(juce::Graphics& g, float left, float right, float y) {
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.fillRect(left, y - 2, right - left, 2.0f);
    g.setColour(juce::Colours::white.withAlpha(0.09f));
    g.fillRect(left, y, right - left, 1.5f);
}

void PrintTitle(juce::Graphics& g, const Printing& printing, const Section& section, const LayoutList& layout) {
    const Rect plate = section.plate;
    g.setColour(TitleInk);
    if (section.isStage) {
        // A stage's title lines up with its drive knob. The half of the panel that the plate
        // starts in tells which of the two stages it is.
        const LayoutRecord& drive = *layout.Find(plate.getX() < ContentWidth / 2 ? "HpDrive" : "LpDrive");
        const juce::Path title = Lettering(section.title, FontSlot::Title, CapitalFor(16, printing), 0.11f);
        Print(g, printing, title, drive.bounds.getX() + 2, plate.getY() + 34);
        return;
    }
    const float capital = CapitalFor(12, printing);
    const juce::Path title = Lettering(section.title, FontSlot::Title, capital, 0.12f);
    const float left = plate.getX() + 18;
    const float step = printing.baselineStep;
    // Larger capitals push the baseline down to stay inside the plate: a capital of 12 keeps it 19
    // below the top, and one of 16 moves it to 21. It is already a multiple of the step here, so
    // the rounding in Print leaves it alone and the groove below matches the title.
    const float baseline = step * std::floor((plate.getY() + std::max(19.0f, capital + 5)) / step);
    Print(g, printing, title, left, baseline);
    // The groove fills the rest of the plate's width at about half the height of the capitals.
    Engrave(g, left + title.getBounds().getWidth() + 12, plate.getRight() - 18, baseline - capital / 2 + 1);
}

void PrintMark(juce::Graphics& g, const LayoutRecord& knob, float normalised, bool isMajor) {
    const float inner = DrawnRadius(knob) + 4.5f;
    // A major mark is 7 long and a minor one 4, both cut to 0.8 of that on small knobs.
    const float length = (isMajor ? 7 : 4) * (knob.picture == Picture::SmallKnob ? 0.8f : 1);
    const Point centre = knob.bounds.getCentre();
    const float angle = PointerAngle(normalised);
    g.setColour(isMajor ? Ink : FaintInk);
    g.drawLine({centre + Polar(angle, inner), centre + Polar(angle, inner + length)}, isMajor ? 2.2f : 1.6f);
}

juce::String NumeralFor(const juce::String& tickText) {
    // Zero needs no unit. Otherwise "10mS" becomes "10 ms" and "2S" becomes "2 s". The longer unit
    // must be replaced first, or its S would be split from its m.
    if (tickText == "0mS")
        return "0";
    return tickText.replace("oo", juce::String::fromUTF8("∞")).replace("mS", " ms").replace("S", " s");
}

// The height that the numerals are designed for. PrintNumerals compares the actual height with it
// to decide whether any may have to go.
constexpr float NumeralCapital = 12;

// The numeral of one tick of a knob's scale, and where it stands.
struct Numeral {
    // Points into the layout, which must outlive the numeral. It also tells whether two numerals
    // belong to the same scale.
    const LayoutRecord* knob;
    int tick;
    juce::Path lettering;
    Rect box;
};

// A numeral stands above its mark near the top of the scale and beside it elsewhere, clear of the buttons and the
// caption. Its baseline does not depend on its width, so that opposite numerals line up.
Numeral PlaceNumeral(const Printing& printing, const LayoutRecord& knob, int tick) {
    const float gap = printing.clearance, height = CapitalFor(NumeralCapital, printing);
    const juce::Path numeral = Lettering(NumeralFor(knob.ticks.texts[tick]), FontSlot::Label, height);
    const float width = numeral.getBounds().getWidth();
    const Point outwards = Polar(PointerAngle(knob.ticks.positions[static_cast<size_t>(tick)]), 1);
    // The outer end of a major mark: PrintMark starts it 4.5 outside the knob and makes it 7 long.
    const Point mark = knob.bounds.getCentre() + outwards * (DrawnRadius(knob) + 11.5f);

    // Since y grows downwards, this takes in directions within about 44 degrees of straight up.
    const bool isNearTop = outwards.y < -0.72f;
    // Half the numeral's size is added to the gap, so it is the near edge that keeps clear of the
    // mark. To the side, a wider numeral grows away from the knob and the height of its centre
    // stays the same.
    const Point centre = mark + (isNearTop ? Point(3 * outwards.x, -gap - height / 2)
                                           : Point(std::copysign(gap + width / 2, outwards.x), 6 * outwards.y));
    // The box is as high as a capital, so its bottom edge is the baseline that PrintNumerals
    // prints on.
    return {&knob, tick, numeral, Rect(width, height).withCentre(centre)};
}

// What a key or a selector's window covers of the panel.
Rect CoverOf(const LayoutRecord& row) {
    // The window is given relative to the row's own corner, so the row's position has to be added.
    if (row.type == RowType::ItemSelector)
        return row.GetItemWindow() + row.bounds.getPosition();
    const bool isKey = (row.type == RowType::Toggle || row.type == RowType::Momentary) && row.picture != Picture::Led;
    // An empty rectangle intersects nothing, so rows of other kinds do not push any numeral out.
    return isKey ? row.bounds.reduced(row.inset) : Rect();
}

// Numerals set larger than they were drawn for may run into those of another knob, or into a key or a window. Those
// that would are left out, and the rest of each scale still shows its range.
void PrintNumerals(juce::Graphics& g, const Printing& printing, const LayoutList& layout) {
    // All numerals are placed before the first is printed. The test then does not depend on the
    // order, and of two that clash both are left out.
    std::vector<Numeral> numerals;
    for (const LayoutRecord& row : layout)
        if (row.type == RowType::Knob && row.picture != Picture::SmallKnob && row.secondPicture != Picture::MacroKnob)
            for (int tick = 0; tick < row.ticks.texts.size(); ++tick)
                numerals.push_back(PlaceNumeral(printing, row, tick));

    const bool hasGrown = CapitalFor(NumeralCapital, printing) > NumeralCapital;
    const auto clashes = [&](const Numeral& numeral) {
        // At the designed size the whole scale is printed, without looking for clashes.
        if (!hasGrown)
            return false;
        const Rect room = numeral.box.expanded(printing.clearance);
        const auto clashesWithNumeral = [&](const Numeral& other) {
            // Numerals of one scale do not count as clashes with each other, which also keeps a
            // numeral from clashing with itself.
            return other.knob != numeral.knob && room.intersects(other.box);
        };
        return std::ranges::any_of(numerals, clashesWithNumeral) ||
               std::ranges::any_of(layout, [&](const LayoutRecord& row) { return room.intersects(CoverOf(row)); });
    };

    g.setColour(Ink);
    for (const Numeral& numeral : numerals)
        if (!clashes(numeral))
            Print(g, printing, numeral.lettering, numeral.box.getX(), numeral.box.getBottom());
}

// Minor marks divide the way from each tick to the next, and on to the ends of the knob's travel.
void PrintScale(juce::Graphics& g, const LayoutRecord& knob) {
    const bool isLarge = knob.picture != Picture::SmallKnob;
    // A fraction of the knob's full travel. A way from 0 to 0.5 has 20 parts on the cutoff knob,
    // 12 on other large knobs and 4 on small ones.
    const float minorSpacing = knob.picture == Picture::CutoffKnob ? 1.0f / 40 : isLarge ? 1.0f / 24 : 1.0f / 8;
    const std::vector<float> ticks =
        knob.ticks.positions.empty() ? std::vector{0.0f, 0.5f, 1.0f} : knob.ticks.positions;

    // There is one stretch more than there are ticks: from 0 to the first, between neighbours, and
    // from the last to 1. A tick at either end leaves a stretch of no length, whose zero parts
    // draw nothing and are not divided by.
    for (size_t i = 0; i <= ticks.size(); ++i) {
        const float from = i > 0 ? ticks[i - 1] : 0, to = i < ticks.size() ? ticks[i] : 1;
        const int parts = juce::roundToInt((to - from) / minorSpacing);
        for (int part = 0; parts > 0 && part <= parts; ++part)
            PrintMark(g, knob, std::lerp(from, to, static_cast<float>(part) / parts), false);
    }
    // Major marks come last because minor ones also fall on the ticks, and these have to cover
    // them.
    for (const float tick : ticks)
        PrintMark(g, knob, tick, true);
}

// The response's fill hides what is under it, so the frequencies stand along the top, and the display prints the gain
// scale over its fill.
void PrintGrid(juce::Graphics& g, const Printing& printing, juce::Rectangle<int> screen) {
    const float labelHeight = CapitalFor(12, printing);
    const Rect grid = screen.toFloat().reduced(2, 30);
    const float baseline = grid.getY() + 4 + labelHeight;
    // An alignment of 0 starts the text at x, and 0.5 centres it there.
    const auto label = [&](const juce::String& text, float x, float alignment) {
        const juce::Path lettering = Lettering(text, FontSlot::Label, labelHeight, 0.03f);
        g.setColour(ScaleTextColour);
        Print(g, printing, lettering, x - alignment * lettering.getBounds().getWidth(), baseline);
    };

    // Steps through 20 to 90 by tens, 100 to 900 by hundreds and so on, and ends with a single
    // line at 10000, as the range stops short of 20000.
    for (int decade = 10; decade <= 10000; decade *= 10)
        for (int hertz = std::max(decade, 20); hertz < std::min(10 * decade, 20000); hertz += decade) {
            const float x = screen.getX() + QnVisualiser::FrequencyToX(hertz, screen.getWidth());
            // This labels 30, 100, 300, 1k, 3k and 10k.
            const bool isLabelled = hertz == decade || hertz == 3 * decade;
            g.setColour(SelectorTextColour.withAlpha(hertz == decade ? 0.34f : 0.12f));
            // The lines begin 4 below the labels' baseline, so larger labels shorten them instead
            // of being crossed. Moving by half the width centres a line on its frequency.
            g.fillRect(grid.withTop(baseline + 4).withX(x - 0.75f).withWidth(1.5f));
            if (isLabelled)
                label(hertz < 1000 ? juce::String(hertz) : juce::String(hertz / 1000) + "k", x, 0.5f);
        }
    label("Hz", grid.getX() + 5, 0);

    for (int decibels = -12; decibels <= 12; decibels += 6) {
        // Turns decibels into the linear gain that GainToY takes: -6 gives 0.501, and 0 gives 1.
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
    // The spine runs 7 to the left of the switches, and the arms reach 2 into the bounds of each.
    const float spine = top.getX() - 7, middle = layout.Find("LpKeyTrack")->bounds.getCentreY();
    juce::Path bracket;
    bracket.startNewSubPath(top.getX() + 2, top.getCentreY());
    bracket.lineTo(spine, top.getCentreY());
    bracket.lineTo(spine, bottom.getCentreY());
    bracket.lineTo(top.getX() + 2, bottom.getCentreY());
    bracket = bracket.createPathWithRoundedCorners(5);
    // A separate line runs from the knob through the spine to the middle switch, at that switch's
    // height even if the knob's centre is elsewhere.
    bracket.startNewSubPath(knob.getRight(), middle);
    bracket.lineTo(top.getX() + 2, middle);
    g.setColour(FaintInk);
    g.strokePath(bracket, juce::PathStrokeType(1.6f));
}

// A sketch of each stage's response, under its switches.
void PrintStageSymbol(juce::Graphics& g, const LayoutRecord& above, bool isHighPass) {
    juce::Path curve = juce::Drawable::parseSVGPath("M0 12H22C32 12 33 0 39 0C45 0 46 18 60 40");
    // The path is drawn as a low-pass, flat and then falling after a peak. Mirroring it gives the
    // high-pass.
    if (isHighPass)
        curve.applyTransform(juce::AffineTransform::scale(-1, 1));
    const Rect place = Rect(60, 36).withCentre(above.bounds.getCentre().translated(0, 62));
    // Fitting also brings a mirrored curve, whose x values are negative, back into place.
    // Proportions are not kept, so both sketches fill the same 60 by 36.
    curve.applyTransform(curve.getTransformToScaleToFit(place, false));
    g.setColour(TitleInk);
    g.strokePath(curve, juce::PathStrokeType(2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void PrintEmblem(juce::Graphics& g, const LayoutList& layout) {

    // Both results are dereferenced at once, so the logo's text must remain well-formed SVG.
    const auto logo = juce::Drawable::createFromSVG(*juce::parseXML(MakeSvg(Drawing::Logo)));
    logo->drawWithin(g, EmblemPlace(layout), juce::RectanglePlacement::centred, 1);
}

} // namespace

// The rows that these steps look up by name must be in the layout, since the results are used
// without a test. Scales are printed before the numerals that label them, and macro knobs get
// neither.
void PrintLegends(juce::Graphics& g, const LayoutList& layout, const Printing& printing) {
    for (const Section& section : Sections)
        PrintTitle(g, printing, section, layout);
    for (const LayoutRecord& row : layout)
        if (row.type == RowType::Knob && row.secondPicture != Picture::MacroKnob)
            PrintScale(g, row);
    PrintNumerals(g, printing, layout);

    // The groove spans both controls and runs 10 above the higher one, which sets them off from
    // what lies above.
    const Rect env2 = layout.Find("Env2Active")->bounds.getUnion(layout.Find("Env2Source")->bounds);
    Engrave(g, env2.getX() + 6, env2.getRight() - 4, env2.getY() - 10);
    PrintStageSymbol(g, *layout.Find("Hp4Pole"), true);
    PrintStageSymbol(g, *layout.Find("Lp4Pole"), false);
    PrintTrackingBracket(g, layout);
    PrintEmblem(g, layout);
    PrintGrid(g, printing, layout.Find("Visualiser")->GetBounds());
}

} // namespace Quarnel::Art
