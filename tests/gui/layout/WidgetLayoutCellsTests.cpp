/*
 * Lays out cells wrapping a light or a native widget and checks the size, position and visibility
 * that reach cell and widget. Fake child cells with a fixed natural size stand in for content, so
 * expected numbers follow from margins, frame and child sizes alone. Most cases build a widget,
 * wrap it in a cell, add children, enable layout and place the cell with LayoutAt; later setters
 * are expected to take effect without another explicit layout call. Sizes and points are compared
 * as text. Light widgets are deleted by the test itself, since the cells do not own them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CLightWidgetLayoutCell.h"
#include "gui/layout/CWidgetLayoutCell.h"
#include "tests/gui/LightWidgetsSupport.h"
#include "tests/gui/layout/FakeLayoutCell.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace Orvex::Layout;
using namespace LightWidgetsTest;
using OrvexTest::CFakeLayoutCell;

namespace {

// A native widget without a view whose content rectangle lies `frame` pixels inside it on
// every side; it may pretend to have a view and may have a parent widget.
class FramedWidget : public FakeHost
{
public:
    // With the default frame of 0 the content rectangle coincides with the widget's own area, so
    // only tests that pass a frame see an offset or a size difference.
    explicit FramedWidget(C2DSize size, int frame = 0) : frame(frame) { SetSize(size); }
    C2DSize GetClientSize() override
    {
        // Derived from the current size on each call, so it follows every resize the cell makes:
        // 60 x 30 with a frame of 2 leaves 56 x 26.
        C2DSize const size = GetSize();
        return C2DSize(size.width - 2 * frame, size.height - 2 * frame);
    }
    // The origin is relative to the widget, not to its parent: a frame of 5 gives (5, 5), which is
    // what a child widget's position has to be corrected by.
    C2DRectangle GetRectangle() override { return C2DRectangle(C2DPoint(frame, frame), GetClientSize()); }
    // The object's own address serves as a non-null view, so a test can switch between having a
    // view and not having one without creating a native window.
    void* GetNativeView() override { return hasView ? this : nullptr; }
    IWidget* GetParent() override { return parent; }

    int frame;
    bool hasView = false;
    // Not owned; the widget it points to must outlive the layout calls that ask for it.
    IWidget* parent = nullptr;
};

// Pins a cell to the top left of the space it gets, so that its expected position depends on
// margins, frame and preceding cells and not on spare room.
CLayoutOptions TopLeft()
{
    CLayoutOptions options;
    options.SetHAlign(Core::Align::eHAlignLeft);
    options.SetVAlign(Core::Align::eVAlignTop);
    return options;
}

// Comparing text instead of structs makes a failed expectation print both coordinates or both
// extents at once.
std::string Text(C2DPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
std::string Text(C2DSize s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

TEST(CLightWidgetLayoutCell, HasItsWidgetsSizeWhateverItsChildrenNeedUntilAutoSizingIsOn)
{
    FillWidget widget(C2DRectangle(0, 0, 40, 20));
    CLightWidgetLayoutCell cell(widget.widget, 3, 4, 0, eLayoutTypeHorizontal);
    auto* child = new CFakeLayoutCell(100, 100);
    cell.AddCell(child, TopLeft(), true);
    cell.EnableLayout(true);
    cell.LayoutAt(C2DPoint(30, 40));

    EXPECT_EQ(Text(cell.GetSize()), "40 x 20");
    EXPECT_EQ(Text(widget.widget->GetSize()), "40 x 20");
    EXPECT_EQ(Text(widget.widget->GetPosition()), "(30, 40)");
    EXPECT_EQ(Text(cell.GetPosition()), "(30, 40)");
    EXPECT_EQ(Text(child->placedAt), "(3, 4)") << "children are placed in the widget's coordinates";

    // Switching auto sizing on relayouts at once. The new size is the child plus both margins on
    // each axis: 3 + 100 + 3 = 106 and 4 + 100 + 4 = 108.
    cell.SetAutoSize(true);
    EXPECT_EQ(Text(cell.GetSize()), "106 x 108");
    EXPECT_EQ(Text(widget.widget->GetSize()), "106 x 108") << "the widget follows the cell";
    // The widget goes first, while the cell is destroyed only at the end of the scope.
    delete widget.widget;
}

TEST(CLightWidgetLayoutCell, TakesTheSizeItsWidgetHadAtTheFirstLayoutAndKeepsItAfterwards)
{
    FillWidget widget(C2DRectangle(0, 0, 40, 20));
    CLightWidgetLayoutCell cell(widget.widget, 0, 0, 0, eLayoutTypeVertical);
    // Resizing between construction and the first layout tells the two moments apart: a size read
    // in the constructor would give 40 x 20 below.
    widget.drawer->SetSize(C2DSize(50, 30));
    cell.EnableLayout(true);
    EXPECT_EQ(Text(cell.GetSize()), "50 x 30");

    // The widget is resized behind the cell's back; the next layout has to push 50 x 30 back onto
    // it.
    widget.drawer->SetSize(C2DSize(70, 10));
    cell.UpdateLayout();
    EXPECT_EQ(Text(cell.GetSize()), "50 x 30") << "the requested size no longer follows the widget";
    EXPECT_EQ(Text(widget.widget->GetSize()), "50 x 30");

    cell.SetRequestedSize(C2DSize(12, 13));
    EXPECT_EQ(Text(widget.widget->GetSize()), "12 x 13");
    delete widget.widget;
}

TEST(CLightWidgetLayoutCell, ShowsItsWidgetOnlyWhileDisplayedAndWantedVisible)
{
    FillWidget widget(C2DRectangle(0, 0, 10, 10));
    CGroupLayoutCell outer(0, 0, 0, 0, 0, eLayoutTypeVertical);
    // The outer group owns this cell and deletes it at the end of the test, after the widget is
    // gone.
    auto* cell = new CLightWidgetLayoutCell(widget.widget, 0, 0, 0, eLayoutTypeVertical);
    outer.AddCell(cell, CLayoutOptions(), true);
    outer.EnableLayout(true);
    ASSERT_TRUE(widget.widget->IsVisible());

    outer.SetDisplay(false);
    EXPECT_FALSE(widget.widget->IsVisible()) << "the next placement hides it";
    // Two conditions are kept separately. The wish for visibility is remembered while the group is
    // not displayed and takes effect when display returns.
    cell->SetWidgetVisible(true);
    EXPECT_FALSE(widget.widget->IsVisible()) << "wanted visible, but its group is not displayed";

    outer.SetDisplay(true);
    EXPECT_TRUE(widget.widget->IsVisible());
    cell->SetWidgetVisible(false);
    EXPECT_FALSE(widget.widget->IsVisible()) << "hidden at once";
    EXPECT_FALSE(cell->GetWidgetVisible());
    outer.Relayout();
    EXPECT_FALSE(widget.widget->IsVisible()) << "and it stays hidden over layouts";
    delete widget.widget;
}

TEST(CWidgetLayoutCell, WithAutoWidthIsTheInnerGroupsWidthPlusTheFrameOverRepeatedLayouts)
{
    // The chain of widths is 20 for the child, 26 with two margins of 3, then 30 with a frame of 2
    // on both sides. The height is not automatic and keeps the widget's 30.
    FramedWidget widget(C2DSize(60, 30), 2);
    CWidgetLayoutCell cell(&widget, 3, 0, 0, eLayoutTypeHorizontal);
    auto* child = new CFakeLayoutCell(20, 10);
    cell.AddCell(child, TopLeft(), true);
    cell.SetAutoWidth(true);
    cell.EnableLayout(true);

    // Each pass starts from the size the previous one gave the widget. A frame counted again on
    // every layout would show as a width of 34 in the next pass.
    for (int layout = 1; layout <= 3; ++layout)
    {
        SCOPED_TRACE("layout " + std::to_string(layout));
        cell.UpdateLayout();
        cell.Relayout();
        int const inner = cell.GetInnerGroup().GetSize().width;
        EXPECT_EQ(inner, 26) << "the child and both inner margins";
        EXPECT_EQ(cell.GetSize().width, inner + 4);
        EXPECT_EQ(cell.GetSize().height, 30) << "the height stays the widget's";
        EXPECT_EQ(Text(widget.GetSize()), Text(cell.GetSize()));
        EXPECT_EQ(Text(child->placedAt), "(5, 2)") << "from the content rectangle's origin, inside the margin";
    }
}

TEST(CWidgetLayoutCell, WithAutoSizeAroundAContentOfTheIntRangeStopsThere)
{
    // A skin's sizes may reach the int range; the frame around them must not overflow it.
    FramedWidget widget(C2DSize(60, 30), 2);
    // Both additions would pass the limit: two margins of 3 around INT_MAX in the inner group's
    // width, then two frame edges of 2 on each axis. The sums have to stop at INT_MAX instead of
    // wrapping to a negative size.
    CWidgetLayoutCell cell(&widget, 3, 0, 0, eLayoutTypeHorizontal);
    cell.AddCell(new CFakeLayoutCell(INT_MAX, INT_MAX), TopLeft(), true);
    cell.SetAutoWidth(true);
    cell.SetAutoHeight(true);
    cell.EnableLayout(true);
    cell.UpdateLayout();
    EXPECT_EQ(Text(cell.GetSize()), Text(C2DSize(INT_MAX, INT_MAX)));
}

TEST(CWidgetLayoutCell, PlacesItsWidgetByThePositionReferenceAndItsParentsContentOrigin)
{
    // The reference adds its position and the framed parent takes off its content origin: 7 + 100
    // - 5 = 102 and 8 + 50 - 5 = 53. Without a view the reference is left out, so the point stays
    // (7, 8).
    FillWidget container(C2DRectangle(100, 50, 200, 200));
    FramedWidget parent(C2DSize(300, 300), 5);
    struct Row
    {
        char const* name;
        bool hasView;
        bool reference;
        bool withParent;
        char const* expected;
    } const rows[] = {
        {"plain", true, false, false, "(7, 8)"},
        {"with the reference", true, true, false, "(107, 58)"},
        {"reference but no view yet", false, true, false, "(7, 8)"},
        {"inside a framed parent", true, true, true, "(102, 53)"},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        FramedWidget widget(C2DSize(20, 10));
        widget.hasView = row.hasView;
        widget.parent = row.withParent ? &parent : nullptr;
        CWidgetLayoutCell cell(&widget, 0, 0, 0, eLayoutTypeVertical);
        if (row.reference)
            cell.SetPositionReference(container.widget);
        cell.EnableLayout(true);
        cell.LayoutAt(C2DPoint(7, 8));
        EXPECT_EQ(Text(widget.GetPosition()), row.expected);
        EXPECT_EQ(Text(cell.GetPosition()), "(7, 8)") << "the cell keeps the point it was given";
    }
    delete container.widget;
}

TEST(WidgetLayoutCells, KeepTheirWidgetWhereTheyWerePlacedOverLayoutsInPlace)
{
    // A layout in place passes the cell its own stored position; placing the children at the
    // widget's origin must not overwrite the point being placed at.
    struct Row
    {
        char const* name;
        // Lambdas without captures convert to plain function pointers, so the table needs no
        // std::function here, unlike the position getters below, which capture local widgets.
        void (*layout)(ILayoutCell&);
    } const rows[] = {
        {"update", [](ILayoutCell& cell) { cell.UpdateLayout(); }},
        {"relayout", [](ILayoutCell& cell) { cell.Relayout(); }},
        {"layout switched off and on",
         [](ILayoutCell& cell) {
             cell.EnableLayout(false);
             // This update arrives while layout is off, so the position checked afterwards is the
             // one that holds once layout is enabled again.
             cell.UpdateLayout();
             cell.EnableLayout(true);
         }},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        FillWidget light(C2DRectangle(0, 0, 40, 20));
        CLightWidgetLayoutCell lightCell(light.widget, 0, 0, 0, eLayoutTypeVertical);
        // The frame puts the children's origin at (2, 2), distinct from the placement point (20,
        // 15), so mixing up the two would be visible in the position.
        FramedWidget native(C2DSize(40, 20), 2);
        CWidgetLayoutCell nativeCell(&native, 0, 0, 0, eLayoutTypeVertical);
        struct Cell
        {
            char const* kind;
            CLayoutCell& cell;
            std::function<C2DPoint()> widgetPosition;
        } const cells[] = {
            {"light", lightCell, [&] { return light.widget->GetPosition(); }},
            {"native", nativeCell, [&] { return native.GetPosition(); }},
        };
        for (Cell const& c : cells)
        {
            SCOPED_TRACE(c.kind);
            c.cell.EnableLayout(true);
            c.cell.LayoutAt(C2DPoint(20, 15));
            // The second round starts from the position stored by the first, which would reveal a
            // drift that a single layout might hide.
            for (int layout = 1; layout <= 2; ++layout)
            {
                SCOPED_TRACE("layout " + std::to_string(layout));
                row.layout(c.cell);
                EXPECT_EQ(Text(c.widgetPosition()), "(20, 15)");
                EXPECT_EQ(Text(c.cell.GetPosition()), "(20, 15)");
            }
        }
        delete light.widget;
    }
}

TEST(CWidgetLayoutCell, ForwardsChildCellsToTheInnerGroupAndDeletesOwnedOnesOnRemovalAndClear)
{
    // The flags are declared before the cells because the fake cells write to them in their
    // destructors; `kept` still does so when the test ends.
    bool removedDeleted = false, clearedDeleted = false, keptDeleted = false;
    FramedWidget widget(C2DSize(50, 50), 1);
    // Lives on the stack and outside the inner block, so it must be added as not owned and must
    // survive the wrapping cell.
    CFakeLayoutCell kept(5, 5, &keptDeleted);
    {
        CWidgetLayoutCell cell(&widget, 0, 0, 0, eLayoutTypeVertical);
        auto* removed = new CFakeLayoutCell(5, 5, &removedDeleted);
        cell.AddCell(removed, CLayoutOptions(), true);
        cell.AddCell(new CFakeLayoutCell(5, 5, &clearedDeleted), CLayoutOptions(), true);
        EXPECT_TRUE(removed->HasParent());

        cell.RemoveChildCell(removed);
        EXPECT_TRUE(removedDeleted);
        cell.Clear();
        EXPECT_TRUE(clearedDeleted);

        // The last argument decides ownership: false leaves deletion to the test, true above
        // handed the cells over.
        cell.AddCell(&kept, TopLeft(), false);
        cell.EnableLayout(true);
        cell.LayoutAt(C2DPoint(0, 0));
        EXPECT_EQ(Text(kept.placedAt), "(1, 1)");
    } // the cell goes first: its inner group lets the kept cell go
    EXPECT_FALSE(keptDeleted);
    EXPECT_FALSE(kept.HasParent());
}

TEST(CWidgetLayoutCell, TheInsertionPointAndRemovalActOnTheInnerGroup)
{
    // A cell added behind `first` goes between it and `last`, as a collection standing in a
    // widget's cell adds its items in its own place.
    bool lastDeleted = false;
    // Without a frame, margins or spacing, the vertical offsets are just the heights of the
    // preceding cells: 0, 5 and 10.
    FramedWidget widget(C2DSize(50, 50));
    CWidgetLayoutCell cell(&widget, 0, 0, 0, eLayoutTypeVertical);
    auto* first = new CFakeLayoutCell(5, 5);
    auto* last = new CFakeLayoutCell(5, 5, &lastDeleted);
    cell.AddCell(first, TopLeft(), true);
    cell.AddCell(last, TopLeft(), true);
    EXPECT_EQ(last, cell.GetInsertPosition());

    cell.SetInsertPosition(first);
    EXPECT_EQ(first, cell.GetInsertPosition());
    auto* middle = new CFakeLayoutCell(5, 5);
    // Adding moves the insertion point on to the new cell, so several cells added in a row keep
    // their order.
    cell.AddCell(middle, TopLeft(), true);
    EXPECT_EQ(middle, cell.GetInsertPosition());
    cell.EnableLayout(true);
    cell.LayoutAt(C2DPoint(0, 0));
    EXPECT_EQ(Text(first->placedAt), "(0, 0)");
    EXPECT_EQ(Text(middle->placedAt), "(0, 5)");
    EXPECT_EQ(Text(last->placedAt), "(0, 10)");

    // A null insertion point is reported back as null, not replaced by the last cell. That makes
    // the change after the removal below visible.
    cell.SetInsertPosition(nullptr);
    EXPECT_EQ(nullptr, cell.GetInsertPosition());
    cell.RemoveCell(last, true);
    EXPECT_TRUE(lastDeleted);
    // The removal puts the insertion point back at the end of the inner group.
    EXPECT_EQ(middle, cell.GetInsertPosition());
}

TEST(CWidgetLayoutCell, ShowsItsWidgetOnlyWhileDisplayedAndWantedVisible)
{
    FramedWidget widget(C2DSize(10, 10));
    CWidgetLayoutCell cell(&widget, 0, 0, 0, eLayoutTypeVertical);
    cell.EnableLayout(true);
    cell.SetDisplay(false);
    EXPECT_FALSE(widget.IsVisible());
    // Asking for visibility while the cell is not displayed must not show the widget; only
    // SetDisplay(true) below does.
    cell.SetWidgetVisible(true);
    EXPECT_FALSE(widget.IsVisible());
    cell.SetDisplay(true);
    EXPECT_TRUE(widget.IsVisible());
}

} // namespace
