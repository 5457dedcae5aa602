#pragma once

#include <cstdint>

namespace Orvex::Layout {

/// How a group arranges its children. Other values are kept as given; such a group is as
/// large as its margins and places none of its children.
enum ELayoutType : int32_t
{
    eLayoutTypeHorizontal = 0,
    eLayoutTypeVertical = 1,
    eLayoutTypeStack = 2,
};

/// The names skins use, in value order.
constexpr const char* kLayoutTypeNames = "horizontal;vertical;stack";

} // namespace Orvex::Layout
