#pragma once

#include <cstdint>

namespace Orvex {
namespace Graphics {

/// An RGB colour: three bytes r, g and b, 0 to 255 each. A plain value.
class CColor
{
public:
    CColor(std::uint8_t r = 0, std::uint8_t g = 0, std::uint8_t b = 0) : r(r), g(g), b(b) {}

    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

} // namespace Graphics
} // namespace Orvex
