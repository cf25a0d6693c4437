#pragma once

// The pieces that every reference circuit shares. The reference is one channel in plain double arithmetic, written from
// the circuits' equations; it rounds to single precision only where the circuits do so by design: the tanh rational and
// the curve lookups. It is slow and has to stay obvious.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace Reference {

// An odd function f(z) as z times a ratio of polynomials in z^2, in single precision: f(z)/z and f(z), for z clamped.
struct Odd {
    double ratio, value;
};

inline Odd OddRational(double x, float clamp, const float (&numerator)[3], const float (&denominator)[3]) {
    const float z = std::clamp(static_cast<float>(x), -clamp, clamp);
    const float u = z * z, uu = u * u, uuu = uu * u;
    const float n = (numerator[1] * uu + numerator[2] * uuu) + (numerator[0] * u + 1.0f);
    const float d = (denominator[1] * uu + denominator[2] * uuu) + (denominator[0] * u + 1.0f);
    const float ratio = n / d;
    return {ratio, z * ratio};
}

inline Odd TanhOf(double x) {
    return OddRational(x, 8, {0.122121f, 0.00220932f, 3.68536e-6f}, {0.455392f, 0.0207232f, 0.00013586f});
}

inline Odd SinhOf(double x) {
    return OddRational(x, 50, {0.146061f, 0.00505892f, 5.3351e-05f}, {-0.0206061f, 0.000159933f, 0.0f});
}

// Close to tan(theta) up to the cap of 1.54.
inline double TanPrewarp(double theta) {
    const double square = theta * theta;
    return ((-0.075021 * square + 1.00111) * theta) / (-0.405097 * square + 1);
}

// The Pade forms of sin(phi) and cos(phi) that the explicit circuits tune with.
inline double SinApprox(double phi) {
    const double square = phi * phi;
    return ((0.003312890812890813 * square - 0.13383838383838384) * square + 1) * phi /
           ((0.00045093795093795094 * square + 0.03282828282828283) * square + 1);
}

inline double CosApprox(double phi) {
    const double square = phi * phi;
    return ((0.020701058201058203 * square - 0.45634920634920634) * square + 1) /
           ((0.0008597883597883598 * square + 0.04365079365079365) * square + 1);
}

// Close to 1/sqrt(1 + q) on [0, 1]; the explicit circuits' correction of their integrator gain.
inline double Correction(double q) {
    return ((-0.08373159915208817 * q + 0.27518799901008606) * (q * q) - 0.4843499958515167 * q) + 1;
}

// Whether a node has come to rest from one pass to the next. A NaN never has.
inline bool AtRest(double before, double after, double relative = 1e-3, double absolute = 1e-6) {
    return std::abs(before - after) < relative * std::abs(after) + absolute;
}

// A trapezoidal capacitor: the current into it is conductance * v + history, and the history follows each sample.
struct Capacitor {
    double conductance = 0, history = 0;

    double Current(double v) const { return conductance * v + history; }
    void Advance(double v) { history = -history - 2 * conductance * v; }
    void HoldAt(double v) { history = -conductance * v; } // no current flows at v
};

// The conductance that stands for an open capacitor when a circuit is solved at DC.
constexpr double Open = 1e-12;

// A table of cubic segments in single precision, c0 + c1 t + c2 t^2 + c3 t^3 for t from 0 to 1 between two nodes.
struct Curve {
    std::vector<std::array<float, 4>> segments;
    double from = 0; // the argument at node 0
    double scale;    // segments per unit of the argument, as single precision widened
    bool odd = false;

    // Takes the value cubics of a table of the plug-in's, which are plain constant data fitted at compile time.
    template <class Table>
    static Curve Of(const Table& table, double from, float range, bool odd) {
        Curve curve;
        for (const auto& segment : table.segments)
            curve.segments.push_back({segment.c[0].value, segment.c[1].value, segment.c[2].value, segment.c[3].value});
        curve.from = from;
        curve.scale = static_cast<float>(static_cast<float>(curve.segments.size()) / range);
        curve.odd = odd;
        return curve;
    }
};

enum class Ends { Extending, Holding };

struct CurvePoint {
    double value, slope, dampedSlope;
};

inline CurvePoint Look(const Curve& curve, double x, Ends ends) {
    const double last = static_cast<double>(curve.segments.size() - 1);
    const double position = curve.odd ? std::abs(x) * curve.scale : (x - curve.from) * curve.scale;
    double capped = std::isnan(position) ? last : std::min(position, last);
    if (!curve.odd)
        capped = std::max(capped, 0.0);
    const int index = static_cast<int>(capped);
    const float t = static_cast<float>((ends == Ends::Extending ? position : capped) - index);
    const auto& c = curve.segments[index];
    const float value = (c[0] + c[2] * (t * t)) + (c[1] * t + (c[3] * t) * (t * t));
    const float slope = (2 * t * c[2]) + (c[1] + 3 * t * c[3] * t);
    const double sign = curve.odd && std::signbit(x) ? -1 : 1;
    const double perUnit = static_cast<double>(slope) * curve.scale;
    return {sign * value, perUnit, perUnit * 0.9 + 0.1};
}

inline double Value(const Curve& curve, double x, Ends ends = Ends::Extending) {
    return Look(curve, x, ends).value;
}

// How many passes a solved circuit makes for one sample. On its own it stops when its nodes come to rest or at its
// limit. The plug-in solves both channels together and stops only when both are at rest, so a channel of a stereo
// rendering first records where it would rest, and then makes the number of passes that the two agree on.
struct Passes {
    enum Rule { UntilAtRest, Recording, Fixed } rule = UntilAtRest;
    std::vector<bool> rests; // Recording: whether each pass came to rest
    int count = 0;           // Fixed: the number to make

    // After the pass-th pass (from 1), of at most limit.
    bool Stop(int pass, int limit, bool rest) {
        if (rule == Recording)
            rests.push_back(rest);
        return pass >= limit || (rule == Fixed ? pass >= count : rule == UntilAtRest && rest);
    }
};

// One instance of a circuit, one channel, as its handler drives it.
class Circuit {
public:
    virtual ~Circuit() = default;
    virtual std::unique_ptr<Circuit> Clone() const = 0;

    virtual void SetSampleRate(double rate) = 0;
    // Puts the circuit at its operating point for the input, and returns the output there.
    virtual double Settle(double in, double cutoff, double resonance) = 0;
    virtual double Process(double in, double cutoff, double resonance) = 0;

    double TakeLevel() { return std::exchange(level, 0); }

    double resonanceScale = 1;              // the two-pole circuits: lower in the second of two in series
    double twoPoleMix = 1, fourPoleMix = 1; // the cascades: the weights of their taps
    Passes passes;

protected:
    void NoteLevel(double drive) { level = std::max(level, drive); }
    void ClearLevel() { level = 0; }

private:
    double level = 0;
};

template <class Self>
struct CircuitOf : Circuit {
    std::unique_ptr<Circuit> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
};

} // namespace Reference
