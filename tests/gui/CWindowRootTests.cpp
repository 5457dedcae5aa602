/*
 * Checks how a window root behaves in two states: before it has a native window, when setters
 * store values and getters answer from them, and after Attach, when title, size and position are
 * read from and written to the native window. TestWindowRoot fills in the virtual methods a native
 * window class would supply, and SizedWidget plays a content widget whose growth the frame has to
 * follow. Each test starts with a fresh fixture and root. The expected numbers rest on a screen
 * 800 high and a title bar of 22, with positions measured from the screen's top-left corner to the
 * frame's.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "tests/support/CountingListener.h"
#include "NativeViewsSupport.h"
#include "StubWidgetRoot.h"
#include "gui/osx/CWindowRoot.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace NativeViews;
using OrvexTest::CListening;

namespace {

// The root with what the native window class supplies stubbed out; Attach stands in for a
// creation that hands it a native window. Its content widget is the one set.
class TestWindowRoot : public CWindowRoot
{
public:
    void Attach(id window) { SetNativeWindow(window); }
    IWidget* GetContentWidget() override { return StoredContentWidget(); }
    void SetContentWidget(IWidget* widget, bool owned) override
    {
        // The widget is replaced first, so that the following is set up for the new widget and not
        // for the one it displaces.
        ReplaceContentWidget(widget, owned);
        FollowContentWidgetSize();
    }
    void WindowProc(INativeEvent&) override {}
    System::ITimerProvider* GetTimerProvider() override { return nullptr; }
    System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }
};

// A view-less widget whose size change the test announces.
class SizedWidget : public GuiStubs::StubWidgetRoot
{
public:
    void Grow(Core::C2DSize const& size)
    {
        // The size is stored before the event goes out, because a listener that reads the widget's
        // size from inside the event has to find the new one.
        SetSize(size);
        m_sizeChangedEvent.Notify();
    }
};

/// Sizes as pairs, for comparisons that print.
std::pair<int, int> Dims(Core::C2DSize const& s) { return {s.width, s.height}; }
std::pair<int, int> Dims(int width, int height) { return {width, height}; }

bool IsVisibleNatively(id window) { return objc_msgSend<BOOL>(window, S("isVisible")) == YES; }

class WindowRootTest : public ::testing::Test
{
protected:
    Fixture fixture;
    // Declared after the fixture and so destroyed before it, while the fixture that made the
    // attached window still exists.
    TestWindowRoot root;
};

TEST_F(WindowRootTest, BeforeCreationItStoresWhatItIsGivenAndAnswersFromTheStore)
{
    CListening visible(root.GetVisibleChangedEvent()), enabled(root.GetEnabledChangedEvent());
    root.SetSize(Core::C2DSize(300, 200));
    EXPECT_EQ(Dims(root.GetSize()), Dims(0, 0)) << "no native window, no size";
    EXPECT_EQ(Dims(root.GetClientSize()), Dims(0, 0));
    // The move is relative: from the initial (0, 0) the stored position becomes (10, 5), although
    // there is no native window to move.
    root.MoveBy(Core::C2DPoint(10, 5));
    EXPECT_EQ(root.GetPosition(), Core::C2DPoint(10, 5));
    EXPECT_TRUE(root.IsTransparent()) << "a window without a native window counts as transparent";
    EXPECT_FALSE(root.IsCreated());
    EXPECT_FALSE(root.IsFocused());
    EXPECT_EQ(root.GetNativeWindow(), nullptr);

    root.SetTitle("Settings");
    EXPECT_STREQ(root.GetTitle(), "Settings");
    // A null title is accepted and reads back as an empty string, not as a null pointer.
    root.SetTitle(nullptr);
    EXPECT_STREQ(root.GetTitle(), "");

    // Both flags start out true, so these two calls must stay silent; the false values that follow
    // are the first real changes.
    root.SetVisible(true);
    root.SetEnabled(true);
    EXPECT_EQ(visible.Count() + enabled.Count(), 0) << "the current values change nothing";
    root.SetVisible(false);
    root.SetEnabled(false);
    EXPECT_EQ(visible.Count(), 1);
    EXPECT_EQ(enabled.Count(), 1);
    EXPECT_FALSE(root.IsVisible());
    EXPECT_FALSE(root.IsEnabled());
}

TEST_F(WindowRootTest, OpacityIsClampedAppliedAndNotifiedOnlyOnAChange)
{
    id window = fixture.Window(NSMakeRect(100, 100, 200, 100));
    root.Attach(window);
    CListening opacity(root.GetOpacityChangedEvent());
    struct Row
    {
        float given;
        float stored;
        int notifications;
    };
    // The rows run in order on one root, so the notification counts add up. 1.5 is clamped to 1,
    // the opacity already held, and notifies nobody; 0.5 notifies once and its repeat does not;
    // -0.2 becomes 0 for the second notification, and going back to 1 makes the third.
    for (Row const& row :
         {Row{1.5f, 1.0f, 0}, Row{0.5f, 0.5f, 1}, Row{0.5f, 0.5f, 1}, Row{-0.2f, 0.0f, 2}, Row{1.0f, 1.0f, 3}})
    {
        SCOPED_TRACE(testing::Message() << "SetOpacity (" << row.given << ")");
        root.SetOpacity(row.given);
        EXPECT_EQ(root.GetOpacity(), row.stored);
        EXPECT_EQ(opacity.Count(), row.notifications);
        // The exact comparison works because 0, 0.5 and 1 have exact values both as float and as
        // CGFloat; a row such as 0.3 would need a tolerance.
        EXPECT_EQ(objc_msgSend<CGFloat>(window, S("alphaValue")), row.stored);
        EXPECT_EQ(root.IsTransparent(), row.stored != 1.0f);
    }
}

TEST_F(WindowRootTest, SettingTheCurrentVisibilityLeavesTheNativeWindowAlone)
{
    id window = fixture.Window(NSMakeRect(100, 100, 200, 100));
    root.Attach(window);
    ASSERT_FALSE(IsVisibleNatively(window));
    CListening visible(root.GetVisibleChangedEvent());

    root.SetVisible(true); // the stored flag is already true
    EXPECT_FALSE(IsVisibleNatively(window)) << "the native window was ordered front";
    EXPECT_EQ(visible.Count(), 0);

    // Hiding first makes the next call a real change from false to true, which is what orders the
    // window front. Each call notifies once, hence the count of 2.
    root.SetVisible(false);
    root.SetVisible(true);
    EXPECT_TRUE(IsVisibleNatively(window));
    EXPECT_TRUE(root.IsShown());
    EXPECT_EQ(visible.Count(), 2);
}

TEST_F(WindowRootTest, OnceCreatedItReadsAndMovesTheNativeWindow)
{
    // Content 200 x 100 with its top-left at (100, 178) from the screen's top: the frame's
    // top-left is 22 higher, at (100, 156).
    id window = fixture.Window(NSMakeRect(100, 522, 200, 100));
    objc_msgSend(window, S("setTitle:"), CFSTR("Native"));
    // The stored title differs from the native one on purpose, so the answer after Attach shows
    // which of the two was read.
    root.SetTitle("Stored");
    root.Attach(window);
    EXPECT_STREQ(root.GetTitle(), "Native") << "the title is read back";
    EXPECT_EQ(Dims(root.GetSize()), Dims(200, 122));
    EXPECT_EQ(Dims(root.GetClientSize()), Dims(200, 100));
    EXPECT_EQ(root.GetPosition(), Core::C2DPoint(100, 156));

    root.SetPosition(Core::C2DPoint(40, 30));
    EXPECT_EQ(root.GetPosition(), Core::C2DPoint(40, 30));
    root.MoveBy(Core::C2DPoint(10, 5));
    EXPECT_EQ(root.GetPosition(), Core::C2DPoint(50, 35));
    // Cocoa measures a frame from its bottom-left corner, so keeping the top edge means moving the
    // origin. The height goes from 122 to 222 with the top 35 below the screen's top, and the
    // origin's y must drop from 800 - 35 - 122 = 643 to 543.
    root.SetSize(Core::C2DSize(300, 222));
    EXPECT_EQ(Dims(root.GetSize()), Dims(300, 222));
    EXPECT_EQ(root.GetPosition(), Core::C2DPoint(50, 35)) << "a new size keeps the top edge";
    root.SetTitle("Set");
    EXPECT_STREQ(objc_msgSend<char const*>(objc_msgSend<id>(window, S("title")), S("UTF8String")), "Set");
}

TEST_F(WindowRootTest, TheFrameFollowsTheContentWidgetsSize)
{
    // A borrowed content widget outlives its window, which disconnects from it when it goes.
    SizedWidget content;
    TestWindowRoot window;
    window.Attach(fixture.Window(NSMakeRect(100, 522, 200, 100)));
    // The size is set without an announcement and matches the client area, which gives later
    // growth a known starting point of 200 x 100.
    content.SetSize(Core::C2DSize(200, 100));
    window.SetContentWidget(&content, false);
    ASSERT_EQ(Dims(window.GetSize()), Dims(200, 122));

    content.Grow(Core::C2DSize(220, 110));
    EXPECT_EQ(Dims(window.GetSize()), Dims(220, 132)) << "the frame grows by the content's growth";
    EXPECT_EQ(Dims(window.GetClientSize()), Dims(220, 110));
    // Shrinking works by the same difference: (150 - 220, 80 - 110) is (-70, -30), which takes the
    // frame from 220 x 132 to 150 x 102.
    content.Grow(Core::C2DSize(150, 80));
    EXPECT_EQ(Dims(window.GetSize()), Dims(150, 102));
    // The height is the case that overflows: 102 plus a growth of INT_MAX - 80 would be INT_MAX +
    // 22, so the sum has to be limited and not wrap to a negative size. The width, 150 plus
    // INT_MAX - 150, lands on INT_MAX exactly.
    content.Grow(Core::C2DSize(INT_MAX, INT_MAX));
    EXPECT_EQ(Dims(window.GetSize()), Dims(INT_MAX, INT_MAX)) << "a skin-sized frame stops at the int range";
}

} // namespace
