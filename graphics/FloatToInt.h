#pragma once
// Floating-point values that come from outside (skins, fonts, files, the native state) turned
// into ints without undefined conversions.

#include "core/C2DRectangle.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace Orvex::Graphics {

/// v truncated toward zero, held at the nearest end of the int range; 0 for NaN.
inline int SaturatedTrunc(double v)
{
    if (v >= 2147483648.0)
        return 2147483647;
    if (v <= -2147483649.0)
        return -2147483647 - 1;
    if (v != v)
        return 0;
    return static_cast<int>(v);
}

/// A native box as a rectangle: x and y truncated, width and height as int(v + 0.5), each held
/// at the int range.
inline Core::C2DRectangle SaturatedBox(CGRect const& box)
{
    return Core::C2DRectangle(SaturatedTrunc(box.origin.x), SaturatedTrunc(box.origin.y),
                              SaturatedTrunc(box.size.width + 0.5f), SaturatedTrunc(box.size.height + 0.5f));
}

} // namespace Orvex::Graphics
