#pragma once
// Floating-point values that come from outside (skins, fonts, files) turned into ints without
// undefined conversions.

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

} // namespace Orvex::Graphics
