#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// A small per-pixel renderer. The panel is seen from straight ahead: x runs right, y down and z towards the viewer, all
// in content units.
namespace Quarnel::Art {

using Point = juce::Point<float>;
using Rect = juce::Rectangle<float>;

// A direction, or an amount of red, green and blue in linear light.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
};

Vec3 Linear(juce::uint32 rgb);
Vec3 Mix(Vec3 a, Vec3 b, float amount);

// A colour as a picture holds it: gamma-encoded and multiplied by its opacity.
struct Paint {
    Paint() = default;
    Paint(Vec3 linear, float opacity = 1);

    Paint Over(Paint below) const;

    Vec3 colour;
    float alpha = 0;
};

inline Paint Shadow(float opacity) {
    return {Vec3{}, opacity};
}

// The one light stands above the panel and a little to the left. Shadows fall this far for each unit of height.
inline constexpr Point ShadowOffset{0.38f, 0.82f};

struct Material {
    Vec3 colour;
    float gloss;     // the strength of the highlight
    float roughness; // its width
};

Vec3 Shade(const Material& material, Vec3 normal);
// Metal, polished or with circular grooves around the origin, which stretch the highlight into a bow tie.
Vec3 ShadePolished(Vec3 colour, Vec3 normal);
Vec3 ShadeSpun(Vec3 colour, Point p);

Vec3 NormalOf(const auto& heightAt, Point p) {
    constexpr float Step = 0.2f;
    const float dx = heightAt(p.translated(-Step, 0)) - heightAt(p.translated(Step, 0));
    const float dy = heightAt(p.translated(0, -Step)) - heightAt(p.translated(0, Step));
    return Vec3{dx, dy, 2 * Step} * (1 / std::hypot(dx, dy, 2 * Step));
}

// Distances from the edge of a shape, negative inside it.
float DistanceToBox(Point p, Rect box, float cornerRadius);
float DistanceToStroke(Point p, Point from, Point to, float width);

// Goes smoothly from 0 to 1 as x goes from `from` to `to`, in either direction.
float Ramp(float x, float from, float to);
// The height of an edge rounded to a quarter circle, at a distance from it as above.
float RoundedEdge(float distance, float radius);
// Light that spills from a lamp, 1 at its edge.
float Halo(float distance, float reach);
// Smooth noise from -1 to 1, with one value for each unit square.
float Noise(float x, float y);

// The point at an angle (anticlockwise from the right) and a distance from the origin.
Point Polar(float angle, float distance);

// Stacks the frames from top to bottom, and averages a square of samples for each pixel.
using Shader = std::function<Paint(Point p, int frame)>;
juce::Image Render(juce::Rectangle<int> frameSize, int frames, const Shader& shader);

} // namespace Quarnel::Art
