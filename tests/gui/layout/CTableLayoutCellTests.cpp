/*
 * Checks how a table forms columns and rows from its cells and places them. Rows are added first,
 * with a relative and a pixel height where -1 switches either off, and cells go into the current
 * row; columns run through all rows, so a cell in one row can move cells in another. CFilledTable
 * adds owned fakes, and LaidOut enables layout and returns the resulting size. Further tests cover
 * the two insertion points, removal, who deletes a cell and the link from a cell to its table.
 */
#include <memory>

#include <gtest/gtest.h>

#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CTableLayoutCell.h"
#include "tests/gui/layout/FakeLayoutCell.h"

using namespace Orvex::Layout;
using namespace Orvex::Core::Align;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using OrvexTest::CFakeLayoutCell;

namespace {

/// A table with hm = hs = 2 and vm = vs = 1, filled with owned fake cells aligned top left.
class CFilledTable
{
public:
    // The arguments are width, height, horizontal and vertical margin, then horizontal and
    // vertical spacing.
    CFilledTable() : table(0, 0, 2, 1, 2, 1) {}

    CFakeLayoutCell* Add(int width, int height, CLayoutOptions options = TopLeft())
    {
        auto* cell = new CFakeLayoutCell(width, height);
        // A row must have been added before. Without one the table refuses the cell and does not
        // take it over.
        EXPECT_NE(nullptr, table.AddCell(cell, options, true));
        return cell;
    }

    // Fresh options centre a cell horizontally. Starting from top left keeps the expected
    // positions equal to the column and row edges.
    static CLayoutOptions TopLeft()
    {
        CLayoutOptions options;
        options.SetHAlign(eHAlignLeft);
        options.SetVAlign(eVAlignTop);
        return options;
    }

    C2DSize LaidOut()
    {
        table.EnableLayout(true);
        // On a repeated call layout is already on and enabling has nothing to do, so the explicit
        // layout brings the size up to date.
        table.Relayout();
        return table.GetSize();
    }

    CTableLayoutCell table;
};

} // namespace

TEST(CTableLayoutCell, ColumnsTakeTheirWidestCellAndRowsTheirHighest)
{
    CFilledTable t;
    // Neither a relative nor a pixel height: the row is as high as its highest cell.
    t.table.AddRow(-1.0f, -1);
    CFakeLayoutCell* a = t.Add(10, 5);
    CFakeLayoutCell* b = t.Add(20, 8);
    C2DSize size = t.LaidOut();
    // 2 + 10 + 2 + 20 + 2 = 36, and 1 + 8 + 1 = 10 with the higher of the two cells.
    EXPECT_EQ(36, size.width);
    EXPECT_EQ(10, size.height);

    t.table.AddRow(-1.0f, -1);
    // Layout is already on, so adding the cell lays the table out. It widens the first column from
    // 10 to 30, which makes the table 20 wider and later moves b, a cell of the other row.
    CFakeLayoutCell* c = t.Add(30, 4);
    size = t.table.GetSize();
    EXPECT_EQ(56, size.width);
    EXPECT_EQ(15, size.height);

    t.table.LayoutAt(C2DPoint(100, 200));
    EXPECT_EQ(102, a->X());
    EXPECT_EQ(201, a->Y());
    EXPECT_EQ(102 + 30 + 2, b->X());
    EXPECT_EQ(201, b->Y());
    EXPECT_EQ(102, c->X());
    EXPECT_EQ(201 + 8 + 1, c->Y());
}

TEST(CTableLayoutCell, APixelRowIsItsHeightWhateverItsCells)
{
    // One cell lower and one higher than the 12 pixel row. Neither changes the row, so the next
    // row starts at 14 in both cases.
    for (int cellHeight : {5, 30})
    {
        SCOPED_TRACE(cellHeight);
        CFilledTable t;
        t.table.AddRow(0.5f, 12); // the pixel height wins over the relative one
        t.Add(10, cellHeight);
        t.table.AddRow(-1.0f, -1);
        CFakeLayoutCell* below = t.Add(10, 3);
        const C2DSize size = t.LaidOut();
        EXPECT_EQ(1 + 12 + 1 + 3 + 1, size.height);
        EXPECT_EQ(1 + 12 + 1, below->Y());
    }
}

