#pragma once
// Shared arithmetic of the plots: the rounding of a position to a pixel, the guard that keeps
// float-to-int conversions defined, the walk of grid lines and labels outward from a default
// position that starts at the first step inside the area, and the cap on sample counts.

#include <cmath>

#include "graphics/BitmapContextFunctions.h"

namespace Orvex::DataModel::GUIWidgets::Plot {

/// The most samples (points, cells, ticks) one plot computes per axis and frame; a larger
/// count written to a setting is kept there but drawn with this many.
constexpr int kMaxSamples = 65536;

/// The most cells a colour map computes along one axis per frame (its cell bitmap stays
/// within this many cells, or the area, per side).
constexpr int kMaxMapCells = 2048;

/// The longest side of a bitmap the draw surfaces take: a colour scale has at most this many
/// cells.
constexpr int kMaxBitmapSide = Graphics::kMaxBitmapSide;

/// Coordinates beyond this many pixels from the origin are drawn at this distance (the
/// surface clips them either way); keeps every float-to-int conversion defined.
constexpr float kPixelLimit = 1.0e6f;

/// v + 0.5 in single precision, truncated toward zero.
inline int Round(float v) { return static_cast<int>(v + 0.5f); }

/// Round of a coordinate that may be huge or infinite: clamped to +-kPixelLimit first. NaN
/// gives false (the caller leaves the sample out).
inline bool ToPixel(float v, int& pixel)
{
    if (std::isnan(v))
        return false;
    if (v > kPixelLimit)
        v = kPixelLimit;
    else if (v < -kPixelLimit)
        v = -kPixelLimit;
    pixel = Round(v);
    return true;
}

/// A sample count cut to 0..kMaxSamples, NaN as 0.
inline int CapCount(float count)
{
    if (!(count > 0.0f))
        return 0;
    return count >= float(kMaxSamples) ? kMaxSamples : static_cast<int>(count);
}

/// The positions origin + k x step (k = 1, 2, ...) walked away from the origin, in double so
/// that the walk always moves. The caller gives a test "still before the area" and a test
/// "still inside"; the walk starts at the first k that is no longer before the area (found by
/// arithmetic, not by stepping) and visits every k while inside, each at most once, at most
/// limit of them. Returns the first position past the area (NaN when nothing was walked).
template <class TBefore, class TInside, class TVisit>
double WalkSteps(double origin, double step, TBefore before, TInside inside, TVisit visit, int limit = kMaxSamples)
{
    if (!std::isfinite(origin) || !std::isfinite(step) || step == 0.0)
        return NAN;
    double k = 1.0;
    if (before(origin + step))
    {
        // Jump near the area, then step the last few positions exactly.
        double lo = 1.0, hi = 2.0;
        while (before(origin + hi * step))
        {
            lo = hi;
            hi *= 2.0;
            if (hi > 1.0e18)
                return NAN;
        }
        while (hi - lo > 1.0)
        {
            double mid = std::floor((lo + hi) / 2.0);
            if (before(origin + mid * step))
                lo = mid;
            else
                hi = mid;
        }
        k = hi;
    }
    for (int visited = 0; inside(origin + k * step) && visited < limit; ++visited, k += 1.0)
        visit(origin + k * step);
    return origin + k * step;
}

} // namespace Orvex::DataModel::GUIWidgets::Plot
