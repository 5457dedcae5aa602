/*
 * Checks the integer rectangle, point and size arithmetic, and the float point, against values
 * worked out by hand. Rectangles are compared as text made by one helper, so a failed check shows
 * all four numbers at once. A rectangle covers x up to but not including x + width, and likewise
 * for y; the corner, containment, intersection and subtraction cases all rest on that reading.
 */
#include "core/C2DFloatPoint.h"
#include "core/C2DRectangle.h"

#include <gtest/gtest.h>

#include <string>

using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace {

std::string Text(const C2DRectangle& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + ")";
}

} // namespace

TEST(C2DRectangle, FromTwoCornersIncludesBoth)
{
    EXPECT_EQ(Text(C2DRectangle(C2DPoint(2, 3), C2DPoint(2, 3))), "(2, 3, 1, 1)");
    // Both corners count, so the width is 4 - 1 + 1 = 4 and the height 7 - 2 + 1 = 6. A second
    // corner one short of the first gives 0, as the next line shows.
    EXPECT_EQ(Text(C2DRectangle(C2DPoint(1, 2), C2DPoint(4, 7))), "(1, 2, 4, 6)");
    EXPECT_EQ(Text(C2DRectangle(C2DPoint(5, 5), C2DPoint(4, 4))), "(5, 5, 0, 0)");
    EXPECT_EQ(Text(C2DRectangle(C2DPoint(1, 2), C2DSize(3, 4))), "(1, 2, 3, 4)");
}

TEST(C2DRectangle, NormalizeFlipsNegativeSizesOverTheSameSpan)
{
    // The origin moves by the negative size, to 10 - 4 = 6 and 10 - 2 = 8, so x 6 to 10 and y 8 to
    // 10 stay covered.
    C2DRectangle r(10, 10, -4, -2);
    EXPECT_EQ(Text(r.Normalize()), "(6, 8, 4, 2)");
    C2DRectangle positive(1, 2, 3, 4);
    EXPECT_EQ(Text(positive.Normalize()), "(1, 2, 3, 4)");
}

TEST(C2DRectangle, MovesByAPoint)
{
    C2DRectangle r(0, 0, 5, 5);
    r += C2DPoint(1, 2);
    EXPECT_EQ(Text(r), "(1, 2, 5, 5)");
}

TEST(C2DPoint, IsInsideExcludesTheFarSides)
{
    // Covers x 2 to 5 and y 3 to 7: (5, 7) is the last point inside, and x = 6 or y = 8 is already
    // out.
    const C2DRectangle r(2, 3, 4, 5);
    struct Case
    {
        int x, y;
        bool inside;
    } cases[] = {
        {2, 3, true}, {5, 7, true}, {6, 3, false}, {2, 8, false}, {1, 3, false}, {2, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(C2DPoint(c.x, c.y).IsInside(r), c.inside);
    }
    // With no width, not even the origin is inside.
    EXPECT_FALSE(C2DPoint(0, 0).IsInside(C2DRectangle(0, 0, 0, 10)));
}

TEST(C2DPoint, AddsComparesAndNegates)
{
    C2DPoint p(1, -2);
    p += C2DPoint(3, 4);
    EXPECT_TRUE(p == C2DPoint(4, 2));
    EXPECT_TRUE(p != C2DPoint(4, 3));
    EXPECT_FALSE(p != C2DPoint(4, 2));
    p.Negate();
    EXPECT_TRUE(p == C2DPoint(-4, -2));
    p.Set(7, 8);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);
    EXPECT_TRUE(C2DSize(1, 2) != C2DSize(1, 3));
    EXPECT_FALSE(C2DSize(1, 2) != C2DSize(1, 2));
}

TEST(C2DRectangle, IntersectionIsEmptyForDisjointRectangles)
{
    // The result starts at the larger left and top, and a negative extent becomes 0. Rectangles
    // that only touch keep the shared side, hence "(4, 0, 0, 4)".
    struct Case
    {
        C2DRectangle a, b;
        const char* expected;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, "(5, 5, 5, 5)"},
        {{0, 0, 2, 2}, {5, 5, 1, 1}, "(5, 5, 0, 0)"},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, "(2, 3, 4, 5)"},
        {{0, 0, 4, 4}, {4, 0, 4, 4}, "(4, 0, 0, 4)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Text(c.a) + " and " + Text(c.b));
        EXPECT_EQ(Text(c.a.Intersection(c.b)), c.expected);
        EXPECT_EQ(Text(c.b.Intersection(c.a)), c.expected);
    }
}

TEST(C2DRectangle, SubtractCutsOffACoveredBandOnly)
{
    // The full cover comes out like a top band: the new top is -5 + 30 = 25 and the height 10 - 25
    // = -15, so an empty remainder can have a negative size.
    struct Case
    {
        C2DRectangle other;
        const char* expected;
    } cases[] = {
        {{0, 6, 10, 10}, "(0, 0, 10, 6)"},      // bottom band
        {{-1, -1, 12, 5}, "(0, 4, 10, 6)"},     // top band
        {{4, 0, 10, 10}, "(0, 0, 4, 10)"},      // right band
        {{-2, -1, 5, 12}, "(3, 0, 7, 10)"},     // left band
        {{3, 3, 2, 2}, "(0, 0, 10, 10)"},       // inside: no single rectangle is left
        {{0, 3, 10, 2}, "(0, 0, 10, 10)"},      // spans, but touches neither end
        {{4, -1, 10, 5}, "(0, 0, 10, 10)"},     // a corner
        {{20, 0, 5, 10}, "(0, 0, 10, 10)"},     // disjoint, spanning vertically
        {{0, 10, 10, 5}, "(0, 0, 10, 10)"},     // touches the bottom edge only
        {{-5, -5, 30, 30}, "(0, 25, 10, -15)"}, // full cover: nothing left
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Text(c.other));
        C2DRectangle r(0, 0, 10, 10);
        r.Subtract(c.other);
        EXPECT_EQ(Text(r), c.expected);
    }
}

TEST(C2DFloatPoint, HoldsBothCoordinates)
{
    const Orvex::Core::C2DFloatPoint p(1.5f, -2.25f);
    EXPECT_EQ(p.x, 1.5f);
    EXPECT_EQ(p.y, -2.25f);
}