TEST(CTableLayoutCell, ARelativeRowFillsItsShareWhenPlacedAndCountsAsZeroInTheAutomaticHeight)
{
    CTableLayoutCell table(0, 100, 0, 10, 0, 0);
    table.AddRow(0.5f, -1);
    CLayoutOptions full = CFilledTable::TopLeft();
    // The relative height of a cell is a share of its row, not of the table.
    full.SetRelativeHeight(1.0f);
    auto* filling = new CFakeLayoutCell(10, 3);
    table.AddCell(filling, full, true);
    table.AddRow(-1.0f, -1);
    auto* below = new CFakeLayoutCell(10, 6);
    table.AddCell(below, CFilledTable::TopLeft(), true);

    table.EnableLayout(true);
    // With automatic height the relative row counts as 0, because its share would depend on the
    // very height being worked out. The margins and the 6 pixel row remain.
    EXPECT_EQ(10 + 6 + 10, table.GetSize().height);

    // Brings in the height of 100 from the constructor. The inner height is 80, the row gets half
    // of it, and the cell fills those 40 pixels.
    table.SetAutoHeight(false);
    table.LayoutAt(C2DPoint(0, 0));
    EXPECT_EQ(100, table.GetSize().height);
    EXPECT_EQ(40, filling->Height());
    EXPECT_EQ(10 + 40, below->Y());
}

TEST(CTableLayoutCell, ARelativeCellWidthIsAShareOfTheTablesInnerWidth)
{
    CTableLayoutCell table(100, 0, 10, 0, 0, 0);
    table.SetAutoWidth(false);
    table.AddRow(-1.0f, -1);
    table.AddCell(new CFakeLayoutCell(30, 5), CFilledTable::TopLeft(), true);
    CLayoutOptions quarter = CFilledTable::TopLeft();
    quarter.SetRelativeWidth(0.25f);
    auto* cell = new CFakeLayoutCell(70, 5);
    table.AddCell(cell, quarter, true);
    table.EnableLayout(true);
    // A quarter of 100 - 2 * 10 = 80, not of the 50 pixels left beside the first cell.
    EXPECT_EQ(20, cell->Width());
    EXPECT_EQ(10 + 30, cell->X());
}

TEST(CTableLayoutCell, EachCellSitsInItsColumnByItsOwnAlignment)
{
    struct Case
    {
        int align;
        int x; // relative to the column
        int y; // relative to the row
    };
    // The column is 30 wide and the row 12 high; the cell is 10 by 4.
    const Case cases[] = {{0, 0, 0}, {1, 10, 4}, {2, 20, 8}, {5, -1, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align);
        CFilledTable t;
        t.table.AddRow(-1.0f, -1);
        // This cell of the first row makes the shared column 30 wide, which gives the narrower
        // cell below room to move.
        t.Add(30, 12);
        CLayoutOptions options;
        options.SetHAlign(static_cast<EHAlign>(c.align));
        options.SetVAlign(static_cast<EVAlign>(c.align));
        t.table.AddRow(-1.0f, 12);
        CFakeLayoutCell* cell = t.Add(10, 4, options);
        t.LaidOut();
        t.table.LayoutAt(C2DPoint(50, 50));
        const int column = 50 + 2;
        const int row = 50 + 1 + 12 + 1;
        EXPECT_EQ(c.x < 0 ? 0 : column + c.x, cell->X());
        EXPECT_EQ(c.y < 0 ? 0 : row + c.y, cell->Y());
    }
}

TEST(CTableLayoutCell, AHiddenCellTakesNoColumn)
{
    // Cells of 10, 20 (hidden) and 30: two columns, so the table is 2 + 10 + 2 + 30 + 2 wide,
    // with no third column or spacing left over from the hidden cell.
    CFilledTable t;
    t.table.AddRow(-1.0f, -1);
    t.Add(10, 5);
    // Its height of 50 must not count either; the row stays 5 high.
    CFakeLayoutCell* hidden = t.Add(20, 50);
    CFakeLayoutCell* after = t.Add(30, 5);
    hidden->SetDisplay(false);
    const C2DSize size = t.LaidOut();
    EXPECT_EQ(2 + 10 + 2 + 30 + 2, size.width);
    EXPECT_EQ(1 + 5 + 1, size.height);
    EXPECT_EQ(2 + 10 + 2, after->X());
    EXPECT_EQ(0, hidden->X());
    EXPECT_EQ(0, hidden->Y());

    // Shown again, it takes its column back.
    hidden->SetDisplay(true);
    EXPECT_EQ(2 + 10 + 2 + 20 + 2 + 30 + 2, t.LaidOut().width);
    EXPECT_EQ(2 + 10 + 2 + 20 + 2, after->X());
}

