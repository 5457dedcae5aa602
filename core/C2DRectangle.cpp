/*
 * Does integer rectangle arithmetic in which the right and bottom edges are exclusive, so
 * neighbouring rectangles share no point. Subtract picks the axis to shorten and leaves the
 * one-dimensional cut to CutBand.
 */
#include "core/C2DRectangle.h"

#include <algorithm>

namespace Orvex {
namespace Core {

namespace {

// Along one axis: cuts from the span [start, start + size) the end that [otherStart,
// otherEnd) covers; a cover of neither end changes nothing.
void CutBand(int& start, int& size, int otherStart, int otherEnd)
{
    const int end = start + size;
    if (start < otherStart)
    {
        // The far end is covered: span 0 to 10 minus 6 to 12 keeps start 0 and gets size 6.
        if (otherEnd >= end && end - otherStart > 0)
            size = otherStart - start;
        return;
    }
    const int covered = otherEnd - start;
    if (covered > 0)
    {
        // The near end is covered: start 5, size 10 minus 0 to 8 gives start 8, size 7.
        start = otherEnd;
        size -= covered;
    }
}

} // namespace

bool C2DPoint::IsInside(const C2DRectangle& r) const
{
    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

C2DRectangle& C2DRectangle::Normalize()
{
    if (width < 0)
    {
        // The origin moves first, while width is still negative: x 10, width -4 becomes x 6, width
        // 4.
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
    // Spans 0 to 4 and 6 to 10 give 4 - 6 = -2, which the outer max turns into 0.
    result.width = std::max(0, std::min(x + width, other.x + other.width) - result.x);
    result.height = std::max(0, std::min(y + height, other.y + other.height) - result.y);
    return result;
}

void C2DRectangle::Subtract(const C2DRectangle& other)
{
    const int otherRight = other.x + other.width;
    const int otherBottom = other.y + other.height;
    const bool spansHorizontally = other.x <= x && otherRight >= x + width;
    const bool spansVertically = other.y <= y && otherBottom >= y + height;

    if (spansHorizontally)
        CutBand(y, height, other.y, otherBottom);
    else if (spansVertically)
        CutBand(x, width, other.x, otherRight);
}

} // namespace Core
} // namespace Orvex
