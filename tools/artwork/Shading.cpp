/*
 * Turns shader functions into pictures by sampling them, and supplies the distances, noise and
 * lighting from which such shaders are built. Light is reckoned in linear values as Vec3. Making a
 * Paint encodes and premultiplies it, and from there on layers and samples are combined in encoded
 * form. Shade and ShadePolished weigh a surface normal against one fixed light. No function here
 * keeps state between calls, so several threads can render at once as long as their shaders allow
 * it.
 */
#include "tools/artwork/Shading.h"

namespace Quarnel::Art {
namespace {

constexpr float Gamma = 2.2f;

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Unit(Vec3 v) {
    return v * (1 / std::sqrt(Dot(v, v)));
}

const Vec3 ToLight = Unit({-ShadowOffset.x, -ShadowOffset.y, 0.8f});
// Has to follow ToLight, since constants of one file are initialised in the order in which they
// stand.
const Vec3 Halfway = Unit(ToLight + Vec3{0, 0, 1});

float Highlight(Vec3 normal, float roughness) {
    return std::exp((Dot(normal, Halfway) - 1) / (roughness * roughness));
}

float Hash(int x, int y) {
    juce::uint32 h = static_cast<juce::uint32>(x) * 0x9e3779b1u ^ static_cast<juce::uint32>(y) * 0x85ebca77u;
    h = (h ^ h >> 15) * 0x2c1b3c6du;
    h = (h ^ h >> 12) * 0x297a2d39u;
    // The top 24 bits divided by 2^23 run from 0 to just under 2, so the result runs from -1 to
    // just under 1.
    return static_cast<float>(h >> 8) / (1 << 23) - 1;
}

juce::Colour RenderPixel(int x, int y, int frame, const Shader& shader) {
    constexpr int Side = 4;
    Paint sum;
    for (int i = 0; i < Side * Side; ++i) {
        const Paint sample = shader({x + (i % Side + 0.5f) / Side, y + (i / Side + 0.5f) / Side}, frame);
        sum.colour = sum.colour + sample.colour;
        sum.alpha += sample.alpha;
    }
    // Paint is premultiplied, but the colour handed to JUCE must not be. With 4 white samples and
    // 12 clear ones, colour 4 over alpha 4 stays white, at opacity 0.25. The lower limit keeps a
    // clear pixel from dividing by zero.
    const Vec3 colour = sum.colour * (1 / std::max(sum.alpha, 1e-6f));
    return juce::Colour::fromFloatRGBA(colour.x, colour.y, colour.z, sum.alpha / (Side * Side));
}

} // namespace

Vec3 Linear(juce::uint32 rgb) {
    const auto decode = [rgb](int shift) { return std::pow(static_cast<float>(rgb >> shift & 255) / 255, Gamma); };
    return {decode(16), decode(8), decode(0)};
}

Vec3 Mix(Vec3 a, Vec3 b, float amount) {
    return a * (1 - amount) + b * amount;
}

Paint::Paint(Vec3 linear, float opacity) : alpha(opacity) {
    const auto encode = [](float light) { return std::pow(std::clamp(light, 0.0f, 1.0f), 1 / Gamma); };
    colour = Vec3{encode(linear.x), encode(linear.y), encode(linear.z)} * opacity;
}

Paint Paint::Over(Paint below) const {
    below.colour = colour + below.colour * (1 - alpha);
    below.alpha = alpha + below.alpha * (1 - alpha);
    return below;
}

// A surface that faces the viewer shows its own colour.
Vec3 Shade(const Material& material, Vec3 normal) {
    // For a normal straight at the viewer the quotient is 1 and the sum 0.22 + 0.78, hence the
    // plain colour. Turned away from the light, only the first term is left.
    const float diffuse = 0.22f * normal.z + 0.78f * std::max(0.0f, Dot(normal, ToLight)) / ToLight.z;
    return material.colour * diffuse + Vec3{1, 1, 1} * (material.gloss * Highlight(normal, material.roughness));
}

// Besides the light, polished metal mirrors a room that is brighter above, and the desk below.
Vec3 ShadePolished(Vec3 colour, Vec3 normal) {
    const float room = 0.06f + 0.55f * Ramp(normal.y, 0.35f, -0.6f);
    const float desk = 0.3f * Ramp(-Dot(normal, {ToLight.x, ToLight.y, 0}), 0.3f, 0.55f);
    return colour * (room + desk + 2.2f * Highlight(normal, 0.24f));
}

Vec3 ShadeSpun(Vec3 colour, Point p) {
    const float radius = p.getDistanceFromOrigin();
    const float towardsLight = -p.getDotProduct(ShadowOffset) / (radius * ShadowOffset.getDistanceFromOrigin());
    const float across = 1 - towardsLight * towardsLight;
    const float bowTie = (0.75f * std::exp(-across / 0.07f) + 0.6f * std::exp(-across / 0.5f));
    const float crossTie = 0.16f * std::exp((across - 1) / 0.1f);
    const float sheen = bowTie * (1 + 0.2f * towardsLight) + crossTie;
    // Towards the centre the sheen gives way to a flat 0.45 within 2.5 units, where its directions
    // crowd together. The noise depends on the radius alone and so draws rings.
    return colour * (0.3f + std::lerp(0.45f, sheen, Ramp(radius, 0, 2.5f))) * (1 + 0.07f * Noise(1.1f * radius, 0));
}

float DistanceToBox(Point p, Rect box, float cornerRadius) {
    const float x = std::abs(p.x - box.getCentreX()) - box.getWidth() / 2 + cornerRadius;
    const float y = std::abs(p.y - box.getCentreY()) - box.getHeight() / 2 + cornerRadius;
    // The rounding counts only where the point lies beyond the inner box, shrunk by the corner
    // radius, in both x and y.
    return (x > 0 && y > 0 ? std::hypot(x, y) : std::max(x, y)) - cornerRadius;
}

float DistanceToStroke(Point p, Point from, Point to, float width) {
    return p.getDistanceFrom(juce::Line(from, to).findNearestPointTo(p)) - width / 2;
}

float Ramp(float x, float from, float to) {
    // The two ends must differ. A falling ramp divides two negative numbers: from 3 to -9, x = -3
    // gives -6 / -12 = 0.5.
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float RoundedEdge(float distance, float radius) {
    // With a radius of 3 the height is 0 from the edge outwards, about 2.6 at 1.5 inside, and 3
    // from 3 units inwards.
    const float outwards = std::clamp(radius + distance, 0.0f, radius);
    return std::sqrt(radius * radius - outwards * outwards);
}

float Halo(float distance, float reach) {
    return juce::square(1 - std::clamp(distance / reach, 0.0f, 1.0f));
}

float Noise(float x, float y) {
    const float left = std::floor(x), top = std::floor(y);
    const auto alongRow = [&](int row) {
        return std::lerp(Hash(static_cast<int>(left), row), Hash(static_cast<int>(left) + 1, row),
                         Ramp(x - left, 0, 1));
    };
    return std::lerp(alongRow(static_cast<int>(top)), alongRow(static_cast<int>(top) + 1), Ramp(y - top, 0, 1));
}

Point Polar(float angle, float distance) {
    return Point(std::cos(angle), -std::sin(angle)) * distance;
}

juce::Image Render(juce::Rectangle<int> frameSize, int frames, const Shader& shader) {
    const int height = frameSize.getHeight();
    juce::Image image(juce::Image::ARGB, frameSize.getWidth(), height * frames, true, juce::SoftwareImageType());
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    // With frames 40 high, row 85 of the image is row 5 of frame 2.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.setPixelColour(x, y, RenderPixel(x, y % height, y / height, shader));
    return image;
}

} // namespace Quarnel::Art