TEST(CTableLayoutCell, ARelativeCellEqualToItsNaturalWidthStillTakesItsColumn)
{
    // A 50% cell that is 50 wide already: its column must still be 50 wide, so the centred
    // cell starts at its column and the 30 cell behind it.
    CTableLayoutCell table(100, 0, 0, 0, 0, 0);
    table.SetAutoWidth(false);
    table.AddRow(-1.0f, -1);
    CLayoutOptions half;
    half.SetHAlign(eHAlignCenter);
    half.SetVAlign(eVAlignTop);
    half.SetRelativeWidth(0.5f);
    auto* relative = new CFakeLayoutCell(50, 5);
    table.AddCell(relative, half, true);
    auto* fixed = new CFakeLayoutCell(30, 5);
    table.AddCell(fixed, CFilledTable::TopLeft(), true);
    table.EnableLayout(true);
    // Counted as 0 wide, the column would centre the 50 pixel cell at -25 and put the next cell at
    // 0.
    EXPECT_EQ(50, relative->Width());
    EXPECT_EQ(0, relative->X());
    EXPECT_EQ(50, fixed->X());
}

TEST(CTableLayoutCell, TheInternalAlignmentMovesTheWholeGrid)
{
    CFilledTable t;
    t.table.AddRow(-1.0f, -1);
    CFakeLayoutCell* cell = t.Add(10, 5);
    t.table.SetAutoSize(false);
    // Leaves 34 - 14 = 20 pixels free across and 27 - 7 = 20 down. Right alignment shifts the grid
    // by all 20, centring by 10.
    t.table.SetRequestedSize(C2DSize(34, 27));
    t.table.SetInternalAlignment(CAlignment{eHAlignRight, eVAlignCenter});
    t.LaidOut();
    // Content 14 by 7.
    EXPECT_EQ(2 + 20, cell->X());
    EXPECT_EQ(1 + 10, cell->Y());
}

TEST(CTableLayoutCell, CellsNeedARowAndGoToTheCurrentRow)
{
    CFilledTable t;
    auto* orphan = new CFakeLayoutCell(10, 5);
    // The table has no row yet. A refused cell stays with the caller even when it was offered as
    // owned, so the test deletes it.
    EXPECT_EQ(nullptr, t.table.AddCell(orphan, CFilledTable::TopLeft(), true));
    EXPECT_FALSE(orphan->HasParent());
    delete orphan;
    EXPECT_EQ(nullptr, t.table.AddCell(nullptr, CFilledTable::TopLeft(), true));

    ITableLayoutRow* first = t.table.AddRow(-1.0f, -1);
    EXPECT_EQ(first, t.table.GetInsertRow());
    CFakeLayoutCell* a = t.Add(10, 5);
    ITableLayoutRow* second = t.table.AddRow(-1.0f, -1);
    CFakeLayoutCell* b = t.Add(10, 6);

    // Makes the first row current again; the next cell goes behind a, not into the newest row.
    EXPECT_EQ(first, t.table.SetInsertRow(first));
    CFakeLayoutCell* c = t.Add(10, 7);
    // A new row goes directly behind the current one, not to the end of the table, and becomes
    // current itself.
    ITableLayoutRow* middle = t.table.AddRow(-1.0f, -1);
    CFakeLayoutCell* d = t.Add(10, 8);
    EXPECT_EQ(middle, t.table.GetInsertRow());
    EXPECT_NE(second, middle);

    t.LaidOut();
    // Rows: first (a, c), middle (d), second (b).
    EXPECT_EQ(1, a->Y());
    EXPECT_EQ(2 + 10 + 2, c->X());
    EXPECT_EQ(1, c->Y());
    // The first row is 7 high because of c, so the middle row starts at 9. That row is 8 high,
    // which puts b at 18.
    EXPECT_EQ(1 + 7 + 1, d->Y());
    EXPECT_EQ(1 + 7 + 1 + 8 + 1, b->Y());

    // Null clears the current row and with it the cell position, so adding is refused again
    // although the table has rows.
    EXPECT_EQ(nullptr, t.table.SetInsertRow(nullptr));
    EXPECT_EQ(nullptr, t.table.GetInsertRow());
    EXPECT_EQ(nullptr, t.table.GetInsertPosition());
    auto* refused = new CFakeLayoutCell(1, 1);
    EXPECT_EQ(nullptr, t.table.AddCell(refused, CFilledTable::TopLeft(), true));
    delete refused;
}

