#pragma once

namespace Quarnel {

// Both functions give the bend k of the curve y = (e^(k x) - 1) / (e^k - 1) for a shape from 0 to 1. A shape below 0.5
// rises early (k down to -256) and one above it late (k up to 256).

// Steps around the middle, where the curve would be 0 / 0.
double CurveFromShape(double shape);

// Bends no further than suits a curve that is crossed in steps of `limit` (0 for no bound), so that its steep end
// still takes a few samples.
double CurveFromShapeClamped(double shape, double limit);

} // namespace Quarnel
