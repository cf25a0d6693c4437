/*
 * Renders keys, lamp selectors and level lamps pixel by pixel, with one frame for each state. The
 * public functions take their shapes from a layout record and hand Render a function that colours
 * a point in a given frame. Signed distances, negative inside a shape, decide whether the point
 * belongs to a face, a lens or the surroundings. A null Lamp stands for an unlit part throughout.
 */
#include "tools/artwork/Keys.h"

#include "editor/Colours.h"
#include "tools/artwork/Palette.h"

namespace Quarnel::Art {
namespace {

constexpr float KeyCorner = 4;
constexpr float SwitchWidth = 22; // of the modulation switch at the left end of a destination's key

// The lamps behind a key and behind its modulation switch, if it has one.
struct KeyLamps {
    const Lamp* key;
    const Lamp* modulation;
};

// clang-format off
constexpr std::array<KeyLamps, 7> ButtonFrames{{
    {nullptr,    nullptr},   // off
    {&AmberLamp, nullptr},   // on or pressed
    {nullptr,    &BlueLamp},
    {&AmberLamp, &BlueLamp}, // selected, and modulated
    {&BlueLamp,  nullptr},   // in use, with the modulation switched off
    {&AmberLamp, nullptr},
    {&BlueLamp,  &BlueLamp}, // in use
}};
// clang-format on

// A translucent key with rounded edges and a gently domed top.
Vec3 ShadeKey(Point p, Rect face, const Lamp* lamp) {
    // Runs from -1 to 1 across the face in both directions, with 0 at the centre, whatever the
    // size of the key.
    const auto offCentre = [face](Point q) {
        return (q - face.getCentre()) / Point(face.getWidth() / 2, face.getHeight() / 2);
    };
    // The dome drops by 4% of the face's height towards the top and bottom edges: 1.2 for a face
    // 30 high.
    const auto height = [&](Point q) {
        return RoundedEdge(DistanceToBox(q, face, KeyCorner), 2.4f) -
               0.04f * face.getHeight() * juce::square(offCentre(q).y);
    };
    const Vec3 normal = NormalOf(height, p);
    // The tint goes from 1.17 of the base colour at the top edge to 0.83 at the bottom, since y
    // grows downwards.
    if (lamp == nullptr)
        return Shade({Linear(0x94989f) * (1 - 0.17f * offCentre(p).y), 0.42f, 0.19f}, normal);

    const Vec3 glow = Mix(lamp->core, lamp->body, Ramp(offCentre(p).getDistanceFromOrigin(), -0.2f, 1.15f));
    // The first term does not depend on the normal, so the key glows by itself; the second adds
    // the light that falls on its surface.
    return glow * 0.55f + Shade({glow * 0.42f, 0.25f, 0.2f}, normal);
}

// The key stands in a slot, and either lights the panel around it or throws a shadow on it.
Paint Surround(Point p, Rect face, const Lamp* lamp, float glow) {
    const float distance = DistanceToBox(p, face, KeyCorner);
    // Subtracting the offset from the point moves the box the other way, so the shadow falls along
    // ShadowOffset.
    const float shadow = 0.6f * Ramp(DistanceToBox(p - ShadowOffset * 2.5f, face, KeyCorner), 3.8f, -1.5f);
    // Within 1.4 of the face the dark slot replaces the softer shadow.
    const Paint below = Shadow(distance < 1.4f ? 0.9f : shadow);
    return lamp != nullptr ? Paint(lamp->spill, glow * Halo(distance, 6)).Over(below) : below;
}

// A lens, at a distance from its edge and with a normal. It is dark without a lamp.
Vec3 ShadeLens(float distance, float depth, Vec3 normal, const Lamp* lamp) {
    if (lamp == nullptr)
        return Shade({Linear(0x353941), 0.3f, 0.2f}, normal);
    return Mix(lamp->body, lamp->core, Ramp(distance, -0.3f * depth, -depth));
}

} // namespace

juce::Image RenderButton(const LayoutRecord& row, bool highlighted) {
    const Rect face = row.GetFace();
    const bool hasSwitch = row.picture == Picture::DestButton;
    // The switch ends one unit before the key begins. Points in that gap lie outside both parts,
    // so they go to Surround, which paints the slot there.
    const Rect switchFace = face.withWidth(SwitchWidth - 1);
    const Rect keyFace = face.withTrimmedLeft(hasSwitch ? SwitchWidth : 0);

    return Render(row.GetBounds(), ButtonFrames.size(), [&](Point p, int frame) {
        const bool isOnSwitch = hasSwitch && p.x < keyFace.getX();
        // Highlighting replaces the key's own lamp in every frame, even the unlit ones, but leaves
        // the modulation switch as it was.
        const Lamp* keyLamp = highlighted ? &WhiteLamp : ButtonFrames[frame].key;
        const Lamp* lamp = isOnSwitch ? ButtonFrames[frame].modulation : keyLamp;
        const Rect part = isOnSwitch ? switchFace : keyFace;
        if (DistanceToBox(p, part, KeyCorner) < 0)
            return Paint(ShadeKey(p, part, lamp));
        // The distance is taken from the whole face, so the shadow follows the key and its switch
        // as one body, while the glow takes the lamp of the side that the point is on.
        return Surround(p, face, lamp, highlighted ? 0.8f : 0.42f);
    });
}

juce::Image RenderItemSelector(const LayoutRecord& row, int items) {
    constexpr float LampRadius = 3.8f;
    const Rect face = row.GetFace();
    const float pitch = face.getHeight() / items;
    const Rect window = row.GetItemWindow();

    return Render(row.GetBounds(), items, [&](Point p, int frame) {
        const float toWindow = DistanceToBox(p, window, 4);
        // Outside the window there is nothing but a faint white edge, where a copy of the window
        // moved along ShadowOffset sticks out.
        if (toWindow > 0)
            return Paint(Linear(0xffffff), DistanceToBox(p - ShadowOffset * 1.5f, window, 4) < 0 ? 0.13f : 0);

        const auto rowOf = [&](int item) {
            return Rect(window.getX() + 2, face.getY() + item * pitch, window.getWidth() - 4, pitch);
        };
        const auto toLamp = [&](Point q, int item) {
            return q.getDistanceFrom({face.getX() + 7.5f, rowOf(item).getCentreY()}) - LampRadius;
        };
        // With four items in a face 80 high the pitch is 20, so a point 47 below its top belongs
        // to item 2. Clamping gives points beyond either end to the first or last item.
        const int item = std::clamp(static_cast<int>((p.y - face.getY()) / pitch), 0, items - 1);
        if (toLamp(p, item) < 0) {
            const Vec3 normal = NormalOf([&](Point q) { return RoundedEdge(toLamp(q, item), LampRadius); }, p);
            return Paint(ShadeLens(toLamp(p, item), LampRadius, normal, item == frame ? &AmberLamp : nullptr));
        }

        // The selected row is washed with light that weakens away from the lamps: 0.36 at x = 0,
        // and 0.16 at x = 100.
        const float wash = DistanceToBox(p, rowOf(frame), 2.5f) < 0 ? 0.36f - 0.002f * p.x : 0;
        const float shade = Ramp(DistanceToBox(p - ShadowOffset * 2, window, 4), -3, 1);
        const Paint glass(Linear(ItemGlassRgb) * (1 - 0.85f * shade));
        // Wash and halo both follow the frame's item, so the other lamps stay dark and cast no
        // light on the glass.
        return Paint(AmberLamp.spill, wash + 0.45f * Halo(toLamp(p, frame), 5)).Over(glass);
    });
}

juce::Image RenderLed(const LayoutRecord& row) {
    // The order is that of the frames, so the index of a level picks its lamp directly.
    const std::array<const Lamp*, 4> lamps{nullptr, &GreenLamp, &AmberLamp, &RedLamp};
    const Rect lens = row.GetFace().reduced(2.2f, 1.7f);
    const auto toLens = [lens](Point q) { return DistanceToBox(q, lens, 3); };

    return Render(row.GetBounds(), lamps.size(), [&](Point p, int frame) {
        const Lamp* lamp = lamps[frame];
        if (toLens(p) < 0)
            return Paint(
                ShadeLens(toLens(p), 3, NormalOf([&](Point q) { return RoundedEdge(toLens(q), 3); }, p), lamp));
        return lamp != nullptr ? Paint(lamp->spill, 0.9f * Halo(toLens(p), 3)) : Paint();
    });
}

} // namespace Quarnel::Art
