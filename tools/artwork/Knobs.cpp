/*
 * Renders knobs and the lamp rings around them, with one frame for each position of the pointer. A
 * knob's surface is described by Height, and the shading takes its normals from that, so changing
 * the profile changes the light on it as well. At lays the pointer over the shaded body. Points
 * are measured from the knob's centre, with y growing downwards, and most widths inside the body
 * are fractions of the radius.
 */
#include "tools/artwork/Knobs.h"

#include "tools/artwork/Palette.h"

namespace Quarnel::Art {
namespace {

// From the centre outwards a knob is a spun metal cap, its polished chamfer, a fluted grip and a skirt. The radii are
// fractions of the knob's.
struct KnobStyle {
    // These must increase in this order, and grip less fluteDepth must stay above chamfer, because
    // Height divides by the width between those two.
    float cap, chamfer, grip;
    int flutes;
    float fluteDepth;
    juce::uint32 capColour, chamferColour, pointerColour, tipColour;
    float pointerWidth;
};

KnobStyle StyleOf(Picture picture) {
    // clang-format off
    switch (picture) {
        case Picture::CutoffKnob: return {0.66f, 0.715f, 0.89f, 24, 0.045f, 0xc3c7ca, 0xe0e3e8, 0x08090a, 0xffcf1a, 5};
        case Picture::FilterKnob: return {0.63f, 0.695f, 0.89f, 18, 0.055f, 0xc3c7ca, 0xe0e3e8, 0x08090a, 0xffcf1a, 4.4f};
        case Picture::LevelKnob:  return {0.64f, 0.695f, 0.89f, 18, 0.055f, 0x4c4f55, 0xb4b8bf, 0xffffff, 0xffffff, 4.2f};
        default:                  return {0.66f, 0.725f, 0.97f, 14, 0.075f, 0x484b51, 0xa0a4ab, 0xffffff, 0xffffff, 3.8f};
    }
    // clang-format on
}

const Material Bakelite{Linear(0x1c1d20), 0.17f, 0.19f};

struct Knob {
    // The flutes are scooped out of the grip, deepest at its foot. The pointer lies on a ridge between two of them.
    float Height(Point p) const {
        const float r = p.getDistanceFromOrigin() / radius;
        // The absolute sine is zero once per flute, so 18 flutes give 18 ridges in a turn.
        // Subtracting the angle puts one of them under the pointer, and the flutes turn with it.
        const float scoop = std::abs(std::sin((std::atan2(-p.y, p.x) - angle) * style.flutes / 2));
        const float foot = style.grip - style.fluteDepth * scoop;
        // Goes from 0 at the chamfer's edge to 1 at the foot of the grip, which lies further in
        // where a flute is deep.
        const float down = std::clamp((r - style.chamfer) / (foot - style.chamfer), 0.0f, 1.0f);

        const float chamfer = 0.7f * std::clamp(style.chamfer - r, 0.0f, style.chamfer - style.cap);
        // The side starts shallow and steepens: halfway down it has lost about a third of its
        // height, from 0.2 to 0.135.
        const float grip = 0.2f * (1 - down * (0.3f + 0.7f * down));
        const float skirt = 0.3f * (1 - std::max(r, style.grip - style.fluteDepth)) + RoundedEdge(r - 1, 0.035f);
        // The profile is in fractions of the radius. Scaling it to the units of the point keeps
        // the slopes the same for knobs of different sizes.
        return radius * (chamfer + grip + skirt);
    }

    Vec3 ShadeBody(Point p, float r) const {
        if (r < style.cap)
            return ShadeSpun(Linear(style.capColour), p);
        const Vec3 normal = NormalOf([this](Point q) { return Height(q); }, p);
        if (r < style.chamfer)
            return ShadePolished(Linear(style.chamferColour), normal);

        // Darkens a narrow seam where the grip meets the chamfer. Its width is in pixels, not in
        // fractions, so it stays visible on small knobs.
        const float seam = Ramp((r - style.chamfer) * radius, 0.3f, 1.5f);
        // The shadow of the grip is a disc moved along ShadowOffset. Multiplying by onSkirt, which
        // depends on the height, confines it to the low skirt.
        const float inShadow = Ramp((p / radius - ShadowOffset * 0.16f).getDistanceFromOrigin(), 0.95f, 0.7f);
        const float onSkirt = Ramp(Height(p) / radius, 0.16f, 0.07f);
        return Shade(Bakelite, normal) * (seam * (1 - 0.75f * inShadow * onSkirt));
    }

