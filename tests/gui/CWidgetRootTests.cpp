/*
 * Tests the state that the root class of widgets keeps by itself, through a minimal derived class
 * with the remaining operations stubbed. Before a view is attached, the setters store their values
 * and notify on a real change. Once Attach has handed over a view, position and size are read from
 * that view, and moves go to it with the top-left coordinates converted to Cocoa's. Redraw
 * requests are only counted, and a cursor that counts its living copies shows who owns what.
 */
#include <gtest/gtest.h>

#include "NativeViewsSupport.h"
#include "StubWidgetRoot.h"
#include "gui/ICursor.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace NativeViews;
using GuiStubs::Counter;

namespace {

// The root with the operations its derived classes supply stubbed out; Attach stands in for a
// creation that hands it a view.
class TestRoot : public GuiStubs::StubWidgetRoot
{
public:
    void Attach(id view) { SetView(view); }
    // Counts the requests instead of drawing, so a test can tell whether a setter asked for a
    // redraw.
    void InvalidateRect(Core::C2DRectangle const&) override { ++invalidations; }
    int invalidations = 0;
};

class FakeCursor : public ICursor
{
public:
    // Every copy shares one counter: construction adds one and destruction takes one away, so its
    // value is the number of cursors alive.
    explicit FakeCursor(int* alive) : alive(alive) { ++*alive; }
    ~FakeCursor() override { --*alive; }
    void* GetNativeCursor() override { return nullptr; }
    void const* GetNativeCursor() const override { return nullptr; }
    // Both overloads return a new object that the caller has to delete.
    ICursor* Clone() override { return new FakeCursor(alive); }
    ICursor* Clone() const override { return new FakeCursor(alive); }
    int* alive;
};

class WidgetRootTest : public ::testing::Test
{
protected:
    // Declared before the root, so it is destroyed after it and the views it supplies are still
    // there when the root goes.
    Fixture fixture;
    TestRoot root;
};

TEST_F(WidgetRootTest, SettersBeforeCreationStoreTheValueAndNotifyOnlyOnAChange)
{
    Counter enabled, visible, opacity;
    root.GetEnabledChangedEvent().Connect(&enabled);
    root.GetVisibleChangedEvent().Connect(&visible);
    root.GetOpacityChangedEvent().Connect(&opacity);

    // A new root is enabled, visible and fully opaque, so these three calls repeat what it already
    // holds.
    root.SetEnabled(true);
    root.SetVisible(true);
    root.SetOpacity(1.0f);
    EXPECT_EQ(enabled.count + visible.count + opacity.count, 0) << "the current values change nothing";

    root.SetEnabled(false);
    root.SetEnabled(false);
    root.SetVisible(false);
    root.SetVisible(false);
    EXPECT_EQ(enabled.count, 1);
    EXPECT_EQ(visible.count, 1);
    EXPECT_FALSE(root.IsEnabled());
    EXPECT_FALSE(root.IsVisible());
    EXPECT_TRUE(root.IsShown()) << "a widget without a view counts as shown";

    // The rows run in order on the same root and the last column is a running total, so their
    // order matters. Opacity starts at 1: 1.5 is clamped to 1 and changes nothing, -0.2 is clamped
    // to 0 for the first notification, and 0.25 gives the second.
    const struct
    {
        char const* what;
        float given;
        float stored;
        int notifications;
    } cases[] = {
        {"above one is clamped", 1.5f, 1.0f, 0},          {"below zero is clamped", -0.2f, 0.0f, 1},
        {"the same value again", 0.0f, 0.0f, 1},          {"a value inside", 0.25f, 0.25f, 2},
        {"the same inside value again", 0.25f, 0.25f, 2},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        root.SetOpacity(c.given);
        EXPECT_EQ(root.GetOpacity(), c.stored);
        EXPECT_EQ(opacity.count, c.notifications);
    }
    EXPECT_EQ(root.invalidations, 0) << "no view, nothing to redraw";

    root.SetPosition(Core::C2DPoint(3, 4));
    root.MoveBy(Core::C2DPoint(10, -2));
    root.SetSize(Core::C2DSize(30, 20));
    // (3, 4) moved by (10, -2) is (13, 2). Without a view the screen position is the same stored
    // value.
    EXPECT_EQ(root.GetPosition(), Core::C2DPoint(13, 2));
    EXPECT_EQ(root.GetScreenPosition(), Core::C2DPoint(13, 2));
    EXPECT_FALSE(root.GetSize() != Core::C2DSize(30, 20));
    EXPECT_EQ(root.GetRectangle().width, 30);
    EXPECT_EQ(root.GetRectangle().height, 20);
    EXPECT_FALSE(root.IsCreated());
}

TEST_F(WidgetRootTest, ACreatedWidgetReadsAndMovesItsView)
{
    id window = fixture.Window(NSMakeRect(0, 0, 200, 200));
    id parent = fixture.View(NSMakeRect(0, 0, 200, 200));
    AddSubview(objc_msgSend<id>(window, S("contentView")), parent);
    id view = fixture.View(NSMakeRect(10, 140, 40, 30)); // top-left (10, 30) in a 200-high parent
    AddSubview(parent, view);
    // A stored position that differs from the view's, so the check below can tell which of the two
    // is read.
    root.SetPosition(Core::C2DPoint(99, 99));
    root.Attach(view);

    EXPECT_EQ(root.GetPosition(), Core::C2DPoint(10, 30)) << "the view's position wins once created";
    EXPECT_FALSE(root.GetSize() != Core::C2DSize(40, 30));
    EXPECT_EQ(root.GetNativeWindow(), window);

    Sent().clear();
    root.MoveBy(Core::C2DPoint(0, 0));
    EXPECT_EQ(SentCount("setFrameOrigin:") + SentCount("setFrame:"), 0) << "a zero move sends nothing";

    root.MoveBy(Core::C2DPoint(5, 5));
    EXPECT_EQ(root.GetPosition(), Core::C2DPoint(15, 35));
    root.SetPosition(Core::C2DPoint(1, 2));
    EXPECT_EQ(root.GetPosition(), Core::C2DPoint(1, 2));
    // The top-left (1, 2) becomes y = 200 - 2 - 30 = 168 in the 200-high parent, whose y counts
    // from the bottom.
    EXPECT_TRUE(NSEqualRects(Frame(view), NSMakeRect(1, 168, 40, 30)));

    root.SetVisible(false);
    EXPECT_FALSE(root.IsShown());
    root.SetOpacity(0.5f);
    EXPECT_EQ(root.invalidations, 0) << "a hidden view is not redrawn";
    root.SetVisible(true);
    // The single redraw counted below comes from this change, now that the view is visible again.
    root.SetOpacity(0.25f);
    EXPECT_EQ(root.invalidations, 1);

    root.Destroy();
    EXPECT_FALSE(root.IsCreated());
    EXPECT_TRUE(Subviews(parent).empty());
}

TEST_F(WidgetRootTest, SettingTheHeldCursorAgainKeepsAWorkingClone)
{
    int alive = 0;
    {
        FakeCursor cursor(&alive);
        root.SetCursor(&cursor);
        EXPECT_EQ(alive, 2);
        // The argument is the very object the root is about to replace. Deleting it before cloning
        // would leave the clone to be made from freed memory. The count is 2 again afterwards, so
        // the old clone was not leaked either.
        root.SetCursor(root.GetCursor()); // the held cursor is cloned before it goes
        ASSERT_NE(root.GetCursor(), nullptr);
        EXPECT_EQ(root.GetCursor()->GetNativeCursor(), nullptr);
        EXPECT_EQ(alive, 2);
        // Null drops the held clone and leaves only the local cursor.
        root.SetCursor(nullptr);
        EXPECT_EQ(alive, 1);
        root.SetCursor(&cursor);
    }
    EXPECT_EQ(alive, 1) << "the root still holds its clone";
}

} // namespace
