/*
 * Checks what a cell does by itself and what it passes on to its parent. Size, display or layout
 * changes mark a cell dirty or lay it out, and with a parent the change climbs until a cell keeps
 * its size. Fake cells count size updates and placements, and CListening counts notifications from
 * the moment it is attached. The last tests cover layout options: when a setter notifies, how NaN
 * is treated and what a copy takes along.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/CountingListener.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "tests/gui/layout/FakeLayoutCell.h"

using namespace Orvex::Layout;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using OrvexTest::CFakeLayoutCell;
using OrvexTest::CListening;

namespace {

// Returns a heap object; the caller has to hand it to a group as owned or delete it.
CGroupLayoutCell* NewRow(int hMargin = 0, int spacing = 0)
{
    return new CGroupLayoutCell(0, 0, hMargin, 0, spacing, eLayoutTypeHorizontal);
}

} // namespace

TEST(CLayoutCell, StartsDirtyDisplayedWithoutParentAndWithLayoutOff)
{
    CFakeLayoutCell cell(10, 5);
    EXPECT_TRUE(cell.IsDirty());
    EXPECT_TRUE(cell.GetDisplay());
    EXPECT_TRUE(cell.IsDisplayed());
    EXPECT_FALSE(cell.HasParent());
    EXPECT_FALSE(cell.IsLayoutEnabled());
    // 10 by 5 is the natural size. The actual size stays 0 until the first layout.
    EXPECT_EQ(0, cell.Width());
    EXPECT_EQ(0, cell.GetPosition().x);
}

TEST(CLayoutCell, SetSizeNotifiesAndMarksDirtyOnlyWhenTheSizeChanges)
{
    CFakeLayoutCell cell(10, 5);
    // Works although layout was not enabled, and leaves the cell clean. The listener comes
    // afterwards, so it does not count this first change from 0 to 10 by 5.
    cell.LayoutAt(C2DPoint(0, 0));
    ASSERT_FALSE(cell.IsDirty());
    CListening changes(cell.GetSizeChangedEvent());

    cell.SetSize(C2DSize(10, 5));
    EXPECT_EQ(0, changes.Count());
    EXPECT_FALSE(cell.IsDirty());

    // One differing dimension is enough to notify and to mark the cell dirty.
    cell.SetSize(C2DSize(10, 6));
    EXPECT_EQ(1, changes.Count());
    EXPECT_TRUE(cell.IsDirty());
    EXPECT_EQ(6, cell.Height());
}

TEST(CLayoutCell, UpdateLayoutWhileDisabledOnlyMarksDirtyAndTheFirstEnableLaysOutOnce)
{
    CFakeLayoutCell cell(10, 5);
    // While layout is off, requests are not queued; they leave the dirty flag set, so two of them
    // cost one layout later.
    cell.UpdateLayout();
    cell.UpdateLayout();
    EXPECT_TRUE(cell.IsDirty());
    EXPECT_EQ(0, cell.sizeUpdates);
    EXPECT_EQ(0, cell.places);

    cell.EnableLayout(true);
    EXPECT_EQ(1, cell.sizeUpdates);
    EXPECT_EQ(1, cell.places);
    EXPECT_EQ(10, cell.Width());
    EXPECT_FALSE(cell.IsDirty());

    // A clean cell has nothing to do.
    cell.EnableLayout(true);
    EXPECT_EQ(1, cell.places);
}

TEST(CLayoutCell, ARootReplacesItsContentWhereItAlreadyIs)
{
    CFakeLayoutCell cell(10, 5);
    cell.EnableLayout(true);
    cell.LayoutAt(C2DPoint(7, 8));
    // Changes the natural size and asks for a layout. Without a parent to decide the position, the
    // cell has to reuse its own; otherwise it would jump back to (0, 0).
    cell.Grow(30, 5);
    EXPECT_EQ(30, cell.Width());
    EXPECT_EQ(7, cell.X());
    EXPECT_EQ(8, cell.Y());
}

TEST(CLayoutCell, SetDisplayOnACellWithoutParentReplacesItWhereItIs)
{
    CFakeLayoutCell cell(10, 5);
    cell.EnableLayout(true);
    cell.LayoutAt(C2DPoint(7, 8));
    const int places = cell.places;

    cell.SetDisplay(true);
    EXPECT_EQ(places, cell.places) << "an unchanged flag does nothing";

    // There is no parent that could react to the change, so the cell lays itself out, once and at
    // its old position.
    cell.SetDisplay(false);
    EXPECT_FALSE(cell.GetDisplay());
    EXPECT_EQ(places + 1, cell.places);
    EXPECT_EQ(7, cell.X());
    EXPECT_EQ(8, cell.Y());
}

TEST(CLayoutCell, SetDisplayOffRelaysTheParentOutAlthoughTheSizeIsUnchanged)
{
    CGroupLayoutCell group(0, 0, 2, 0, 5, eLayoutTypeHorizontal);
    auto* first = new CFakeLayoutCell(10, 4);
    auto* second = new CFakeLayoutCell(20, 4);
    group.AddCell(first, CLayoutOptions(), true);
    group.AddCell(second, CLayoutOptions(), true);
    group.EnableLayout(true);
    // 2 + 10 + 5 = 17.
    ASSERT_EQ(17, second->X());

    // The cell keeps its width of 10, so no size change would tell the group. The change of the
    // flag itself has to reach the parent.
    first->SetDisplay(false);
    EXPECT_EQ(10, first->Width());
    EXPECT_EQ(0, first->X()) << "a hidden child goes to (0, 0)";
    EXPECT_EQ(2, second->X());
    // 2 + 20 + 2: the hidden child's spacing is gone along with its width.
    EXPECT_EQ(24, group.GetSize().width);
}

TEST(CLayoutCell, IsDisplayedIsFalseUnderAnyAncestorWhoseDisplayIsOff)
{
    CGroupLayoutCell outer(0, 0, 0, 0, 0, eLayoutTypeVertical);
    CGroupLayoutCell* middle = NewRow();
    auto* leaf = new CFakeLayoutCell(10, 5);
    outer.AddCell(middle, CLayoutOptions(), true);
    middle->AddCell(leaf, CLayoutOptions(), true);

    outer.SetDisplay(false);
    // GetDisplay reports the cell's own flag, while IsDisplayed also asks the ancestors. Hiding a
    // group therefore leaves the flags below it alone, and they apply again when it is shown.
    EXPECT_TRUE(leaf->GetDisplay());
    EXPECT_FALSE(leaf->IsDisplayed());
    EXPECT_FALSE(middle->IsDisplayed());

    outer.SetDisplay(true);
    // The outer group is shown again, so the leaf is now hidden by its direct parent alone, and
    // nothing passes upwards.
    middle->SetDisplay(false);
    EXPECT_FALSE(leaf->IsDisplayed());
    EXPECT_TRUE(outer.IsDisplayed());
}

TEST(CLayoutCell, AChangeOfSizeClimbsToTheFirstCellWhoseSizeStays)
{
    // The outer group has a fixed size, so the growth stops there and it re-places its
    // children where it is.
    CGroupLayoutCell outer(100, 50, 0, 0, 0, eLayoutTypeHorizontal);
    outer.SetAutoSize(false);
    // With margin 1 this row is 1 + 10 + 1 = 12 wide, which puts the next cell at 3 + 12.
    CGroupLayoutCell* inner = NewRow(1, 0);
    auto* leaf = new CFakeLayoutCell(10, 5);
    auto* after = new CFakeLayoutCell(10, 5);
    outer.AddCell(inner, CLayoutOptions(), true);
    outer.AddCell(after, CLayoutOptions(), true);
    inner->AddCell(leaf, CLayoutOptions(), true);
    outer.EnableLayout(true);
    outer.LayoutAt(C2DPoint(3, 0));
    ASSERT_EQ(3 + 12, after->X());

    // The inner row takes its content's width and grows to 1 + 30 + 1 = 32, so the change climbs
    // on. The outer group stays 100 wide but has to move its second child to 35.
    leaf->Grow(30, 5);
    EXPECT_EQ(32, inner->GetSize().width);
    EXPECT_EQ(3 + 32, after->X());
    EXPECT_EQ(100, outer.GetSize().width);
    EXPECT_EQ(3, outer.GetPosition().x);
}

TEST(CLayoutCell, DetachFromParentLeavesTheGroupWithoutDeletingTheCell)
{
    bool deleted = false;
    CGroupLayoutCell group(0, 0, 0, 0, 0, eLayoutTypeHorizontal);
    auto* cell = new CFakeLayoutCell(10, 5, &deleted);
    group.AddCell(cell, CLayoutOptions(), true);
    group.EnableLayout(true);
    ASSERT_EQ(10, group.GetSize().width);

    // Ownership goes back to the caller: although the group owned the cell, detaching does not
    // delete it, and the test must.
    cell->DetachFromParent();
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(cell->HasParent());
    EXPECT_EQ(0, group.GetSize().width) << "the group laid out again without it";

    cell->DetachFromParent(); // without a parent: nothing
    EXPECT_FALSE(cell->HasParent());
    delete cell;
    EXPECT_TRUE(deleted);
}

TEST(CLayoutOptions, SettersNotifyOnlyWhenTheyChangeAValue)
{
    // NaN compares unequal to everything, itself included, so a plain test for a changed value
    // would notify each time.
    const float nan = std::nanf("");
    struct Case
    {
        const char* name;
        std::function<void(CLayoutOptions&)> change;
        // Expected count on fresh options. A position of 0 notifies because it becomes set,
        // whatever number was stored, and repeating it changes nothing more. Flex 0, centred
        // horizontal alignment and relative width -1 are the starting values, so setting them is
        // no change.
        int notifications;
    };
    const Case cases[] = {
        {"h position 0 on fresh options", [](CLayoutOptions& o) { o.SetHPosition(0); }, 1},
        {"v position 0 on fresh options", [](CLayoutOptions& o) { o.SetVPosition(0); }, 1},
        {"h position 0 twice", [](CLayoutOptions& o) { o.SetHPosition(0), o.SetHPosition(0); }, 1},
        {"flex 0", [](CLayoutOptions& o) { o.SetFlex(0.0f); }, 0},
        {"flex 2", [](CLayoutOptions& o) { o.SetFlex(2.0f); }, 1},
        {"h align center", [](CLayoutOptions& o) { o.SetHAlign(Orvex::Core::Align::eHAlignCenter); }, 0},
        {"v align bottom", [](CLayoutOptions& o) { o.SetVAlign(Orvex::Core::Align::eVAlignBottom); }, 1},
        {"relative width -1", [](CLayoutOptions& o) { o.SetRelativeWidth(-1.0f); }, 0},
        {"relative width NaN", [nan](CLayoutOptions& o) { o.SetRelativeWidth(nan); }, 0},
        {"relative height NaN", [nan](CLayoutOptions& o) { o.SetRelativeHeight(nan); }, 0},
        {"flex NaN", [nan](CLayoutOptions& o) { o.SetFlex(nan); }, 0},
        {"relative height 0.5", [](CLayoutOptions& o) { o.SetRelativeHeight(0.5f); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // New options for each case, since the counts depend on the starting values.
        CLayoutOptions options;
        CListening changes(options.GetChangedEvent());
        c.change(options);
        EXPECT_EQ(c.notifications, changes.Count());
    }
}

TEST(CLayoutOptions, AnExplicitPositionAppliesFromTheFirstSetEvenAtZero)
{
    CLayoutOptions options;
    // Whether a position is set is kept apart from its value, and separately for each axis; 0 is a
    // valid position and cannot stand for unset.
    EXPECT_FALSE(options.IsHPositionSet());
    options.SetHPosition(0);
    EXPECT_TRUE(options.IsHPositionSet());
    EXPECT_FALSE(options.IsVPositionSet());
}

TEST(CLayoutOptions, ANaNNeverReplacesAStoredNumber)
{
    CLayoutOptions options;
    options.SetRelativeWidth(0.25f);
    options.SetRelativeWidth(std::nanf(""));
    options.SetFlex(std::nanf(""));
    // The NaN is dropped and the earlier 0.25 stays. It does not reset the value to -1, and flex
    // likewise keeps its starting 0.
    EXPECT_EQ(0.25f, options.GetRelativeWidth());
    EXPECT_EQ(0.0f, options.GetFlex());
}

TEST(CLayoutOptions, ACopyKeepsTheValuesButNotTheListeners)
{
    CLayoutOptions source;
    source.SetHPosition(4);
    source.SetRelativeHeight(0.5f);
    source.SetFlex(2.0f);
    source.SetHAlign(Orvex::Core::Align::eHAlignRight);
    // Attached before the copy is made, so listeners that were copied along would be noticed
    // below.
    CListening sourceChanges(source.GetChangedEvent());

    CLayoutOptions copy(source);
    EXPECT_TRUE(copy.IsHPositionSet());
    // The unset state is copied too: a position that was not given does not become an explicit one
    // in the copy.
    EXPECT_FALSE(copy.IsVPositionSet());
    EXPECT_EQ(4, copy.GetHPosition());
    EXPECT_EQ(0.5f, copy.GetRelativeHeight());
    EXPECT_EQ(2.0f, copy.GetFlex());
    EXPECT_EQ(Orvex::Core::Align::eHAlignRight, copy.GetHAlign());

    copy.SetFlex(3.0f);
    EXPECT_EQ(0, sourceChanges.Count());
}