TEST(CTableLayoutCell, TheCellInsertionPointFollowsTheCellItWasSetBehind)
{
    CFilledTable t;
    t.table.AddRow(-1.0f, -1);
    CFakeLayoutCell* a = t.Add(10, 5);
    CFakeLayoutCell* b = t.Add(10, 5);
    t.table.AddRow(-1.0f, -1);
    CFakeLayoutCell* c = t.Add(10, 5);

    // Also switches the current row: the last cell went into the second row, and the next one goes
    // into the row of a.
    t.table.SetInsertPosition(a);
    EXPECT_EQ(a, t.table.GetInsertPosition());
    CFakeLayoutCell* afterA = t.Add(10, 5);

    // Null means the start of the current row, which is still the top one, so the next cell goes
    // in front of a.
    t.table.SetInsertPosition(nullptr);
    EXPECT_EQ(nullptr, t.table.GetInsertPosition());
    CFakeLayoutCell* first = t.Add(10, 5);

    CFakeLayoutCell stranger(1, 1);
    // A cell from outside the table sends the insertion point to the end of the last row, behind
    // c.
    t.table.SetInsertPosition(&stranger);
    EXPECT_EQ(c, t.table.GetInsertPosition());
    CFakeLayoutCell* last = t.Add(10, 5);

    t.LaidOut();
    const CFakeLayoutCell* topRow[] = {first, a, afterA, b};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // Each column is 10 wide with a spacing of 2, so the cells start 12 apart behind the
        // margin.
        EXPECT_EQ(2 + 12 * i, topRow[i]->X());
        EXPECT_EQ(1, topRow[i]->Y());
    }
    EXPECT_EQ(2, c->X());
    EXPECT_EQ(14, last->X());
    EXPECT_EQ(1 + 5 + 1, last->Y());
}

TEST(CTableLayoutCell, RemovingCellsAndRowsShrinksColumnsAndRows)
{
    CFilledTable t;
    t.table.AddRow(-1.0f, -1);
    t.Add(10, 5);
    CFakeLayoutCell* wide = t.Add(20, 5);
    ITableLayoutRow* second = t.table.AddRow(-1.0f, -1);
    t.Add(10, 4);
    ASSERT_EQ(36, t.LaidOut().width);
    ASSERT_EQ(1 + 5 + 1 + 4 + 1, t.table.GetSize().height);

    // No other row has a second cell, so that column disappears together with its spacing: 2 + 10
    // + 2.
    t.table.RemoveCell(wide, true);
    EXPECT_EQ(2 + 10 + 2, t.table.GetSize().width) << "one column left";

    // The row can remove itself from the table, with its cell and the spacing in front of it.
    second->Remove();
    EXPECT_EQ(1 + 5 + 1, t.table.GetSize().height) << "one row and no spacing left";
}

TEST(CTableLayoutCell, RemovingARowMovesBothInsertionPointsToTheEnd)
{
    CFilledTable t;
    ITableLayoutRow* first = t.table.AddRow(-1.0f, -1);
    t.Add(10, 5);
    ITableLayoutRow* second = t.table.AddRow(-1.0f, -1);
    t.Add(10, 5);
    ITableLayoutRow* third = t.table.AddRow(-1.0f, -1);
    CFakeLayoutCell* c = t.Add(10, 5);

    t.table.SetInsertRow(first);
    // The current row is not the one removed, yet the insertion point leaves it and goes to the
    // last row and the last cell.
    t.table.RemoveRow(second);
    EXPECT_EQ(third, t.table.GetInsertRow());
    EXPECT_EQ(c, t.table.GetInsertPosition());

    t.table.SetInsertRow(first);
    t.table.RemoveRow(nullptr); // not a row of the table: only the insertion points move
    EXPECT_EQ(third, t.table.GetInsertRow());
}

