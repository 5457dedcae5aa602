#pragma once

#include <cstdint>

namespace Orvex::Core::Align {

/// Where something sits vertically. Other values are kept as given; a group then puts the
/// coordinate at 0.
enum EVAlign : int32_t
{
    eVAlignTop = 0,
    eVAlignCenter = 1,
    eVAlignBottom = 2,
};

/// The names skins use, in value order.
constexpr const char* kVAlignNames = "top;center;bottom";

} // namespace Orvex::Core::Align