    Paint At(Point p) const {
        const float r = p.getDistanceFromOrigin() / radius;
        if (r > 1)
            return {};
        const auto pointerDistance = [this](Point q) {
            return DistanceToStroke(q, Polar(angle, 0.24f * radius), Polar(angle, radius - 3), style.pointerWidth);
        };
        // The pointer changes colour just past the chamfer, so its part on the grip and skirt can
        // stand out from the part on the cap.
        if (pointerDistance(p) < 0)
            return Linear(r < style.chamfer + 0.02f ? style.pointerColour : style.tipColour);

        // The pointer is paint in a groove, whose far lip catches the light.
        const bool isOnLip = pointerDistance(p - ShadowOffset) < 0;
        // The lip is tested first, so it wins where it overlaps the dark rim of the groove, which
        // is 0.7 wide.
        return ShadeBody(p, r) * (isOnLip ? 1.6f : pointerDistance(p) < 0.7f ? 0.45f : 1);
    }

    KnobStyle style;
    float radius, angle;
};

Point CentreOf(const LayoutRecord& row) {
    // Relative to the image's corner, not the panel's, as are the points that Render passes on.
    return row.bounds.withZeroOrigin().getCentre();
}

} // namespace

float DrawnRadius(const LayoutRecord& row) {
    // These knobs are drawn smaller to leave more room around them. Marks and numerals are placed
    // from this radius too, so they move along with it.
    const bool isCrowded = row.secondPicture == Picture::MacroKnob || row.picture == Picture::LevelKnob;
    return row.knobRadius - (isCrowded ? 4 : 2.5f);
}

juce::Image RenderKnob(const LayoutRecord& row, Picture picture, int frames) {
    return Render(row.GetBounds(), frames, [&](Point p, int frame) {
        // The first frame gives 0 and the last gives 1, the two ends of the travel. This needs at
        // least two frames.
        const Knob knob{StyleOf(picture), DrawnRadius(row), PointerAngle(static_cast<float>(frame) / (frames - 1))};
        return knob.At(p - CentreOf(row));
    });
}

juce::Image RenderRing(const LayoutRecord& row, int frames, bool fromCentre) {
    const Lamp& lamp = fromCentre ? BlueLamp : AmberLamp;
    const int origin = fromCentre ? frames / 2 : 0;
    const float inner = row.knobRadius + 2.5f, outer = row.knobRadius + 7.5f;

    return Render(row.GetBounds(), frames, [&](Point p, int frame) {
        float toLit = outer, toAny = outer;
        for (int i = 0; i < frames; ++i) {
            // Each lamp sits in the middle of its share of the travel, so the first and last stay
            // half a share inside the ends.
            const float angle = PointerAngle((i + 0.5f) / frames);
            const float distance = DistanceToStroke(p - CentreOf(row), Polar(angle, inner), Polar(angle, outer), 3.4f);
            toAny = std::min(toAny, distance);
            // The product is zero or negative exactly for lamps from the origin to the frame, both
            // included. With 31 frames from the centre the origin is 15: frame 18 lights 15 to 18,
            // and frame 12 lights 12 to 15.
            if ((i - origin) * (i - frame) <= 0)
                toLit = std::min(toLit, distance);
        }
        if (toLit < 0)
            return Paint(Mix(lamp.body, lamp.core, Ramp(toLit, -0.4f, -1.9f)));
        // An unlit lamp is plain grey with a dark rim 0.9 wide, and the glow of the lit ones is
        // laid over it.
        const Paint unlit = toAny < 0 ? Paint(Linear(0x484d55)) : Shadow(toAny < 0.9f ? 0.55f : 0);
        return Paint(lamp.spill, 0.6f * Halo(toLit, 3.5f)).Over(unlit);
    });
}

} // namespace Quarnel::Art
