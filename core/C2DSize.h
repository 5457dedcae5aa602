#pragma once

namespace Orvex {
namespace Core {

/// An integer width and height.
class C2DSize
{
public:
    C2DSize(int width = 0, int height = 0) : width(width), height(height) {}

    bool operator!=(const C2DSize& other) const { return width != other.width || height != other.height; }

    int width;
    int height;
};

} // namespace Core
} // namespace Orvex
