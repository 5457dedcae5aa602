#pragma once

namespace Orvex {
namespace Core {

class C2DRectangle;

/// An integer point: a mouse or widget position, or an offset.
class C2DPoint
{
public:
    C2DPoint(int x = 0, int y = 0) : x(x), y(y) {}
    C2DPoint(const C2DPoint& other) = default;
    C2DPoint& operator=(const C2DPoint& other) = default;

    void Set(int newX, int newY)
    {
        x = newX;
        y = newY;
    }

    bool operator==(const C2DPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const C2DPoint& other) const { return x != other.x || y != other.y; }

    /// Moves the point by the other's coordinates.
    C2DPoint& operator+=(const C2DPoint& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }

    C2DPoint& Negate()
    {
        x = -x;
        y = -y;
        return *this;
    }

    /// True when the point lies in the rectangle; its far sides are outside.
    bool IsInside(const C2DRectangle& r) const;

    int x;
    int y;
};

} // namespace Core
} // namespace Orvex
