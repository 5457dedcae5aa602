#pragma once

#include <cstdint>

namespace Orvex::Core::Align {

/// Where something sits horizontally. Other values are kept as given; a group then puts the
/// coordinate at 0.
enum EHAlign : int32_t
{
    eHAlignLeft = 0,
    eHAlignCenter = 1,
    eHAlignRight = 2,
};

/// The names skins use, in value order.
constexpr const char* kHAlignNames = "left;center;right";

} // namespace Orvex::Core::Align
