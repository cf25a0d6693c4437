/*
 * Paints the background of the editor in two passes. First a shader gives each pixel the colour of
 * its plate, display or top bar, worked out from distances to boxes and from surface heights. Then
 * the shadows of the knobs and the sockets of the LEDs, the print and the ring of the badge are
 * laid on that picture, in this order. The order matters because later layers cover earlier ones:
 * the print is not dimmed by the shadows, and the ring lies over the edge of the printed emblem.
 * One content unit is one pixel throughout.
 */
#include "tools/artwork/Panel.h"

#include "tools/artwork/Knobs.h"
#include "tools/artwork/Legends.h"
#include "tools/artwork/Sections.h"

namespace Quarnel::Art {
namespace {

constexpr float PlateCorner = 7;
const Vec3 Chassis = Linear(0x08090a);
const juce::Rectangle<int> Content{ContentWidth, ContentHeight};

// Brushed from side to side, then blasted.
float Grain(Point p) {
    // Whole row numbers keep Noise from blending neighbouring rows, so the first term makes
    // streaks about 90 units long and the second has one value for each pixel. Together they stay
    // within 0.125 of zero.
    const float row = std::floor(p.y);
    return 0.05f * Noise(p.x / 90 + 37 * row, row) + 0.075f * Noise(std::floor(p.x), row + 1000);
}

// The light is nearest to the upper left, so the panel darkens slowly away from there.
float Falloff(Point p) {
    // Peaks at 1.26 at (820, 0) and sinks towards 0.66 far away. At (820, 620) it is 0.66 + 0.6 *
    // 0.37, about 0.88.
    return 0.66f + 0.6f * std::exp(-juce::square((p.x - 820) / 1250) - juce::square(p.y / 620));
}

Vec3 ShadePlate(Point p, Rect plate) {
    const auto height = [plate](Point q) { return 0.8f * RoundedEdge(DistanceToBox(q, plate, PlateCorner), 3); };
    const float sheen = 1.12f - 0.26f * (p.y - plate.getY()) / plate.getHeight();
    return Shade({Linear(0x2c2f33) * (sheen * (1 + Grain(p))), 0.09f, 0.15f}, NormalOf(height, p)) * Falloff(p);
}

// A socket screw, sunk into the plate at the origin.
Paint ShadeScrew(Point p, float turn) {
    constexpr float Radius = 7;
    // Three directions 60 degrees apart, each joined with its opposite by abs, bound a hexagon
    // that measures 5.8 across its flats.
    const auto toSocket = [turn](Point q) {
        float distance = 0;
        for (const float side : {0.0f, 60.0f, 120.0f})
            distance = std::max(distance, std::abs(q.getDotProduct(Polar(turn + juce::degreesToRadians(side), 1))));
        return distance - 2.9f;
    };
    const auto height = [&](Point q) {
        return 0.7f * RoundedEdge(q.getDistanceFromOrigin() - Radius, 3) + std::clamp(toSocket(q), -0.8f, 0.0f);
    };
    const float r = p.getDistanceFromOrigin();
    if (r < Radius)
        return ShadePolished(Linear(0x666a71), NormalOf(height, p)) * (0.06f + 0.94f * Ramp(toSocket(p), -1.2f, -0.5f));
    if (r < Radius + 1.5f)
        return Shadow(0.85f);
    // A disc moved away from the light shows past the dark gap at the lower right, as a lit rim.
    // Elsewhere the opacity is 0 and the plate shows through.
    return {Linear(0xffffff), (p - ShadowOffset * 1.3f).getDistanceFromOrigin() < Radius + 1.5f ? 0.14f : 0};
}

Paint ShadeSection(Point p, const Section& section) {
    const Paint plate = ShadePlate(p, section.plate);
    if (!section.isStage)
        return plate;
    const Rect screws = section.plate.reduced(20);
    // Only the screw on the point's own half is shaded. On the high-pass plate they sit at (26,
    // 274) and (748, 274), and x taken as an angle in radians turns the two differently.
    const Point screw = p.x < screws.getCentreX() ? screws.getBottomLeft() : screws.getBottomRight();
    return ShadeScrew(p - screw, screw.x).Over(plate);
}

// A dark screen in a black bezel, lit faintly from behind, with the light's reflection across its upper left.
Vec3 ShadeDisplay(Point p, Rect screen) {
    if (DistanceToBox(p, screen, 5) > 0) {
        const auto height = [&](Point q) { return 2.5f * Ramp(std::abs(DistanceToBox(q, screen, 5) - 3), 3.5f, 0); };
        return Shade({Linear(0x121316), 0.06f, 0.2f}, NormalOf(height, p));
    }
    const Point inScreen = (p - screen.getPosition()) / Point(screen.getWidth(), screen.getHeight());
    const float backlight = Ramp(inScreen.getDistanceFrom({0.5f, 0.6f}), 0.85f, 0);
    // The box is moved away from the light, so the shadow of the bezel reaches deeper along the
    // top and the left.
    const float shade = Ramp(DistanceToBox(p - ShadowOffset * 4, screen, 5), -9, 3);
    const float reflection = 0.0028f * Ramp(inScreen.y + 0.45f * inScreen.x, 0.8f, 0);
    return (Mix(Linear(0x02050a), Linear(0x06101f), backlight) + Vec3{0.7f, 0.9f, 1.2f} * reflection) *
           (1 - 0.8f * shade);
}

// Each widget of the top bar has a window of amber glass, lit from below.
Vec3 ShadeTopBar(Point p) {
    using namespace TopBar;
    for (const auto& cell : {Power, Title, Compare, Preset, Oversampling, Version, Channels}) {
        const Rect window = cell.toFloat();
        if (DistanceToBox(p, window, 5) > 0)
            continue;
        const float down = (p.y - window.getY()) / window.getHeight();
        // This factor is about 0.16 at the rim of the window and 1 from 9 units inside.
        const float edges = Ramp(DistanceToBox(p, window, 5), 3, -9);
        const float reflection = 0.006f * Ramp(down, 0.5f, 0.1f);
        return Mix(Linear(0x0e0903), Linear(0x2e1d06), Ramp(down, -0.3f, 1.2f) * edges) +
               Vec3{1, 0.8f, 0.6f} * reflection;
    }
    return Chassis;
}

Paint ShadeFront(Point p, Rect screen) {
    for (const Section& section : Sections)
        if (DistanceToBox(p, section.plate, PlateCorner) < 0)
            return ShadeSection(p, section);
    if (DistanceToBox(p, screen, 5) < 6 && p.y > screen.getY() - 3 && p.y < screen.getBottom() + 1)
        return ShadeDisplay(p, screen);
    return ShadeTopBar(p);
}

// A long, soft shadow from the light, and a tight one where the knob meets the panel.
void CastShadow(juce::Graphics& g, const LayoutRecord& knob) {
    const float radius = DrawnRadius(knob);
    const auto area = knob.GetBounds().expanded(24);
    const auto shader = [&](Point p, int) {
        const Point q = p - area.withZeroOrigin().toFloat().getCentre();
        // For a radius of 50 the stroke runs from the centre to about (8, 17) and is 87.5 wide.
        // The shadow then fades from full at 10 units inside its edge to nothing at 15 outside.
        const float toCast = DistanceToStroke(q, {}, ShadowOffset * (0.42f * radius), 1.75f * radius);
        const float cast = 0.62f * Ramp(toCast, 0.3f * radius, -0.2f * radius);
        return Shadow(cast).Over(Shadow(0.9f * Halo(q.getDistanceFromOrigin() - radius - 0.7f, 4.5f)));
    };
    g.drawImageAt(Render(area, 1, shader), area.getX(), area.getY());
}

// The emblem is enamel in a polished ring.
void SetBadge(juce::Graphics& g, Rect emblem) {
    const auto area = emblem.toNearestInt().expanded(12);
    // Distance from a band 4.8 wide, which for a radius of 31 spans 28.6 to 33.4.
    const auto toRing = [radius = emblem.getWidth() / 2](Point q) {
        return std::abs(q.getDistanceFromOrigin() - radius) - 2.4f;
    };
    const auto shader = [&](Point p, int) {
        const Point q = p - area.withZeroOrigin().toFloat().getCentre();
        if (toRing(q) < 0)
            return Paint(ShadePolished(Linear(0xb8bcc3),
                                       NormalOf([&](Point r) { return 0.6f * RoundedEdge(toRing(r), 2.4f); }, q)));
        return Shadow(0.8f * Halo(toRing(q - ShadowOffset * 1.5f), 5));
    };
    g.setOpacity(1);
    g.drawImageAt(Render(area, 1, shader), area.getX(), area.getY());
}

// The LEDs sit in small sockets.
void CutSocket(juce::Graphics& g, const LayoutRecord& led) {
    const Rect socket = led.bounds;
    g.setColour(juce::Colours::white.withAlpha(0.13f));
    g.fillRoundedRectangle(socket + ShadowOffset * 1.4f, 5);
    g.setColour(juce::Colour(0xff08090a));
    g.fillRoundedRectangle(socket, 5);
}

} // namespace

juce::Image RenderPanel(const LayoutList& layout, const Printing& printing) {
    const Rect screen = layout.Find("Visualiser")->bounds;
    juce::Image panel = Render(Content, 1, [screen](Point p, int) { return ShadeFront(p, screen); });
    juce::Graphics g(panel);
    for (const LayoutRecord& row : layout) {
        // Images are drawn at the opacity last set, and the setColour calls for a socket change
        // it.
        g.setOpacity(1);
        if (row.type == RowType::Knob)
            CastShadow(g, row);
        else if (row.picture == Picture::Led)
            CutSocket(g, row);
    }
    PrintLegends(g, layout, printing);
    SetBadge(g, EmblemPlace(layout));
    // The shader fills each pixel opaquely, so dropping the alpha channel loses nothing.
    return panel.convertedToFormat(juce::Image::RGB);
}

} // namespace Quarnel::Art