TEST(CTableLayoutCell, AnEmptiedTableTakesTheSizeOfAnEmptyTable)
{
    struct Case
    {
        const char* name;
        void (*empty)(CTableLayoutCell& table, CFakeLayoutCell* cell);
        // Clear drops the rows too, so the margins remain: 4 by 2. With the cell alone removed,
        // the three rows stay: 2 + 2 spacings + 12 = 16, as the relative and the empty automatic
        // row count 0. Without the cell's row, one spacing remains: 2 + 1 + 12 = 15.
        C2DSize size;
    };
    // Rows: pixel height 12, automatic, relative 0.5; margins hm 2, vm 1; spacing vs 1.
    const Case cases[] = {
        {"Clear", [](CTableLayoutCell& t, CFakeLayoutCell*) { t.Clear(); }, C2DSize(4, 2)},
        {"every cell removed", [](CTableLayoutCell& t, CFakeLayoutCell* c) { t.RemoveCell(c, true); },
         C2DSize(4, 2 + 2 * 1 + 12)},
        {"the cell's row removed", [](CTableLayoutCell& t, CFakeLayoutCell*) { t.RemoveRow(t.GetInsertRow()); },
         C2DSize(4, 2 + 1 + 12)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFilledTable t;
        t.table.AddRow(-1.0f, 12);
        t.table.AddRow(0.5f, -1);
        t.table.AddRow(-1.0f, -1);
        // Added last, so its row is still the current one; the case that removes GetInsertRow
        // relies on this.
        CFakeLayoutCell* cell = t.Add(30, 20);
        ASSERT_EQ(34, t.LaidOut().width);
        c.empty(t.table, cell);
        EXPECT_EQ(c.size.width, t.table.GetSize().width);
        EXPECT_EQ(c.size.height, t.table.GetSize().height);
    }
}

TEST(CTableLayoutCell, CellsThatOutliveTheirTableNoLongerPointAtIt)
{
    struct Case
    {
        const char* name;
        void (*leave)(CTableLayoutCell& table, ITableLayoutRow* row, CFakeLayoutCell& cell);
    };
    const Case cases[] = {
        {"RemoveCell", [](CTableLayoutCell& t, ITableLayoutRow*, CFakeLayoutCell& c) { t.RemoveCell(&c, true); }},
        {"RemoveRow", [](CTableLayoutCell& t, ITableLayoutRow* r, CFakeLayoutCell&) { t.RemoveRow(r); }},
        {"row Remove", [](CTableLayoutCell&, ITableLayoutRow* r, CFakeLayoutCell&) { r->Remove(); }},
        {"Clear", [](CTableLayoutCell& t, ITableLayoutRow*, CFakeLayoutCell&) { t.Clear(); }},
        {"destruction", [](CTableLayoutCell&, ITableLayoutRow*, CFakeLayoutCell&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFakeLayoutCell cell(10, 5);
        {
            auto table = std::make_unique<CTableLayoutCell>(0, 0, 0, 0, 0, 0);
            ITableLayoutRow* row = table->AddRow(-1.0f, -1);
            // Not owned, so none of the ways out may delete this stack object, even where
            // RemoveCell is asked to.
            table->AddCell(&cell, CLayoutOptions(), false);
            // A hidden table makes the cell report itself as not displayed while it still has its
            // parent, so the check after the block shows whether the link is cut.
            table->SetDisplay(false);
            ASSERT_FALSE(cell.IsDisplayed());
            c.leave(*table, row, cell);
        }
        EXPECT_FALSE(cell.HasParent());
        EXPECT_TRUE(cell.IsDisplayed());
        EXPECT_EQ(0, cell.clears) << "the table does not clear its cells";
        cell.DetachFromParent();
    }
}

TEST(CTableLayoutCell, OwnedCellsGoWithTheirRow)
{
    bool deleted = false;
    CFilledTable t;
    ITableLayoutRow* row = t.table.AddRow(-1.0f, -1);
    t.table.AddCell(new CFakeLayoutCell(10, 5, &deleted), CLayoutOptions(), true);
    // Removing a row deletes its owned cells without a separate request. No row is left
    // afterwards, so there is no current one.
    row->Remove();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, t.table.GetInsertRow());
}

TEST(CTableLayoutCell, ATableEnablesItselfBeforeItsCells)
{
    CFilledTable t;
    t.table.AddRow(-1.0f, -1);
    CFakeLayoutCell* cell = t.Add(10, 5);
    cell->watchedParent = &t.table;
    t.table.EnableLayout(true);
    // The reverse of a group, which enables its children first. The size checked next must come
    // out right in this order as well.
    EXPECT_TRUE(cell->parentEnabledFirst);
    EXPECT_EQ(2 + 10 + 2, t.table.GetSize().width);
}

TEST(CTableLayoutCell, ChangingACellsOptionsRelaysTheTableOut)
{
    CFilledTable t;
    t.table.AddRow(-1.0f, -1);
    // Makes the column 30 wide, so the 10 pixel cell below has 20 pixels to move in.
    t.Add(30, 5);
    t.table.AddRow(-1.0f, -1);
    // As with a group, the returned options are the ones the table uses; the temporary passed in
    // is gone after this statement.
    ILayoutOptions* options = t.table.AddCell(new CFakeLayoutCell(10, 5), CFilledTable::TopLeft(), true);
    // The cell added last is the insertion point, which gives back the fake created inside the
    // call.
    CFakeLayoutCell* cell = dynamic_cast<CFakeLayoutCell*>(t.table.GetInsertPosition());
    ASSERT_NE(nullptr, cell);
    t.LaidOut();
    ASSERT_EQ(2, cell->X());
    // No explicit layout follows: the change itself moves the cell to the right edge of its
    // column.
    options->SetHAlign(eHAlignRight);
    EXPECT_EQ(2 + 20, cell->X());
}
