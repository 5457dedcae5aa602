/*
 * Checks how a group cell measures itself from its children and where it puts them in a row, a
 * column or a stack. CFilledGroup fills a group with fake cells while layout is still off; a test
 * then enables layout and reads sizes and positions back from the fakes, which also count their
 * placements and clears. Expected coordinates are absolute, so many tests lay the group out away
 * from the origin to tell a placed child from one left at 0. Later tests cover the insertion
 * point, who deletes a child, and the link from a child to its group.
 */
#include <climits>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "tests/gui/layout/FakeLayoutCell.h"
#include "tests/support/CountingListener.h"

using namespace Orvex::Layout;
using namespace Orvex::Core::Align;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using OrvexTest::CFakeLayoutCell;

namespace {

/// A group filled with owned fake cells.
class CFilledGroup
{
public:
    // The two zeros are the group's own width and height, which come before the margins; they play
    // no part while the group takes the size of its content.
    CFilledGroup(ELayoutType type, int hMargin, int vMargin, int spacing) : group(0, 0, hMargin, vMargin, spacing, type)
    {
    }

    // The group owns the new cell, so the returned pointer is borrowed: it stays valid until the
    // group deletes the child or is destroyed itself.
    CFakeLayoutCell* Add(int width, int height, const CLayoutOptions& options = CLayoutOptions())
    {
        auto* cell = new CFakeLayoutCell(width, height);
        group.AddCell(cell, options, true);
        return cell;
    }

    /// A fixed size, laid out at the point.
    void LayOut(int width, int height, C2DPoint point = C2DPoint(0, 0))
    {
        // Automatic size has to be off for the requested size to count. Both are set before layout
        // is enabled, so the first layout already runs at the final size.
        group.SetAutoSize(false);
        group.SetRequestedSize(C2DSize(width, height));
        group.EnableLayout(true);
        // Enabling lays the group out where it already is; this second pass moves it, children
        // included, to the point.
        group.LayoutAt(point);
    }

    CGroupLayoutCell group;
};

CLayoutOptions WithFlex(float flex)
{
    CLayoutOptions options;
    options.SetFlex(flex);
    return options;
}

} // namespace

