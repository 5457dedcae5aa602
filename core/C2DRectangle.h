#pragma once

#include "core/C2DPoint.h"
#include "core/C2DSize.h"

namespace Orvex {
namespace Core {

/// An integer rectangle: origin (top-left) and size. It covers the columns x to x + width - 1
/// and the rows y to y + height - 1; a width or height of 0 or less covers nothing.
class C2DRectangle
{
public:
    C2DRectangle(int x = 0, int y = 0, int width = 0, int height = 0) : x(x), y(y), width(width), height(height) {}
    C2DRectangle(const C2DPoint& origin, const C2DSize& size)
        : x(origin.x), y(origin.y), width(size.width), height(size.height)
    {
    }
    /// From two corners, both included: a single point gives a 1 by 1 rectangle.
    C2DRectangle(const C2DPoint& first, const C2DPoint& last)
        : x(first.x), y(first.y), width(last.x - first.x + 1), height(last.y - first.y + 1)
    {
    }

    /// Turns a negative width or height into a positive one over the same span.
    C2DRectangle& Normalize();

    /// Moves the origin by the point.
    C2DRectangle& operator+=(const C2DPoint& offset);

    /// The overlap of both rectangles; sizes are 0 when they do not overlap.
    C2DRectangle Intersection(const C2DRectangle& other) const;

    /// Cuts off the band that other covers when what is left is still one rectangle
    /// (other spans this one along one axis and covers one of its ends along the other);
    /// otherwise leaves this rectangle unchanged. A full cover leaves a height of 0 or less.
    void Subtract(const C2DRectangle& other);

    int x;
    int y;
    int width;
    int height;
};

} // namespace Core
} // namespace Orvex
