/*
 * Runs tables of values through the conversions between the program's whole-number, top-left
 * coordinates and the bottom-left, floating-point ones of AppKit. The flipping calls take just a
 * reference height, so no view or window has to exist. Both flipping tests hold one table for each
 * direction, and the way back also gets fractions, which the whole-number side cannot express. The
 * last test covers the plain conversions, which change the number type and flip nothing.
 */
#include <gtest/gtest.h>

#include "gui/osx/NativeCoordinates.h"

using namespace Orvex;
using namespace Orvex::GUI;

namespace {

TEST(NativeCoordinates, PointsFlipAgainstTheTopRowOfTheReference)
{
    const struct
    {
        char const* what;
        CGFloat height;
        Core::C2DPoint p;
        NSPoint native;
    } cases[] = {
        {"top row of a frame 300 high", 300, {5, 0}, {5, 299}},
        {"bottom row of a frame 300 high", 300, {5, 299}, {5, 0}},
        {"below the frame", 300, {-3, 310}, {-3, -11}},
        {"a fractional height", 10.5f, {0, 2}, {0, 7}},
        {"no height: the top row is 0", 0, {1, 4}, {1, -4}},
        {"a negative height counts as none", -20, {1, 4}, {1, -4}},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The native y is the top row less y, where the top row is the whole part of the height
        // less one, but at least 0. A height of 10.5 has top row 9, so y 2 becomes 7.
        NSPoint const q = FlipPointToNative(c.height, c.p);
        EXPECT_EQ(q.x, c.native.x);
        EXPECT_EQ(q.y, c.native.y);
    }

    const struct
    {
        char const* what;
        CGFloat height;
        NSPoint q;
        Core::C2DPoint p;
    } back[] = {
        {"top row", 300, {5, 299}, {5, 0}},
        {"bottom row", 300, {5, 0}, {5, 299}},
        {"fractions truncate toward zero", 300, {5.9f, 0.5f}, {5, 298}},
        {"the bottom edge of a view 100 high", 100, {10, 0}, {10, 99}},
        {"half a row above its top row", 100, {10, 99.5f}, {10, 0}},
        {"negative fractions too", 100, {-2.7f, 99.8f}, {-2, 0}},
    };
    for (auto const& c : back)
    {
        SCOPED_TRACE(c.what);
        // The flip comes before the truncation: 0.5 under a height of 300 gives 299 - 0.5 = 298.5
        // and so 298, where truncating first would give 299.
        Core::C2DPoint const p = FlipPointFromNative(c.height, c.q);
        EXPECT_EQ(p.x, c.p.x);
        EXPECT_EQ(p.y, c.p.y);
    }
}

TEST(NativeCoordinates, RectanglesFlipByTheirBottomRowAndRoundTheirSizes)
{
    const struct
    {
        char const* what;
        CGFloat height;
        Core::C2DRectangle r;
        NSRect native;
    } cases[] = {
        {"against an 800-high screen", 800, {10, 20, 100, 50}, {{10, 730}, {100, 50}}},
        {"a zero-height rectangle", 100, {0, 0, 10, 0}, {{0, 99}, {10, 0}}},
        {"filling the reference", 100, {0, 0, 100, 100}, {{0, 0}, {100, 100}}},
        {"one pixel at the bottom-right", 100, {99, 99, 1, 1}, {{99, 0}, {1, 1}}},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The native origin is the rectangle's bottom row: 20 + 50 - 1 = 69, and 799 - 69 = 730. A
        // height of 0 counts as one row here, hence 99 and not 100.
        NSRect const n = FlipRectangleToNative(c.height, c.r);
        EXPECT_TRUE(NSEqualRects(n, c.native))
            << n.origin.x << ", " << n.origin.y << ", " << n.size.width << ", " << n.size.height;
    }

    const struct
    {
        char const* what;
        CGFloat height;
        NSRect n;
        Core::C2DRectangle r;
    } back[] = {
        {"fractions of an 800-high screen", 800, {{10.7f, 730.0f}, {99.6f, 49.5f}}, {10, 20, 100, 50}},
        {"the zero-height rectangle back", 100, {{0, 99}, {10, 0}}, {0, 0, 10, 0}},
        {"sizes just below a half", 100, {{0, 0}, {10.49f, 0.49f}}, {0, 99, 10, 0}},
        {"the whole reference", 100, {{0, 0}, {100, 100}}, {0, 0, 100, 100}},
    };
    for (auto const& c : back)
    {
        SCOPED_TRACE(c.what);
        // Positions truncate while sizes round to the nearest whole number, so a width of 99.6
        // gives 100 and a height of 0.49 gives 0.
        Core::C2DRectangle const r = RectangleFromNative(c.height, c.n);
        EXPECT_EQ(r.x, c.r.x);
        EXPECT_EQ(r.y, c.r.y);
        EXPECT_EQ(r.width, c.r.width);
        EXPECT_EQ(r.height, c.r.height);
    }
}

TEST(NativeCoordinates, PlainConversionsOnlyChangeTheNumberType)
{
    NSRect const n = PlainRectangleToNative(Core::C2DRectangle(3, -4, 5, 6));
    EXPECT_TRUE(NSEqualRects(n, NSMakeRect(3, -4, 5, 6)));
    // Both rules show at once: -4.9 truncates up to -4, while the width 5.5 rounds to 6.
    Core::C2DRectangle const r = PlainRectangleFromNative(NSMakeRect(3.9f, -4.9f, 5.5f, 6.4f));
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, -4);
    EXPECT_EQ(r.width, 6);
    EXPECT_EQ(r.height, 6);
    Core::C2DPoint const p = PlainPointFromNative(NSMakePoint(-1.5f, 2.5f));
    EXPECT_EQ(p.x, -1);
    EXPECT_EQ(p.y, 2);
    EXPECT_TRUE(NSEqualPoints(PlainPointToNative(Core::C2DPoint(7, 8)), NSMakePoint(7, 8)));
}

} // namespace
