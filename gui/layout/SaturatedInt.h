#pragma once

#include <climits>
#include <cstdint>

namespace Orvex::Layout {

/// A length or position worked out in 64 bits, held at the nearest end of the int range: sizes,
/// margins and spacings come from skins, so their sums must saturate rather than overflow.
inline int SaturatedInt(std::int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

/// The same for a length worked out in floating point, truncated toward zero; 0 for NaN.
inline int SaturatedInt(double value)
{
    if (value >= 2147483648.0)
        return INT_MAX;
    if (value < -2147483648.0)
        return INT_MIN;
    if (value != value)
        return 0;
    return static_cast<int>(value);
}

} // namespace Orvex::Layout
