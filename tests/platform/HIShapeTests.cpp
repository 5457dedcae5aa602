#include <gtest/gtest.h>

#include "platform/coregraphics/HIShape.h"

namespace {

CGRect Bounds(HIShapeRef shape)
{
    CGRect bounds = CGRectMake(-1, -1, -1, -1);
    HIShapeGetBounds(shape, &bounds);
    return bounds;
}

void ExpectRect(CGRect expected, CGRect actual)
{
    EXPECT_FLOAT_EQ(expected.origin.x, actual.origin.x);
    EXPECT_FLOAT_EQ(expected.origin.y, actual.origin.y);
    EXPECT_FLOAT_EQ(expected.size.width, actual.size.width);
    EXPECT_FLOAT_EQ(expected.size.height, actual.size.height);
}

/// True when the shape meets the rectangle: their intersection is not empty.
bool Meets(HIShapeRef shape, CGRect rect)
{
    HIShapeRef probe = HIShapeCreateWithRect(&rect);
    HIMutableShapeRef overlap = HIShapeCreateMutable();
    HIShapeIntersect(shape, probe, overlap);
    const bool meets = !HIShapeIsEmpty(overlap);
    CFRelease(overlap);
    CFRelease(probe);
    return meets;
}

} // namespace

TEST(HIShape, UnitesAndIntersectsExactlyNotByBoundingBoxes)
{
    const CGRect first = CGRectMake(0, 0, 10, 10);
    const CGRect second = CGRectMake(20, 0, 5, 5);
    HIMutableShapeRef region = HIShapeCreateMutableWithRect(&first);
    HIShapeRef other = HIShapeCreateWithRect(&second);
    ASSERT_EQ(noErr, HIShapeUnion(region, other, region));
    ExpectRect(CGRectMake(0, 0, 25, 10), Bounds(region));

    struct Row
    {
        const char* name;
        CGRect probe;
        bool meets;
    };
    const Row rows[] = {
        {"the gap between the two", CGRectMake(12, 0, 5, 10), false},
        {"above the smaller one", CGRectMake(20, 6, 5, 4), false},
        {"touching an edge only", CGRectMake(10, 0, 10, 10), false},
        {"inside the first", CGRectMake(1, 1, 1, 1), true},
        {"a corner of the second", CGRectMake(24, 4, 2, 2), true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.meets, Meets(region, row.probe));
    }

    const CGRect cut = CGRectMake(5, 0, 20, 10);
    HIShapeRef cutShape = HIShapeCreateWithRect(&cut);
    HIMutableShapeRef copy = HIShapeCreateMutableCopy(region);
    ASSERT_EQ(noErr, HIShapeIntersect(copy, cutShape, copy));
    ExpectRect(CGRectMake(5, 0, 20, 10), Bounds(copy));
    EXPECT_FALSE(Meets(copy, CGRectMake(12, 0, 5, 10)));
    // The original is untouched by its copy's change.
    ExpectRect(CGRectMake(0, 0, 25, 10), Bounds(region));

    ASSERT_EQ(noErr, HIShapeOffset(copy, -5, 2.5f));
    ExpectRect(CGRectMake(0, 2.5f, 20, 10), Bounds(copy));

    // Overlapping rectangles unite into an L-free union: the notch beside them stays out.
    const CGRect overlapping = CGRectMake(5, 5, 10, 10);
    HIMutableShapeRef square = HIShapeCreateMutableWithRect(&first);
    HIShapeRef shifted = HIShapeCreateWithRect(&overlapping);
    HIShapeUnion(square, shifted, square);
    ExpectRect(CGRectMake(0, 0, 15, 15), Bounds(square));
    EXPECT_FALSE(Meets(square, CGRectMake(10.5f, 0.5f, 4, 4)));
    EXPECT_TRUE(Meets(square, CGRectMake(12, 12, 1, 1)));

    CFRelease(square);
    CFRelease(shifted);
    CFRelease(copy);
    CFRelease(cutShape);
    CFRelease(other);
    CFRelease(region);
}

TEST(HIShape, EmptyShapesHaveZeroBoundsAndOnlyMutableShapesChange)
{
    const CGRect none = CGRectMake(3, 3, 0, 5);
    const CGRect some = CGRectMake(1, 2, 3, 4);
    HIShapeRef empty = HIShapeCreateWithRect(&none);
    HIShapeRef fixed = HIShapeCreateWithRect(&some);
    EXPECT_TRUE(HIShapeIsEmpty(empty));
    ExpectRect(CGRectZero, Bounds(empty));
    EXPECT_FALSE(HIShapeIsEmpty(fixed));

    HIMutableShapeRef copy = HIShapeCreateMutableCopy(empty);
    EXPECT_TRUE(HIShapeIsEmpty(copy));
    HIShapeUnion(copy, fixed, copy);
    ExpectRect(some, Bounds(copy));

    // An immutable shape refuses to be a result or to move, and stays as it was.
    EXPECT_EQ(paramErr, HIShapeUnion(fixed, copy, const_cast<HIMutableShapeRef>(empty)));
    EXPECT_EQ(paramErr, HIShapeOffset(const_cast<HIMutableShapeRef>(fixed), 5, 5));
    EXPECT_TRUE(HIShapeIsEmpty(empty));
    ExpectRect(some, Bounds(fixed));

    CFRelease(copy);
    CFRelease(fixed);
    CFRelease(empty);
}