TEST(CGroupLayoutCell, AnEmptyGroupIsAsLargeAsItsMarginsAlongItsDirection)
{
    struct Case
    {
        ELayoutType type;
        C2DSize content;
    };
    // With margins 3 and 4, a row needs 2 * 3 = 6 along x and nothing across, and a column 2 * 4 =
    // 8 along y. An empty stack needs nothing, and a type outside the enum counts one margin each
    // way. The spacing of 5 does not show up because there are no neighbours to separate.
    const Case cases[] = {
        {eLayoutTypeHorizontal, C2DSize(6, 0)},
        {eLayoutTypeVertical, C2DSize(0, 8)},
        {eLayoutTypeStack, C2DSize(0, 0)},
        {static_cast<ELayoutType>(5), C2DSize(3, 4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CGroupLayoutCell group(0, 0, 3, 4, 5, c.type);
        group.EnableLayout(true);
        EXPECT_EQ(c.content.width, group.GetContentSize().width);
        EXPECT_EQ(c.content.height, group.GetContentSize().height);
        EXPECT_EQ(c.content.width, group.GetSize().width);
    }
}

TEST(CGroupLayoutCell, ARowAddsWidthsMarginsAndSpacingAndSkipsHiddenChildren)
{
    CFilledGroup row(eLayoutTypeHorizontal, 2, 3, 5);
    CFakeLayoutCell* first = row.Add(10, 4);
    CFakeLayoutCell* second = row.Add(20, 7);
    row.group.EnableLayout(true);
    // 2 + 10 + 5 + 20 + 2: the spacing stands between the two children, not at the ends.
    EXPECT_EQ(39, row.group.GetSize().width);
    EXPECT_EQ(7 + 2 * 3, row.group.GetSize().height);

    auto* hidden = new CFakeLayoutCell(50, 50);
    // Hidden before it joins the group. If it were counted, the row would grow by 5 + 50 and its
    // height would become 56.
    hidden->SetDisplay(false);
    row.group.AddCell(hidden, CLayoutOptions(), true);
    row.group.LayoutAt(C2DPoint(100, 0));
    EXPECT_EQ(39, row.group.GetSize().width);
    EXPECT_EQ(13, row.group.GetSize().height);
    // 100 + 2 for the first child; the second follows at 102 + 10 + 5 = 117.
    EXPECT_EQ(102, first->X());
    EXPECT_EQ(117, second->X());
    // A hidden child of a row goes to the absolute origin, not to the group's origin at x 100.
    EXPECT_EQ(0, hidden->X());
    EXPECT_EQ(0, hidden->Y());
}

TEST(CGroupLayoutCell, AColumnAndAStackAddTheirChildrenTheirOwnWay)
{
    CFilledGroup column(eLayoutTypeVertical, 2, 3, 5);
    column.Add(10, 4);
    CFakeLayoutCell* below = column.Add(20, 7);
    column.group.EnableLayout(true);
    column.group.LayoutAt(C2DPoint(0, 100));
    // Across its direction a column takes the widest child plus both margins; the spacing counts
    // along the direction alone.
    EXPECT_EQ(20 + 2 * 2, column.group.GetSize().width);
    EXPECT_EQ(3 + 4 + 5 + 7 + 3, column.group.GetSize().height);
    EXPECT_EQ(100 + 3 + 4 + 5, below->Y());

    CFilledGroup stack(eLayoutTypeStack, 2, 3, 5);
    stack.Add(10, 9);
    stack.Add(20, 7);
    stack.group.EnableLayout(true);
    // A stack takes the maximum both ways, and the two maxima may come from different children:
    // the width from the second, the height from the first. The spacing of 5 is not used.
    EXPECT_EQ(20 + 2 * 2, stack.group.GetSize().width);
    EXPECT_EQ(9 + 2 * 3, stack.group.GetSize().height);
}

TEST(CGroupLayoutCell, FlexSharesTheFreeSpaceWithACarrySoThePixelsAddUp)
{
    struct Case
    {
        const char* name;
        ELayoutType type;
        int freeSpace;
        // Expected change of each child from its natural length of 10. Every share is rounded to
        // the nearest pixel and the rounding error is carried on. For 10 pixels the exact share is
        // 3.33: 3 leaves 0.33, then 3.67 becomes 4 and leaves -0.33, then 3. For 2 pixels, 0.67
        // becomes 1, 0.33 becomes 0, and 1.0 stays 1.
        int deltas[3];
    };
    const Case cases[] = {
        {"row, 10 more", eLayoutTypeHorizontal, 10, {3, 4, 3}},
        {"row, 10 less", eLayoutTypeHorizontal, -10, {-3, -4, -3}},
        {"column, 10 more", eLayoutTypeVertical, 10, {3, 4, 3}},
        {"row, 2 more", eLayoutTypeHorizontal, 2, {1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFilledGroup group(c.type, 0, 0, 0);
        CFakeLayoutCell* cells[3] = {group.Add(10, 10, WithFlex(1.0f)), group.Add(10, 10, WithFlex(1.0f)),
                                     group.Add(10, 10, WithFlex(1.0f))};
        const bool row = c.type == eLayoutTypeHorizontal;
        // The natural lengths add up to 30, so the free space comes out as the case states. The
        // size across equals the children's own 10, which must stay untouched by flex.
        group.LayOut(row ? 30 + c.freeSpace : 10, row ? 10 : 30 + c.freeSpace);
        // A second full layout starts again from the natural sizes: shares never accumulate.
        group.group.UpdateLayout();
        // Sum of the final lengths so far. Comparing it with the positions shows that children are
        // placed by their flexed lengths, without gaps or overlaps.
        int along = 0;
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const int length = row ? cells[i]->Width() : cells[i]->Height();
            EXPECT_EQ(10 + c.deltas[i], length);
            EXPECT_EQ(10, row ? cells[i]->Height() : cells[i]->Width());
            EXPECT_EQ(along, row ? cells[i]->X() : cells[i]->Y());
            along += length;
        }
    }
}

TEST(CGroupLayoutCell, FlexIsSharedOnlyAmongFlexibleChildrenInProportion)
{
    CFilledGroup row(eLayoutTypeHorizontal, 0, 0, 0);
    CFakeLayoutCell* rigid = row.Add(10, 10);
    CFakeLayoutCell* one = row.Add(10, 10, WithFlex(1.0f));
    CFakeLayoutCell* three = row.Add(10, 10, WithFlex(3.0f));
    // 70 - 30 leaves 40 free pixels for a flex sum of 4, so one unit is worth 10: the children
    // grow by 10 and 30, and the one without flex keeps its size.
    row.LayOut(70, 10);
    EXPECT_EQ(10, rigid->Width());
    EXPECT_EQ(20, one->Width());
    EXPECT_EQ(40, three->Width());
}

TEST(CGroupLayoutCell, AFlexSumOfZeroDistributesNothing)
{
    CFilledGroup row(eLayoutTypeHorizontal, 0, 0, 0);
    CFakeLayoutCell* grows = row.Add(10, 10, WithFlex(1.0f));
    CFakeLayoutCell* shrinks = row.Add(10, 10, WithFlex(-1.0f));
    // 20 pixels are free, but the flex values 1 and -1 add up to 0. Dividing by that sum would
    // give no usable share, so both children keep their natural width.
    row.LayOut(40, 10);
    EXPECT_EQ(10, grows->Width());
    EXPECT_EQ(10, shrinks->Width());
}

TEST(CGroupLayoutCell, ARelativeWidthIsAFractionOfTheInnerWidthAndCountsAsZeroInTheContent)
{
    CLayoutOptions half;
    half.SetRelativeWidth(0.5f);

    CFilledGroup fixed(eLayoutTypeHorizontal, 10, 0, 0);
    CFakeLayoutCell* relative = fixed.Add(70, 5, half);
    // The inner width is 100 - 2 * 10 = 80, and half of it is 40. The natural width of 70 has no
    // influence, while the height, which has no relative value, stays natural.
    fixed.LayOut(100, 5);
    EXPECT_EQ(40, relative->Width());
    EXPECT_EQ(5, relative->Height());

    // In a group that takes its content's width, the relative child counts as 0: 10 + 30 + 10.
    CFilledGroup automatic(eLayoutTypeHorizontal, 10, 0, 0);
    automatic.Add(30, 5);
    CFakeLayoutCell* other = automatic.Add(70, 5, half);
    automatic.group.EnableLayout(true);
    EXPECT_EQ(50, automatic.group.GetSize().width);
    // Half of the inner width 50 - 20 = 30. The share is worked out after the group's width is
    // known, so these 15 pixels do not widen the group again.
    EXPECT_EQ(15, other->Width());
}

TEST(CGroupLayoutCell, ARelativeSizeEqualToTheNaturalSizeStillCountsInThePlacement)
{
    // The child already has the size its share gives, so no size changes; the content must
    // still count it, or the centred block starts half the group too far right.
    CLayoutOptions whole;
    whole.SetRelativeWidth(1.0f);
    for (const ELayoutType type : {eLayoutTypeHorizontal, eLayoutTypeVertical})
    {
        SCOPED_TRACE(type);
        CFilledGroup t(type, 0, 0, 0);
        t.group.SetInternalAlignment(CAlignment{eHAlignCenter, eVAlignCenter});
        CLayoutOptions options = whole;
        // The child's own alignment acts across the direction. Left and top pin that axis, so the
        // internal centring is what the test measures.
        options.SetHAlign(eHAlignLeft);
        options.SetVAlign(eVAlignTop);
        if (type == eLayoutTypeVertical)
        {
            // -1 is the value of fresh options and means no relative width, so in a column just
            // the height is a fraction.
            options.SetRelativeWidth(-1.0f);
            options.SetRelativeHeight(1.0f);
        }
        CFakeLayoutCell* child = t.Add(100, 100, options);
        t.LayOut(100, 100);
        EXPECT_EQ(100, child->Width());
        // If the child counted as 0, the free space would seem to be 100 and centring would start
        // the block at 50.
        EXPECT_EQ(0, child->X());
        EXPECT_EQ(0, child->Y());
    }
}

TEST(CGroupLayoutCell, RelativeSizesBelowTheMarginsGoNegativeAndPass)
{
    CLayoutOptions whole;
    whole.SetRelativeWidth(1.0f);
    CFilledGroup row(eLayoutTypeHorizontal, 10, 0, 0);
    CFakeLayoutCell* cell = row.Add(5, 5, whole);
    row.LayOut(6, 5);
    // 1.0 * (6 - 2 * 10) = -14. The inner width is not held at zero, and neither is the child's
    // width.
    EXPECT_EQ(-14, cell->Width());
}

TEST(CGroupLayoutCell, ARelativeSizeBeyondThePixelRangeIsTheNearestPixelCount)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // Converting a float outside the int range is undefined behaviour in C++, so such products
    // have to be limited first. The third row has the inner width 6 - 10 = -4, which turns the
    // huge fraction towards INT_MIN. Infinity times an inner width of 0 is NaN, which has no
    // nearest pixel and gives 0.
    struct Row
    {
        const char* name;
        float fraction;
        int width, hMargin; // of the group
        int expected;
    } const rows[] = {
        {"a huge fraction", 1e30f, 100, 0, INT_MAX},
        {"an infinite fraction", infinity, 100, 0, INT_MAX},
        {"a huge fraction of a negative inner width", 1e30f, 6, 5, INT_MIN},
        {"an infinite fraction of nothing", infinity, 0, 0, 0},
        {"an ordinary fraction", 0.25f, 100, 0, 25},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CLayoutOptions options;
        options.SetRelativeWidth(row.fraction);
        CFilledGroup group(eLayoutTypeHorizontal, row.hMargin, 0, 0);
        CFakeLayoutCell* cell = group.Add(5, 5, options);
        group.LayOut(row.width, 5);
        EXPECT_EQ(row.expected, cell->Width());
    }
}

TEST(CGroupLayoutCell, TheInternalAlignmentMovesTheWholeBlock)
{
    struct Case
    {
        EHAlign align;
        // Absolute x of the first child: group position, left margin, then the block's shift. With
        // 100 - 40 = 60 pixels free, centring shifts by 30 and right alignment by 60; a value
        // outside the enum behaves like left.
        int firstX;
    };
    // Content 4 + 16 + 16 + 4 = 40 in a group 100 wide at x 5.
    const Case cases[] = {
        {eHAlignLeft, 5 + 4},
        {eHAlignCenter, 5 + 4 + 30},
        {eHAlignRight, 5 + 4 + 60},
        {static_cast<EHAlign>(9), 5 + 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align);
        CFilledGroup row(eLayoutTypeHorizontal, 4, 0, 0);
        CFakeLayoutCell* first = row.Add(16, 5);
        CFakeLayoutCell* second = row.Add(16, 5);
        row.group.SetInternalHAlign(c.align);
        row.LayOut(100, 5, C2DPoint(5, 0));
        // The content size stays at what the children need, although the group itself is 100 wide.
        // The difference between the two is what the alignment distributes.
        EXPECT_EQ(40, row.group.GetContentSize().width);
        EXPECT_EQ(c.firstX, first->X());
        // The shift applies to the block as a whole, so the distance between the children stays
        // the same.
        EXPECT_EQ(c.firstX + 16, second->X());
    }
}

TEST(CGroupLayoutCell, TheInternalVerticalAlignmentMovesAColumn)
{
    CFilledGroup column(eLayoutTypeVertical, 0, 2, 0);
    CFakeLayoutCell* cell = column.Add(10, 10);
    column.group.SetInternalAlignment(CAlignment{eHAlignLeft, eVAlignBottom});
    column.LayOut(10, 50, C2DPoint(0, 100));
    // The content is 2 + 10 + 2 = 14 high, which leaves 36 pixels above the block: 100 + 2 + 36 =
    // 138.
    EXPECT_EQ(100 + 2 + (50 - 14), cell->Y());
}

TEST(CGroupLayoutCell, AnExplicitPositionAlongARowReplacesTheRunningTotal)
{
    CLayoutOptions at100;
    // An explicit position counts from the group's own edge, without the margin, and the children
    // behind it continue from there.
    at100.SetHPosition(100);
    CFilledGroup row(eLayoutTypeHorizontal, 2, 0, 5);
    CFakeLayoutCell* first = row.Add(10, 5);
    CFakeLayoutCell* placed = row.Add(10, 5, at100);
    CFakeLayoutCell* next = row.Add(20, 5);
    row.group.EnableLayout(true);
    row.group.LayoutAt(C2DPoint(7, 0));
    // The running total restarts at 100: the placed child ends at 110, the next one starts after
    // the spacing at 115 and ends at 135, and the right margin makes 137. The first child no
    // longer matters for the width.
    EXPECT_EQ(100 + 10 + 5 + 20 + 2, row.group.GetSize().width);
    EXPECT_EQ(7 + 2, first->X());
    EXPECT_EQ(7 + 100, placed->X());
    EXPECT_EQ(7 + 100 + 10 + 5, next->X());
}

TEST(CGroupLayoutCell, AnExplicitPositionAcrossARowAddsOneMarginToTheNeed)
{
    CLayoutOptions down;
    down.SetVPosition(20);
    CFilledGroup row(eLayoutTypeHorizontal, 0, 3, 0);
    row.Add(10, 5);
    CFakeLayoutCell* lowered = row.Add(10, 5, down);
    row.group.EnableLayout(true);
    row.group.LayoutAt(C2DPoint(0, 50));
    // The position takes the place of the top margin, so one margin is added: 20 + 3 + 5 = 28.
    // That beats the first child's 3 + 5 + 3 = 11 and sets the row's height.
    EXPECT_EQ(20 + 3 + 5, row.group.GetSize().height);
    EXPECT_EQ(50 + 20, lowered->Y());
}

TEST(CGroupLayoutCell, EachChildSitsAcrossTheDirectionByItsOwnAlignment)
{
    struct Case
    {
        const char* name;
        ELayoutType type;
        int align;
        // Centring uses the full 40 and ignores the margins: (40 - 10) / 2 = 15. Bottom and right
        // keep one margin: 40 - 10 - 3 = 27. An unknown alignment leaves the coordinate at 0,
        // which the group's position of 50 makes visible.
        int expected; // y for a row, x for a column
    };
    // A group 40 across at (50, 50) with margins 3; the child is 10 across.
    const Case cases[] = {
        {"row, top", eLayoutTypeHorizontal, 0, 50 + 3},
        {"row, center", eLayoutTypeHorizontal, 1, 50 + 15},
        {"row, bottom", eLayoutTypeHorizontal, 2, 50 + 40 - 10 - 3},
        {"row, 7", eLayoutTypeHorizontal, 7, 0},
        {"column, left", eLayoutTypeVertical, 0, 50 + 3},
        {"column, center", eLayoutTypeVertical, 1, 50 + 15},
        {"column, right", eLayoutTypeVertical, 2, 50 + 40 - 10 - 3},
        {"column, -1", eLayoutTypeVertical, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLayoutOptions options;
        // Both alignments get the same number because a row looks at the vertical one and a column
        // at the horizontal one.
        options.SetHAlign(static_cast<EHAlign>(c.align));
        options.SetVAlign(static_cast<EVAlign>(c.align));
        CFilledGroup group(c.type, 3, 3, 0);
        CFakeLayoutCell* cell = group.Add(10, 10, options);
        group.LayOut(40, 40, C2DPoint(50, 50));
        EXPECT_EQ(c.expected, c.type == eLayoutTypeHorizontal ? cell->Y() : cell->X());
    }
}

TEST(CGroupLayoutCell, AStackPlacesEveryChildBothWaysHiddenOnesToo)
{
    CLayoutOptions corner;
    corner.SetHAlign(eHAlignRight);
    corner.SetVAlign(eVAlignTop);
    CLayoutOptions at;
    at.SetHPosition(4);
    at.SetVPosition(6);
    CFilledGroup stack(eLayoutTypeStack, 2, 3, 0);
    CFakeLayoutCell* right = stack.Add(10, 10, corner);
    CFakeLayoutCell* hidden = stack.Add(10, 10, corner);
    CFakeLayoutCell* placed = stack.Add(10, 10, at);
    // In a row this child would go to (0, 0). A stack places it like its visible twin, which has
    // the same size and options.
    hidden->SetDisplay(false);
    stack.LayOut(40, 40, C2DPoint(100, 200));
    // Right alignment keeps the right margin: 100 + 40 - 10 - 2 = 128.
    EXPECT_EQ(100 + 40 - 10 - 2, right->X());
    EXPECT_EQ(200 + 3, right->Y());
    EXPECT_EQ(right->X(), hidden->X());
    EXPECT_EQ(right->Y(), hidden->Y());
    // Explicit positions 4 and 6 count from the stack's corner, with no margin added.
    EXPECT_EQ(104, placed->X());
    EXPECT_EQ(206, placed->Y());
}

TEST(CGroupLayoutCell, AGroupOfAnotherTypePlacesNoChild)
{
    // A value that is neither row, column nor stack. The child is added, but it is not placed and
    // does not count in the size, which is one margin each way.
    CFilledGroup group(static_cast<ELayoutType>(3), 1, 2, 0);
    CFakeLayoutCell* cell = group.Add(10, 10);
    group.group.EnableLayout(true);
    EXPECT_EQ(0, cell->places);
    EXPECT_EQ(1, group.group.GetSize().width);
    EXPECT_EQ(2, group.group.GetSize().height);
}

TEST(CGroupLayoutCell, TheInsertionPointKeepsCallOrderAndGoesBackToTheEnd)
{
    CFilledGroup row(eLayoutTypeHorizontal, 0, 0, 0);
    CFakeLayoutCell* old = row.Add(10, 5);
    // Null puts the insertion point in front of the first child. Each added cell then becomes the
    // new insertion point, so a and b end up before the old cell in call order.
    row.group.SetInsertPosition(nullptr);
    EXPECT_EQ(nullptr, row.group.GetInsertPosition());
    CFakeLayoutCell* a = row.Add(10, 5);
    CFakeLayoutCell* b = row.Add(10, 5);
    EXPECT_EQ(b, row.group.GetInsertPosition());

    CFakeLayoutCell stranger(1, 1);
    // A cell that is no child of the group sends the insertion point to the end, so the next cell
    // goes behind the old one and not behind b.
    row.group.SetInsertPosition(&stranger);
    CFakeLayoutCell* appended = row.Add(10, 5);

    row.group.SetInsertPosition(a);
    EXPECT_EQ(a, row.group.GetInsertPosition());
    row.group.RemoveCell(&stranger, true); // not a child: still moves the insertion point
    // Without the failed removal this cell would land directly behind a.
    CFakeLayoutCell* last = row.Add(10, 5);

    row.group.EnableLayout(true);
    const CFakeLayoutCell* expected[] = {a, b, old, appended, last};
    for (int i = 0; i < 5; ++i)
    {
        // There are no margins or spacing and each cell is 10 wide, so x divided by 10 is the
        // index in the row.
        SCOPED_TRACE(i);
        EXPECT_EQ(i * 10, expected[i]->X());
    }

    row.group.SetInsertPosition(nullptr);
    row.group.RemoveCell(last, true);
    // A successful removal also moves the insertion point, here from the front to the last
    // remaining child.
    EXPECT_EQ(appended, row.group.GetInsertPosition());
}

TEST(CGroupLayoutCell, AddCellOfNullReturnsNullAndChangesNothing)
{
    CFilledGroup row(eLayoutTypeHorizontal, 1, 0, 0);
    CFakeLayoutCell* cell = row.Add(10, 5);
    row.group.EnableLayout(true);
    // Taken after the first layout; an equal count later shows that the refused call did not lay
    // the group out.
    const int places = cell->places;
    EXPECT_EQ(nullptr, row.group.AddCell(nullptr, CLayoutOptions(), true));
    EXPECT_EQ(12, row.group.GetSize().width);
    EXPECT_EQ(places, cell->places);
    EXPECT_EQ(cell, row.group.GetInsertPosition());
}

TEST(CGroupLayoutCell, RemoveCellDeletesOnlyOwnedChildrenWhenAsked)
{
    // A child is deleted when the group owns it and the caller asks for it; one condition alone is
    // not enough.
    struct Case
    {
        bool owned;
        bool deleteOwned;
        bool deleted;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "owned " << c.owned << ", delete " << c.deleteOwned);
        bool deleted = false;
        // The fake sets the flag when it is destroyed, so the test can see the deletion without
        // touching freed memory.
        auto* cell = new CFakeLayoutCell(10, 5, &deleted);
        {
            CGroupLayoutCell group(0, 0, 0, 0, 0, eLayoutTypeHorizontal);
            group.AddCell(cell, CLayoutOptions(), c.owned);
            group.EnableLayout(true);
            group.RemoveCell(cell, c.deleteOwned);
            EXPECT_EQ(c.deleted, deleted);
            // The child leaves the group's layout in all four cases, deleted or not.
            EXPECT_EQ(0, group.GetSize().width);
        }
        // A child that was not deleted belongs to the test again, even if the group owned it
        // before. The group itself is destroyed by now, so these queries must not reach it.
        if (!deleted)
        {
            EXPECT_FALSE(cell->HasParent());
            EXPECT_TRUE(cell->IsDisplayed()) << "its former group is gone";
            delete cell;
        }
    }
}

TEST(CGroupLayoutCell, ChildrenThatOutliveTheirGroupNoLongerPointAtIt)
{
    struct Case
    {
        const char* name;
        void (*leave)(CGroupLayoutCell& group, CFakeLayoutCell& child);
    };
    const Case cases[] = {
        {"RemoveCell", [](CGroupLayoutCell& g, CFakeLayoutCell& c) { g.RemoveCell(&c, true); }},
        {"Clear", [](CGroupLayoutCell& g, CFakeLayoutCell&) { g.Clear(); }},
        {"destruction", [](CGroupLayoutCell&, CFakeLayoutCell&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Lives on the stack and is added as not owned; the group must let go of it without
        // deleting it.
        CFakeLayoutCell child(10, 5);
        {
            auto group = std::make_unique<CGroupLayoutCell>(0, 0, 0, 0, 0, eLayoutTypeHorizontal);
            group->AddCell(&child, CLayoutOptions(), false);
            // Hiding the group makes the parent link observable: the child's own flag stays on, so
            // it counts as not displayed just as long as it still asks the group.
            group->SetDisplay(false);
            ASSERT_FALSE(child.IsDisplayed());
            // The destruction case does nothing here; the group goes at the end of this block.
            c.leave(*group, child);
        }
        EXPECT_FALSE(child.HasParent());
        EXPECT_TRUE(child.IsDisplayed());
        // With a leftover parent pointer this would call into the destroyed group.
        child.DetachFromParent();
    }
}

TEST(CGroupLayoutCell, ClearClearsEveryChildDeletesTheOwnedOnesAndRelaysOut)
{
    bool ownedDeleted = false;
    // Declared before the group, so it is destroyed after it and the group does not hold a dead
    // child.
    CFakeLayoutCell kept(10, 5);
    CFilledGroup row(eLayoutTypeHorizontal, 1, 0, 0);
    auto* owned = new CFakeLayoutCell(10, 5, &ownedDeleted);
    row.group.AddCell(owned, CLayoutOptions(), true);
    row.group.AddCell(&kept, CLayoutOptions(), false);
    row.group.EnableLayout(true);
    ASSERT_EQ(22, row.group.GetSize().width);

    row.group.Clear();
    EXPECT_TRUE(ownedDeleted);
    // The group calls Clear on the child it does not own and leaves the object alive.
    EXPECT_EQ(1, kept.clears);
    // 22 was 1 + 10 + 10 + 1; the two margins remain, which shows that Clear laid the group out
    // again.
    EXPECT_EQ(2, row.group.GetSize().width);
    EXPECT_EQ(nullptr, row.group.GetInsertPosition());
}

TEST(CGroupLayoutCell, AChildsClearThatRelaysTheGroupOutSkipsTheChildrenAlreadyGone)
{
    // The inner group's Clear changes its size and so re-lays out the outer group while the
    // outer one is still clearing.
    CGroupLayoutCell inner(0, 0, 0, 0, 0, eLayoutTypeHorizontal);
    CGroupLayoutCell outer(0, 0, 0, 0, 0, eLayoutTypeHorizontal);
    // The owned fake stands before the inner group, so the layout that the inner Clear sets off
    // can come when the fake is already deleted and must not touch it.
    outer.AddCell(new CFakeLayoutCell(10, 5), CLayoutOptions(), true);
    inner.AddCell(new CFakeLayoutCell(20, 5), CLayoutOptions(), true);
    outer.AddCell(&inner, CLayoutOptions(), false);
    outer.EnableLayout(true);
    ASSERT_EQ(30, outer.GetSize().width);

    outer.Clear();
    EXPECT_EQ(0, outer.GetSize().width);
    // Clearing goes down the tree: the inner group has lost its own child too, although the outer
    // group does not own it.
    EXPECT_EQ(0, inner.GetSize().width);
    EXPECT_FALSE(inner.HasParent());
}

TEST(CGroupLayoutCell, SetAutoSizeChangesBothFlagsWhenEitherDiffers)
{
    CFilledGroup row(eLayoutTypeHorizontal, 0, 0, 0);
    row.Add(10, 5);
    row.group.SetRequestedSize(C2DSize(40, 30));
    // Leaves the flags different: width fixed at 40, height still automatic at 5.
    row.group.SetAutoWidth(false);
    row.group.EnableLayout(true);
    ASSERT_EQ(40, row.group.GetSize().width);
    ASSERT_EQ(5, row.group.GetSize().height);

    // The width flag is already off, so a check of that flag alone would stop here and leave the
    // height at 5.
    row.group.SetAutoSize(false);
    EXPECT_FALSE(row.group.IsAutoHeight());
    EXPECT_EQ(30, row.group.GetSize().height);

    row.group.SetAutoSize(true);
    EXPECT_EQ(10, row.group.GetSize().width);
    EXPECT_EQ(5, row.group.GetSize().height);
}

TEST(CGroupLayoutCell, TheRequestedSizeTakesAnyValueAsItIs)
{
    CFilledGroup row(eLayoutTypeHorizontal, 0, 0, 0);
    row.Add(10, 5);
    row.group.SetAutoSize(false);
    // Negative sizes are not raised to zero, and -1 has no special meaning as it does for a
    // relative size.
    row.group.SetRequestedSize(C2DSize(-1, -1));
    row.group.EnableLayout(true);
    EXPECT_EQ(-1, row.group.GetSize().width);
    EXPECT_EQ(-1, row.group.GetSize().height);
}

TEST(CGroupLayoutCell, TheOptionsCopyRelaysTheGroupOutAndTheCallersObjectIsForgotten)
{
    CLayoutOptions mine;
    // Attached before the options are copied, so a copy that took the listeners along would raise
    // this count when it changes.
    OrvexTest::CListening myChanges(mine.GetChangedEvent());
    CFilledGroup row(eLayoutTypeHorizontal, 0, 0, 0);
    row.Add(10, 5);
    auto* cell = new CFakeLayoutCell(10, 5);
    // The group works with its own copy of the options. The returned pointer is the handle for
    // later changes.
    ILayoutOptions* copy = row.group.AddCell(cell, mine, true);
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(static_cast<ILayoutOptions*>(&mine), copy);
    row.group.EnableLayout(true);
    ASSERT_EQ(10, cell->X());

    // Notifies the listener once, but the group does not read this object again, even in an
    // explicit layout.
    mine.SetHPosition(50);
    row.group.Relayout();
    EXPECT_EQ(10, cell->X());
    EXPECT_EQ(20, row.group.GetSize().width);

    // Changing the copy lays the group out at once: the second cell moves from 10 to 50 and the
    // width becomes 50 + 10 = 60.
    copy->SetHPosition(50);
    EXPECT_EQ(50, cell->X());
    EXPECT_EQ(60, row.group.GetSize().width);
    EXPECT_EQ(1, myChanges.Count());
}

TEST(CGroupLayoutCell, AGroupEnablesItsChildrenBeforeItselfAndLaysOutOnce)
{
    CFilledGroup row(eLayoutTypeHorizontal, 0, 0, 0);
    CFakeLayoutCell* first = row.Add(10, 5);
    CFakeLayoutCell* second = row.Add(10, 5);
    // Makes the fake record whether the group's layout was already on when its own was enabled.
    first->watchedParent = &row.group;
    row.group.EnableLayout(true);
    EXPECT_FALSE(first->parentEnabledFirst);
    // While the children are being enabled the group's layout is still off, so their first sizes
    // do not set off a group layout each. One pass then places both.
    EXPECT_EQ(1, first->places);
    EXPECT_EQ(1, second->places);
    EXPECT_EQ(20, row.group.GetSize().width);
}
