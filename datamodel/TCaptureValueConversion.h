#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Orvex::DataModel {

/// How a value wrapper publishes a property of type T as a float and writes a float back
/// into the setter's type Stored: bool as 0 or 1 (any non-zero, non-NaN float is true),
/// integers and enumerations truncated toward zero, double rounded to the nearest float.
template <class T>
struct TCaptureValueConversion
{
    static float ToFloat(T value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return value ? 1.0f : 0.0f;
        else if constexpr (std::is_enum_v<T>)
            return static_cast<float>(static_cast<uint32_t>(value));
        else
            return static_cast<float>(value);
    }

    template <class Stored>
    static Stored FromFloat(float value)
    {
        if constexpr (std::is_same_v<Stored, bool>)
            return !std::isnan(value) && value != 0.0f;
        else if constexpr (std::is_integral_v<Stored>)
            return TruncateToInteger<Stored>(value);
        else if constexpr (std::is_enum_v<Stored>)
            // A setter that takes the enumeration itself: the same truncation, into the
            // enumeration's own integer type.
            return static_cast<Stored>(TruncateToInteger<std::underlying_type_t<Stored>>(value));
        else
            return static_cast<Stored>(value);
    }

private:
    // NaN gives 0; values beyond the integer's range give its nearest limit.
    template <class Integer>
    static Integer TruncateToInteger(float value)
    {
        if (std::isnan(value))
            return 0;
        const double truncated = std::trunc(static_cast<double>(value));
        if (truncated <= static_cast<double>(std::numeric_limits<Integer>::min()))
            return std::numeric_limits<Integer>::min();
        if (truncated >= static_cast<double>(std::numeric_limits<Integer>::max()))
            return std::numeric_limits<Integer>::max();
        return static_cast<Integer>(truncated);
    }
};

} // namespace Orvex::DataModel
