#pragma once

// A warp bends plain values onto a scale along which a knob moves evenly; Unwarp is its inverse.

namespace Quarnel {

// w = log2(offset + x): even in ratios at the top, and still able to reach zero.
struct WarpExp {
    float offset = 0;

    // Chooses the offset that puts the middle value halfway between the ends.
    void SetMiddle(float low, float middle, float high);

    float Warp(float x) const;
    float Unwarp(float w) const;
};

// WarpExp for rates that snap to note values.
struct WarpBpm : WarpExp {
    // The base-2 logarithm of the straight (2^k), dotted (2^k * 4/3) or triplet (2^k * 3/2) rate that a rate snaps to.
    static double SnapOctaves(double rate);
};

// w = (ln x)^(1/p), for multipliers from 1 up: the higher p, the more of the travel goes to those near 1.
struct WarpExpPwr {
    float power = 2, invPower = 0.5f;

    float Warp(float x) const;
    float Unwarp(float w) const;
};

// For a mix from 0 to 1: logarithmic from both ends, so that the first trace of wet is as easy to set as that of dry.
struct WarpMixEqualGain {
    static float Warp(float x);
    static float Unwarp(float w);
};

} // namespace Quarnel
