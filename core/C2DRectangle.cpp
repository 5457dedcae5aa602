#include "core/C2DRectangle.h"

#include <algorithm>

namespace Orvex {
namespace Core {

bool C2DPoint::IsInside(const C2DRectangle& r) const
{
    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

C2DRectangle& C2DRectangle::Normalize()
{
    if (width < 0)
    {
        x += width;
        width = -width;
    }
    if (height < 0)
    {
        y += height;
        height = -height;
    }
    return *this;
}

C2DRectangle& C2DRectangle::operator+=(const C2DPoint& offset)
{
    x += offset.x;
    y += offset.y;
    return *this;
}

C2DRectangle C2DRectangle::Intersection(const C2DRectangle& other) const
{
    C2DRectangle result;
    result.x = std::max(x, other.x);
    result.y = std::max(y, other.y);
    result.width = std::max(0, std::min(x + width, other.x + other.width) - result.x);
    result.height = std::max(0, std::min(y + height, other.y + other.height) - result.y);
    return result;
}

void C2DRectangle::Subtract(const C2DRectangle& other)
{
    const int right = x + width;
    const int bottom = y + height;
    const int otherRight = other.x + other.width;
    const int otherBottom = other.y + other.height;

    const bool spansHorizontally = other.x <= x && otherRight >= right;
    const bool spansVertically = other.y <= y && otherBottom >= bottom;

    if (!spansHorizontally)
    {
        if (!spansVertically)
            return;
        if (x < other.x)
        {
            if (otherRight >= right && right - other.x > 0)
                width = other.x - x;
        }
        else
        {
            const int d = otherRight - x;
            if (d > 0)
            {
                x = otherRight;
                width -= d;
            }
        }
        return;
    }

    if (y < other.y)
    {
        if (otherBottom >= bottom && bottom - other.y > 0)
            height = other.y - y;
    }
    else
    {
        const int d = otherBottom - y;
        if (d > 0)
        {
            y = otherBottom;
            height -= d;
        }
    }
}

} // namespace Core
} // namespace Orvex
