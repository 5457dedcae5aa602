/*
 * Checks that shapes built from rectangles are exact regions, that union, intersection and offset
 * give the expected areas, and that immutable shapes refuse change. A shape is seen only through
 * its bounds, its emptiness and Meets, which intersects it with a probe rectangle. One test
 * compares unions with plain rectangle arithmetic cell by cell, and the last measures how the cost
 * of probing grows with the number of steps. Created shapes are owned and go with CFRelease.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/WorkCost.h"
#include "platform/coregraphics/HIShape.h"

namespace {

CGRect Bounds(HIShapeRef shape)
{
    // The negative values show up in a comparison if the call writes nothing; zeros could pass for
    // the bounds of an empty shape.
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
    // The overlap gets a shape of its own, so the one under test stays unchanged. Sharing only an
    // edge leaves it empty.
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
    // The first three probes lie within the bounds of 25 by 10 but on no covered area, so a
    // bounding box would match them. The last one meets the second rectangle only from (24, 4) to
    // (25, 5).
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

    // The first rectangle keeps x from 5 to 10 and the second stays whole from 20 to 25, so the
    // bounds run from 5 to 25 with the gap still inside.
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
    // The probe has x above 10 and y below 5: inside the bounds of 15 by 15, but in neither
    // square.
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
    // One side of zero is enough to make a shape empty, and the origin 3, 3 does not show in its
    // bounds.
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
    // The cast only satisfies the compiler; the refusal comes from the shape at run time.
    EXPECT_EQ(paramErr, HIShapeOffset(const_cast<HIMutableShapeRef>(fixed), 5, 5));
    EXPECT_TRUE(HIShapeIsEmpty(empty));
    ExpectRect(some, Bounds(fixed));

    CFRelease(copy);
    CFRelease(fixed);
    CFRelease(empty);
}

namespace {

// The union of the rectangles, one by one, into a new mutable shape.
HIMutableShapeRef UnionOf(const std::vector<CGRect>& rects)
{
    HIMutableShapeRef shape = HIShapeCreateMutable();
    for (const CGRect& rect : rects)
    {
        HIShapeRef piece = HIShapeCreateWithRect(&rect);
        HIShapeUnion(shape, piece, shape);
        CFRelease(piece);
    }
    return shape;
}

// A staircase of n overlapping steps.
HIMutableShapeRef Staircase(int n)
{
    std::vector<CGRect> steps;
    // Steps move by 1 in x and y, so even 200 of them all overlap within a height of 300. Their
    // area splits into 2n - 1 horizontal bands of one box: 49 for 25 steps, 399 for 200.
    for (int i = 0; i < n; ++i)
        steps.push_back(CGRectMake(i, i, 400, 300));
    return UnionOf(steps);
}

// 2,000 probes of the staircase: a probe costs in proportion to the shape's boxes.
void Probe(HIShapeRef shape, int n)
{
    // The modulus keeps the probes on the steps, and the number of probes does not depend on n, so
    // a difference in cost comes from the shape.
    for (int i = 0; i < 2000; ++i)
        Meets(shape, CGRectMake((i % n) + 0.5, (i % n) + 0.5, 1, 1));
}

// Gives the expected answer without using HIShape. Strict comparisons leave touching edges out.
// Only a is checked for emptiness, as b is a cell of fixed size; unchecked, a width of 0 at x = 1
// would meet a box from 0 to 2.
bool Overlap(const CGRect& a, const CGRect& b)
{
    return a.size.width > 0 && a.size.height > 0 && a.origin.x < b.origin.x + b.size.width &&
           b.origin.x < a.origin.x + a.size.width && a.origin.y < b.origin.y + b.size.height &&
           b.origin.y < a.origin.y + a.size.height;
}

} // namespace

TEST(HIShape, AUnionCoversExactlyTheCellsOfItsRectangles)
{
    struct Row
    {
        const char* name;
        std::vector<CGRect> rects;
    };
    const Row rows[] = {
        {"side by side, touching", {CGRectMake(0, 0, 4, 4), CGRectMake(4, 0, 4, 4)}},
        {"stacked, touching", {CGRectMake(2, 0, 4, 3), CGRectMake(2, 3, 4, 5)}},
        {"a cross", {CGRectMake(4, 0, 2, 12), CGRectMake(0, 4, 12, 2)}},
        {"a ring of four", {CGRectMake(0, 0, 10, 2), CGRectMake(0, 8, 10, 2), CGRectMake(0, 0, 2, 10), CGRectMake(8, 0, 2, 10)}},
        {"a staircase", {CGRectMake(0, 0, 5, 5), CGRectMake(2, 2, 5, 5), CGRectMake(4, 4, 5, 5), CGRectMake(6, 6, 5, 5)}},
        {"one inside another", {CGRectMake(0, 0, 12, 12), CGRectMake(3, 3, 2, 2)}},
        {"apart, then bridged", {CGRectMake(0, 0, 3, 3), CGRectMake(7, 7, 3, 3), CGRectMake(1, 1, 8, 8)}},
        {"an empty one among them", {CGRectMake(1, 1, 0, 5), CGRectMake(5, 5, 2, 2)}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        HIMutableShapeRef shape = UnionOf(row.rects);
        // The rectangles lie within 0 to 12, so the grid adds a border of uncovered cells around
        // them.
        for (int y = -1; y < 13; ++y)
            for (int x = -1; x < 13; ++x)
            {
                // A half-size cell in the middle of its unit square stays clear of the
                // whole-number edges, so a rectangle covers it fully or not at all.
                const CGRect cell = CGRectMake(x + 0.25, y + 0.25, 0.5, 0.5);
                bool inside = false;
                for (const CGRect& rect : row.rects)
                    inside = inside || Overlap(rect, cell);
                EXPECT_EQ(inside, Meets(shape, cell)) << "cell " << x << ", " << y;
            }
        CFRelease(shape);
    }
}

TEST(HIShape, AStaircaseKeepsAsManyBoxesAsItHasSteps)
{
    // Without merging, n overlapping steps leave about n^2 boxes: a probe of 8 times the
    // steps costs about 64 times as much.
    HIMutableShapeRef few = Staircase(25);
    HIMutableShapeRef many = Staircase(200);
    // With 8 times the steps, the bands grow from 49 to 399, again about 8 times.
    const double growth = Orvex::Testing::CostRatio([&] { Probe(many, 200); }, [&] { Probe(few, 25); });
    EXPECT_LT(growth, Orvex::Testing::kLinearGrowthBound) << "25 to 200 steps";
    CFRelease(many);
    CFRelease(few);
}
