/*
 * Feeds mouse, wheel and key input to a native view and checks how the adapter behind it routes
 * that input through a tree of light widgets, which have no native view of their own. Most input
 * is simulated at screen points and travels through the window; some messages are sent straight to
 * the view. The widgets log what reaches them, and the tests compare those logs with the focus,
 * capture and hover state. Later tests delete widgets, or the adapter itself, from inside handlers
 * and then keep sending input, so that a pointer kept too long would be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LightWidgetsSupport.h"
#include "WidgetsSupport.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "gui/CBitmapLightWidget.h"
#include "gui/CTextLightWidget.h"
#include "gui/IMouseEvent.h"
#include "gui/NativeServices.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "gui/osx/CWidgetAdapter.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace NativeViews;
using namespace WidgetsSupport;
using LightWidgetsTest::FillDrawer;
using LightWidgetsTest::Opaque;

namespace {

// A fill light widget whose default targets log what reaches them.
class LoggingLightWidget : public LightWidgets::CGraphicsLightWidget
{
public:
    LoggingLightWidget(Core::C2DRectangle r, Graphics::CColor color = Graphics::CColor{255, 255, 255})
        : CGraphicsLightWidget(new FillDrawer(color, Core::C2DSize(r.width, r.height)), true)
    {
        SetPosition(Core::C2DPoint(r.x, r.y));
        // This listener sits beside the default targets and keeps the event positions, which the
        // target logs do not show.
        GetEventNotifier().Connect(&positions);
    }
    // Runs while both the notifier, which is reached through the base class, and the positions
    // member are still alive. Without it the notifier would hold a pointer to a destroyed listener
    // during the base destructor.
    ~LoggingLightWidget() override { GetEventNotifier().Disconnect(&positions); }
    IMouseTarget* GetDefaultMouseTarget() override { return &mouse; }
    IKeyboardTarget* GetDefaultKeyboardTarget() override { return &keyboard; }
    // The cast relies on the constructor having passed a FillDrawer as the graphics.
    FillDrawer& Drawer() { return *static_cast<FillDrawer*>(GetGraphics()); }
    /// The button, click and wheel entries of the mouse log.
    std::vector<std::string> Buttons() const
    {
        // Motion entries are left out because their number depends on how many moves a test makes,
        // while the button sequence has to match exactly.
        std::vector<std::string> buttons;
        for (std::string const& entry : mouse.log)
            if (entry != "enter" && entry != "hover" && entry != "leave" && entry != "drag" && entry != "move")
                buttons.push_back(entry);
        return buttons;
    }

    LoggingMouseTarget mouse;
    LoggingKeyboardTarget keyboard;
    /// The positions of the mouse events the widget was handed.
    struct Positions : Core::TIArgCommand<IEvent const&>
    {
        void Execute(IEvent const& event) override
        {
            // Events without a position, such as focus changes, fail the cast and are ignored.
            if (auto const* mouseEvent = dynamic_cast<IMouseEvent const*>(&event))
                seen.push_back(mouseEvent->GetPosition());
        }
        std::vector<Core::C2DPoint> seen;
    } positions;
};

// An adapter that records the rectangles it is asked to redraw.
class RecordingAdapter : public CLightWidgetAdapter
{
public:
    using CLightWidgetAdapter::CLightWidgetAdapter;
    void InvalidateRect(Core::C2DRectangle const& rectangle) override
    {
        // Records first and then forwards, so the view is still redrawn as it would be without the
        // recording.
        invalidated.push_back(rectangle);
        CLightWidgetAdapter::InvalidateRect(rectangle);
    }
    std::vector<Core::C2DRectangle> invalidated;
};

using Log = std::vector<std::string>;

// A 200 by 150 window, key and in front, whose content view holds an adapter over a root
// that the mouse does not hit, with A at (10, 10) and B at (60, 10), both 40 by 40, and a
// parent P at (110, 60) of 80 by 80 holding a disabled child C at (10, 10) of 30 by 30.
class LightWidgetAdapterTest : public ::testing::Test
{
public:
    LightWidgetAdapterTest()
    {
        objc_msgSend(window, S("makeKeyAndOrderFront:"), static_cast<id>(nil));
        // With the root out of the hit search, a point outside the children finds no widget at
        // all, which gives the tests an empty area to press and move on.
        root->Drawer().hit = false;
        root->AddChild(a, true);
        root->AddChild(b, true);
        root->AddChild(p, true);
        p->AddChild(c, true);
        c->SetEnabled(false);
        // An EXPECT and not an ASSERT, because the fatal form returns from the enclosing function
        // and cannot be used in a constructor.
        EXPECT_TRUE(adapter.CreateInWidget(*GetOrAdaptWidget(content)));
        // The native view can be asked for once CreateInWidget has made it; until then the member
        // stays nil. At and Send both depend on it.
        view = static_cast<id>(adapter.GetNativeView());
    }

    NSPoint At(int x, int y) { return ScreenPoint(view, x, y); }
    /// Sends the view one mouse message at its point (top-left view coordinates).
    void Send(char const* selector, NSUInteger type, int x, int y, NSInteger clicks = 1)
    {
        // The message goes directly to the view, past the window's own dispatch, so a test decides
        // exactly which button message arrives and where.
        id event = NewMouseEvent(view, type, x, y, clicks);
        objc_msgSend(view, S(selector), event);
        objc_msgSend(event, S("release"));
    }
    ILightWidget* Capture() { return adapter.GetInputManager().GetMouseCapture(); }
    ILightWidget* Focus() { return adapter.GetInputManager().GetFocus(); }

    // The member order matters. The window and content initializers use the fixture, and
    // destruction in reverse order takes the adapter down before the fixture that made its window.
    Fixture fixture;
    id window = fixture.Window(NSMakeRect(100, 100, 200, 150));
    id content = ContentView(window);
    LoggingLightWidget* root = new LoggingLightWidget(Core::C2DRectangle(0, 0, 200, 150), Graphics::CColor{0, 0, 64});
    LoggingLightWidget* a = new LoggingLightWidget(Core::C2DRectangle(10, 10, 40, 40), Graphics::CColor{255, 0, 0});
    LoggingLightWidget* b = new LoggingLightWidget(Core::C2DRectangle(60, 10, 40, 40), Graphics::CColor{0, 255, 0});
    LoggingLightWidget* p = new LoggingLightWidget(Core::C2DRectangle(110, 60, 80, 80), Graphics::CColor{0, 0, 255});
    LoggingLightWidget* c = new LoggingLightWidget(Core::C2DRectangle(10, 10, 30, 30), Graphics::CColor{255, 255, 0});
    // Passing true hands over the root, and the whole tree goes with the adapter. Tests may delete
    // a child early, but must leave the root alone.
    RecordingAdapter adapter{root, true};
    id view = nil;
};

TEST_F(LightWidgetAdapterTest, ButtonsGoToTheWidgetUnderThePressOrToTheOneHoldingTheCapture)
{
    using Step = std::function<void(LightWidgetAdapterTest&)>;
    struct Row
    {
        char const* name;
        std::vector<Step> steps;
        Log a, b, p, c;
    };
    // The release at (70, 20) lies inside B, yet A took the capture on the press and so receives
    // both the release and the click.
    Step pressOnAReleaseOverB = [](LightWidgetAdapterTest& t) {
        OrvexUserPress(t.At(20, 20), OrvexLeftButton, 1);
        OrvexUserDrag(t.At(70, 20));
        OrvexUserRelease(t.At(70, 20));
    };
    // The capture belongs to the widget and not to one button. A gets it with the right press,
    // keeps it through the left press and release over B, and loses it when the last button goes
    // up. Both clicks are therefore A's.
    Step rightOnAThenLeftOnB = [](LightWidgetAdapterTest& t) {
        t.Send("rightMouseDown:", NSRightMouseDown, 20, 20);
        t.Send("mouseDown:", NSLeftMouseDown, 70, 20);
        EXPECT_EQ(t.Capture(), t.a);
        t.Send("mouseUp:", NSLeftMouseUp, 70, 20);
        EXPECT_EQ(t.Capture(), t.a) << "the right button is still down";
        t.Send("rightMouseUp:", NSRightMouseUp, 70, 20);
        EXPECT_EQ(t.Capture(), nullptr) << "both buttons are up";
    };
    // The press at (5, 100) finds no widget, so nothing is captured. The release is then routed by
    // position alone and reaches A, which gets an up without a click because it never saw the
    // press.
    Step pressOnEmptySpace = [](LightWidgetAdapterTest& t) {
        t.Send("mouseDown:", NSLeftMouseDown, 5, 100);
        EXPECT_EQ(t.Capture(), nullptr);
        t.Send("mouseUp:", NSLeftMouseUp, 20, 20);
    };
    // The second click reaches A as an up and a double; its press adds no second down to the
    // expected log.
    Step doubleClickOnA = [](LightWidgetAdapterTest& t) {
        OrvexUserClick(t.At(20, 20), OrvexLeftButton, 1);
        OrvexUserClick(t.At(20, 20), OrvexLeftButton, 2);
    };
    // C covers (120, 70) to (150, 100) of the view, so this point is inside it. Being disabled, C
    // is passed over and its parent P gets the click.
    Step clickOnDisabledC = [](LightWidgetAdapterTest& t) { OrvexUserClick(t.At(130, 80), OrvexLeftButton, 1); };
    Row const rows[] = {
        {"press on A, release over B", {pressOnAReleaseOverB}, {"down", "up", "click"}, {}, {}, {}},
        {"left press on B while the right button holds A",
         {rightOnAThenLeftOnB},
         {"rdown", "down", "up", "click", "rup", "rclick"},
         {},
         {},
         {}},
        {"press on empty space, release over A", {pressOnEmptySpace}, {"up"}, {}, {}, {}},
        {"double click on A", {doubleClickOnA}, {"down", "up", "click", "up", "double"}, {}, {}, {}},
        {"click on the disabled C", {clickOnDisabledC}, {}, {}, {"down", "up", "click"}, {}},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // All rows share one tree, so entries of the previous row have to go before the next one
        // is compared.
        for (LoggingLightWidget* w : {a, b, p, c})
            w->mouse.log.clear();
        for (Step const& step : row.steps)
            step(*this);
        EXPECT_EQ(a->Buttons(), row.a);
        EXPECT_EQ(b->Buttons(), row.b);
        EXPECT_EQ(p->Buttons(), row.p);
        EXPECT_EQ(c->Buttons(), row.c);
        EXPECT_EQ(Capture(), nullptr);
    }
}

// A light widget that deletes itself from one of its button handlers, as a close box does.
class SelfDeletingLightWidget : public LightWidgets::CGraphicsLightWidget
{
public:
    SelfDeletingLightWidget(Core::C2DRectangle r, std::string deleteOn, int& deletions)
        : CGraphicsLightWidget(new FillDrawer(Graphics::CColor{255, 0, 255}, Core::C2DSize(r.width, r.height)), true),
          m_target(this, std::move(deleteOn)), m_deletions(deletions)
    {
        SetPosition(Core::C2DPoint(r.x, r.y));
    }
    ~SelfDeletingLightWidget() override { ++m_deletions; }
    IMouseTarget* GetDefaultMouseTarget() override { return &m_target; }

private:
    struct Target : LoggingMouseTarget
    {
        Target(SelfDeletingLightWidget* w, std::string on) : widget(w), deleteOn(std::move(on)) {}
        // The target is a member of the widget, so the delete destroys this object and the
        // deleteOn string too. Nothing may touch either of them afterwards.
        void Maybe(char const* entry)
        {
            if (deleteOn == entry)
                delete widget;
        }
        void OnLeftButtonUp(IMouseEvent const&) override { Maybe("up"); }
        void OnLeftClick(IMouseEvent const&) override { Maybe("click"); }
        void OnRightButtonUp(IMouseEvent const&) override { Maybe("rup"); }
        void OnLeftButtonDown(IMouseEvent const&) override { Maybe("down"); }
        SelfDeletingLightWidget* widget;
        std::string deleteOn;
    } m_target;
    // Refers to a counter in the test, which outlives the widget and can be read after the
    // deletion.
    int& m_deletions;
};

TEST_F(LightWidgetAdapterTest, AWidgetThatDeletesItselfFromAButtonHandlerGetsNothingMore)
{
    struct Row
    {
        char const* deleteOn;
        bool right;
    } const rows[] = {{"up", false}, {"click", false}, {"down", false}, {"rup", true}};
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.deleteOn);
        int deletions = 0;
        // Each row needs a new widget, since the previous one has deleted itself. At (40, 40) of P
        // it covers (150, 100) to (180, 130) of the view, so the click at (160, 110) falls inside.
        p->AddChild(new SelfDeletingLightWidget(Core::C2DRectangle(40, 40, 30, 30), row.deleteOn, deletions), true);
        OrvexUserClick(At(160, 110), row.right ? OrvexRightButton : OrvexLeftButton, 1);
        EXPECT_EQ(1, deletions);
        EXPECT_EQ(Capture(), nullptr);
        // The deleted widget may have held the focus when it went. Both no focus and focus on its
        // parent are accepted; a pointer to the dead widget is not.
        EXPECT_TRUE(Focus() == nullptr || Focus() == p);
        // The same point now belongs to P. A capture or hover pointer left from the first click
        // would be used here, and a second deletion would raise the count to 2.
        OrvexUserClick(At(160, 110), OrvexLeftButton, 1);
        EXPECT_EQ(1, deletions);
    }
}

TEST_F(LightWidgetAdapterTest, TheHitSearchIsStrictlyInsideShownEnabledWidgetsThatTakeTheMouse)
{
    // D starts at (110 + 50, 60 + 0) = (160, 60) in the view. That makes x = 160 its excluded
    // edge, where P answers, and x = 161 its first column that can be hit.
    auto* d = new LoggingLightWidget(Core::C2DRectangle(50, 0, 20, 20));
    p->AddChild(d, true);
    struct Row
    {
        char const* name;
        Core::C2DPoint point;
        ILightWidget* expected;
    } const rows[] = {
        {"inside A", {11, 11}, a},
        {"on A's left edge", {10, 20}, nullptr},
        {"on A's top edge", {20, 10}, nullptr},
        {"on A's last column", {49, 20}, a},
        {"on the column after A", {50, 20}, nullptr},
        {"inside the disabled C", {125, 75}, p},
        {"on D's left edge, inside P", {160, 65}, p},
        {"inside D", {161, 65}, d},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The left and top edges are excluded, as is the position after the last column. A starts
        // at 10 and is 40 wide, so x from 11 to 49 hits it while 10 and 50 do not.
        EXPECT_EQ(FindLightWidgetAt(root, row.point), row.expected);
    }
    d->SetVisible(false);
    EXPECT_EQ(FindLightWidgetAt(root, Core::C2DPoint(161, 65)), p) << "a hidden child is skipped";
    // With P refusing the mouse, no candidate is left at (125, 75): C is disabled, and the root's
    // drawer reports no hit.
    p->SetAcceptsMouse(false);
    EXPECT_EQ(FindLightWidgetAt(root, Core::C2DPoint(125, 75)), nullptr);
    EXPECT_FALSE(adapter.IsMouseInside(Core::C2DPoint(125, 75))) << "the mouse is inside only over light widgets";
    EXPECT_TRUE(adapter.IsMouseInside(Core::C2DPoint(20, 20)));
}

TEST_F(LightWidgetAdapterTest, HoveringEntersAndLeavesTheWidgetsAndTheCursorIsTheHoveredOnes)
{
    // This single move logs two entries for A, an enter and then a hover. The move to B adds the
    // leave.
    OrvexUserMoveMouse(At(20, 20));
    EXPECT_TRUE(a->IsMouseOver());
    EXPECT_EQ(a->GetState().GetValue(), IWidgetBase::kMouseOver);
    EXPECT_EQ(adapter.GetCursor(), a->GetCursor());

    OrvexUserMoveMouse(At(70, 20));
    EXPECT_FALSE(a->IsMouseOver());
    EXPECT_TRUE(b->IsMouseOver());
    EXPECT_EQ(a->mouse.log, (Log{"enter", "hover", "leave"})) << "entering and moving inside, then out";

    OrvexUserMoveMouse(At(5, 100));
    // Empty space inside the view counts as leaving too: B loses the hover and the adapter has no
    // cursor to show.
    EXPECT_FALSE(b->IsMouseOver());
    EXPECT_EQ(adapter.GetCursor(), nullptr);
}

TEST_F(LightWidgetAdapterTest, ANativeViewOverAWidgetLeavesItAndNothingStaysHoveredOutside)
{
    id native = NewView(NSMakeRect(30, 0, 20, 150)); // over A's right half, whatever the flip
    AddSubview(view, native);
    // The view hierarchy keeps the added view alive, so the test gives back the count it got from
    // creating it.
    objc_msgSend(native, S("release"));
    OrvexUserMoveMouse(At(20, 20));
    ASSERT_TRUE(a->IsMouseOver());
    OrvexUserMoveMouse(At(40, 20)); // onto the native view, still over A's rectangle
    EXPECT_FALSE(a->IsMouseOver()) << "the pointer is over another view";
    OrvexUserMoveMouse(At(20, 20));
    // This second move onto the native view already makes A be left. Going on out of the window
    // must therefore add no further leave, and the log ends with two pairs.
    OrvexUserMoveMouse(At(40, 20));
    OrvexUserMoveMouse(NSMakePoint(1, 1)); // out of the window
    EXPECT_FALSE(a->IsMouseOver());
    Log enters;
    for (std::string const& entry : a->mouse.log)
        if (entry == "enter" || entry == "leave")
            enters.push_back(entry);
    EXPECT_EQ(enters, (Log{"enter", "leave", "enter", "leave"}));
    EXPECT_EQ(adapter.GetCursor(), nullptr);
}

TEST_F(LightWidgetAdapterTest, ADragOutAndBackInLeavesEntersThenReleasesAndClicksInThatOrder)
{
    OrvexUserMoveMouse(At(20, 20));
    OrvexUserPress(At(20, 20), OrvexLeftButton, 1);
    // Capture and hover are separate states. A still holds the button, but the pointer is off it,
    // so it gets a leave now and an enter when the drag returns.
    OrvexUserDrag(At(5, 100)); // out of A, onto the root that the mouse does not hit
    EXPECT_FALSE(a->IsMouseOver());
    OrvexUserDrag(At(25, 25)); // back in
    EXPECT_TRUE(a->IsMouseOver());
    OrvexUserRelease(At(25, 25));
    Log seen;
    // Motion entries are dropped because their number is not the point here. What counts is that
    // crossing the edge and releasing the button arrive in order.
    for (std::string const& entry : a->mouse.log)
        if (entry != "hover" && entry != "drag" && entry != "move")
            seen.push_back(entry);
    EXPECT_EQ(seen, (Log{"enter", "down", "leave", "enter", "up", "click"}));
    EXPECT_TRUE(b->mouse.log.empty());
    EXPECT_EQ(Capture(), nullptr);
}

TEST_F(LightWidgetAdapterTest, ACapturedWidgetGetsMovesOutsideItselfWithoutBeingEntered)
{
    OrvexUserMoveMouse(At(20, 20));
    Send("mouseDown:", NSLeftMouseDown, 20, 20); // A takes the capture
    ASSERT_EQ(Capture(), a);
    // Moves over B while A holds the capture (a press whose drags the view does not see).
    OrvexUserMoveMouse(At(70, 20));
    OrvexUserMoveMouse(At(75, 25));
    // The move onto A gives enter and hover, and the press gives down. The first move over B gives
    // leave and then hover, because the captured widget still receives the motion, and the second
    // gives one more hover.
    EXPECT_EQ(a->mouse.log, (Log{"enter", "hover", "down", "leave", "hover", "hover"}));
    EXPECT_FALSE(a->IsMouseOver()) << "not entered again";
    EXPECT_TRUE(b->mouse.log.empty()) << "B is under the mouse but A holds it";
    Send("mouseUp:", NSLeftMouseUp, 70, 20);
    EXPECT_EQ(Capture(), nullptr);
}

TEST_F(LightWidgetAdapterTest, AWidgetSeesTheMouseInItsOwnCoordinates)
{
    auto* d = new LoggingLightWidget(Core::C2DRectangle(50, 0, 20, 20));
    p->AddChild(d, true);
    OrvexUserClick(At(165, 67), OrvexLeftButton, 1);
    ASSERT_FALSE(d->positions.seen.empty());
    for (Core::C2DPoint const& seen : d->positions.seen)
    {
        // (165, 67) less P at (110, 60) and D at (50, 0); the native reading of the helper's
        // half-pixel point may land one row up.
        EXPECT_EQ(seen.x, 5);
        EXPECT_NEAR(seen.y, 7, 1);
    }
    // The event goes to D and is not passed up, so its parent's notifier sees none of the clicks.
    EXPECT_TRUE(p->positions.seen.empty());
}

TEST_F(LightWidgetAdapterTest, TheWheelGoesOnlyToTheFocusedWidget)
{
    OrvexUserMoveMouse(At(20, 20));
    ASSERT_TRUE(a->IsMouseOver());
    OrvexUserScroll(At(20, 20), 1.0f);
    EXPECT_EQ(a->Buttons(), Log{}) << "without focus the wheel is dropped, even over A";
    // The pointer stays over A while B takes the focus, which shows that the wheel follows the
    // focus and not the position.
    b->SetFocus(true);
    OrvexUserScroll(At(20, 20), 1.0f);
    EXPECT_EQ(a->Buttons(), Log{});
    EXPECT_EQ(b->Buttons(), Log{"wheel"});
}

TEST_F(LightWidgetAdapterTest, FocusFollowsTheNativeViewAndSettingItAgainGainsItAgain)
{
    a->SetFocus(true);
    EXPECT_TRUE(adapter.IsFocused()) << "the native view took the keyboard focus";
    EXPECT_EQ(a->keyboard.log, Log{"gained"});
    EXPECT_EQ(a->GetState().GetValue(), IWidgetBase::kFocused);

    a->SetFocus(true);
    // Setting the focus on the widget that already has it is not ignored: the widget is told again
    // that it gained focus, and no loss comes in between.
    EXPECT_EQ(a->keyboard.log, (Log{"gained", "gained"})) << "again, and no loss";

    OrvexUserKeyDown("x", nullptr, 7);
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix and ignores the rest of the entry.
    EXPECT_EQ(a->keyboard.log.back().rfind("down ", 0), 0u) << "keys reach the focused widget";

    b->SetFocus(true);
    EXPECT_EQ(a->keyboard.log.back(), "lost");
    EXPECT_EQ(b->keyboard.log, Log{"gained"});

    // Clearing the window's first responder takes the keyboard from the native view. The light
    // widget in focus must then be told of the loss and forgotten by the input manager.
    objc_msgSend<BOOL>(window, S("makeFirstResponder:"), static_cast<id>(nil));
    EXPECT_EQ(b->keyboard.log, (Log{"gained", "lost"}));
    EXPECT_EQ(Focus(), nullptr);
    EXPECT_FALSE(b->IsFocused());
    EXPECT_EQ(b->GetState().GetValue(), IWidgetBase::kNormal);

    OrvexUserClick(At(20, 20), OrvexLeftButton, 1);
    EXPECT_EQ(Focus(), a) << "a click focuses";
    EXPECT_TRUE(adapter.IsFocused());
}

TEST_F(LightWidgetAdapterTest, SizeAndEnabledStateFollowEachOtherBothWays)
{
    EXPECT_EQ(adapter.GetSize().width, 200);
    // Both directions are tried with different sizes, so a value left from the first change cannot
    // pass for the second. Here the adapter leads and the root follows; next the root's graphics
    // lead and the native view follows.
    adapter.SetSize(Core::C2DSize(180, 120));
    EXPECT_EQ(root->GetSize().width, 180) << "the native widget resized the root's graphics";
    EXPECT_EQ(root->GetSize().height, 120);

    root->Drawer().SetSize(Core::C2DSize(150, 90));
    NSRect const frame = Frame(view);
    EXPECT_EQ(frame.size.width, 150.0f) << "the root resized the native view";
    EXPECT_EQ(frame.size.height, 90.0f);

    // The enabled state is linked the same way: the root switches the adapter off, and the adapter
    // then switches the root back on.
    root->SetEnabled(false);
    EXPECT_FALSE(adapter.IsEnabled());
    adapter.SetEnabled(true);
    EXPECT_TRUE(root->IsEnabled());
}

TEST_F(LightWidgetAdapterTest, ScreenPositionsAndClippedRectanglesAreTakenThroughTheHost)
{
    // The content area's top-left corner is at (100, 800 - 250) on the 1280 x 800 screen.
    EXPECT_EQ(GetLightWidgetScreenPosition(a), Core::C2DPoint(110, 560));
    EXPECT_EQ(c->GetScreenPosition(), Core::C2DPoint(220, 620));
    Core::C2DPoint point(5, 5);
    // Converts the point in place, from C's own coordinates to the screen: (220 + 5, 620 + 5).
    LightWidgetPointToScreen(c, point);
    EXPECT_EQ(point, Core::C2DPoint(225, 625));

    // C now covers (170, 130) to (200, 160) in the view and sticks out of P on the right and at
    // the bottom. The clipped result stays in view coordinates, unlike the screen positions above.
    c->SetPosition(Core::C2DPoint(60, 70));
    Core::C2DRectangle const clipped = GetLightWidgetClippedRectangle(c);
    EXPECT_EQ(clipped.x, 170);
    EXPECT_EQ(clipped.y, 130);
    EXPECT_EQ(clipped.width, 20) << "P ends at 190";
    EXPECT_EQ(clipped.height, 10) << "P ends at 140";
}

TEST_F(LightWidgetAdapterTest, AChildRedrawingPartOfItselfInvalidatesOnlyThatPartOfTheView)
{
    // Setting up the tree may already have asked for redraws, and exactly one rectangle is
    // expected below.
    adapter.invalidated.clear();
    // The rectangle is in B's coordinates. B sits at (60, 10), so the view should be asked for (60
    // + 3, 10 + 4) with the size unchanged.
    b->Drawer().Announce(Core::C2DRectangle(3, 4, 5, 6));
    ASSERT_EQ(adapter.invalidated.size(), 1u);
    Core::C2DRectangle const& r = adapter.invalidated[0];
    EXPECT_EQ(r.x, 63);
    EXPECT_EQ(r.y, 14);
    EXPECT_EQ(r.width, 5);
    EXPECT_EQ(r.height, 6);
}

TEST_F(LightWidgetAdapterTest, TheWindowShowsTheTreeWithAnOpaqueTextOnItsBackgroundAndABitmapAtItsPlace)
{
    auto* text = new LightWidgets::CTextLightWidget(false);
    text->GetText().SetValue("Orvex");
    text->SetPosition(Core::C2DPoint(10, 100));
    root->AddChild(text, true);

    Graphics::CDIBBitmap pixels(Core::C2DSize(12, 8), 32);
    {
        std::unique_ptr<Graphics::IDrawSurface> paint(pixels.CreateDrawSurface());
        paint->SetFillColor(Graphics::CColor{255, 128, 0});
        paint->FillRectangle(Core::C2DRectangle(0, 0, 12, 8));
        // Painted over the orange, the white covers just the top-left 6 by 4 pixels. An image
        // drawn flipped or shifted would then show the wrong colour at the points checked below.
        paint->SetFillColor(Graphics::CColor{255, 255, 255});
        paint->FillRectangle(Core::C2DRectangle(0, 0, 6, 4));
    }
    std::unique_ptr<Graphics::CSharedImage> image(pixels.CreateImage());
    auto* bitmap = new Graphics::CBitmapLightWidget;
    bitmap->GetImageGraphics().SetImage(*image, nullptr);
    // Gives the graphics the image's 12 by 8 size. Placed at x = 70, the bitmap has its last
    // column at 81, and the column at 82 must show the root again.
    bitmap->GetImageGraphics().FitSizeToImage();
    bitmap->SetPosition(Core::C2DPoint(70, 100));
    root->AddChild(bitmap, true);

    CGContextRef picture = OrvexWindowRender(reinterpret_cast<NSWindow*>(window));
    ASSERT_NE(picture, nullptr);
    // Saving the picture is optional and happens if the environment names a folder; the checks
    // read the rendered pixels directly and do not depend on it.
    if (char const* folder = std::getenv("ORVEX_GUI_PICTURES"))
        OrvexWindowWritePNG(reinterpret_cast<NSWindow*>(window),
                            (std::string(folder) + "/light-widget-adapter.png").c_str());
    auto pixel = [&](int x, int y) {
        // Rows may be padded, so the offset uses the context's own row stride and 4 bytes per
        // pixel. Copying the bytes out avoids reading them through a pointer of another type, and
        // forcing the top byte keeps alpha out of the comparison.
        auto const* bytes = static_cast<std::uint8_t const*>(CGBitmapContextGetData(picture));
        std::uint32_t word;
        std::memcpy(&word, bytes + std::size_t(y) * CGBitmapContextGetBytesPerRow(picture) + 4 * std::size_t(x), 4);
        return word | 0xFF000000u;
    };
    struct Row
    {
        char const* name;
        int x, y;
        std::uint32_t expected;
    } const rows[] = {
        {"the root", 5, 5, Opaque(Graphics::CColor{0, 0, 64})},
        {"A", 20, 20, Opaque(Graphics::CColor{255, 0, 0})},
        {"the disabled C inside P", 125, 75, Opaque(Graphics::CColor{255, 255, 0})},
        {"P", 185, 135, Opaque(Graphics::CColor{0, 0, 255})},
        {"the text's background", 10, 100, Opaque(GetSystemColor(2))},
        {"the bitmap's white corner", 70, 100, Opaque(Graphics::CColor{255, 255, 255})},
        {"the bitmap's orange", 81, 107, Opaque(Graphics::CColor{255, 128, 0})},
        {"right of the bitmap", 82, 107, Opaque(Graphics::CColor{0, 0, 64})},
    };
    for (Row const& row : rows)
    {
        // The points sit close to edges where it matters: (81, 107) is the bitmap's last pixel, at
        // offset (11, 7), and (125, 75) shows that the disabled C is still painted.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pixel(row.x, row.y), row.expected);
    }
}

// One fresh tree per row of a table.
struct AdapterTree : LightWidgetAdapterTest
{
    // Test leaves this function pure virtual. Overriding it makes the fixture a concrete type that
    // a test can create as a local, and since all setup is in the constructor, no SetUp call is
    // needed.
    void TestBody() override {}
};

TEST(CLightWidgetAdapter, AWidgetThatLeavesTheTreeIsForgottenByFocusCaptureAndHover)
{
    using Step = std::function<void(AdapterTree&)>;
    // The add-on D at (50, 0) of P, 20 by 20, lets a row take a grandchild out with its parent.
    auto addD = [](AdapterTree& t) {
        auto* d = new LoggingLightWidget(Core::C2DRectangle(50, 0, 20, 20));
        t.p->AddChild(d, true);
        return d;
    };
    struct Row
    {
        char const* name;
        Step leave;
    } const rows[] = {
        {"the focused A deleted",
         [](AdapterTree& t) {
             t.a->SetFocus(true);
             // Deleted without being removed first, so the widget's own destruction has to clear
             // the focus kept for it.
             delete t.a;
         }},
        {"A deleted while it holds the mouse capture",
         [](AdapterTree& t) {
             OrvexUserPress(t.At(20, 20), OrvexLeftButton, 1);
             // A failing ASSERT returns from this lambda alone, so the checks after the step still
             // run for the row.
             ASSERT_EQ(t.Capture(), t.a);
             delete t.a;
         }},
        {"the hovered A deleted",
         [](AdapterTree& t) {
             OrvexUserMoveMouse(t.At(20, 20));
             ASSERT_TRUE(t.a->IsMouseOver());
             delete t.a;
         }},
        {"A removed from the tree while focused, then deleted",
         [](AdapterTree& t) {
             t.a->SetFocus(true);
             EXPECT_TRUE(t.root->RemoveChild(t.a));
             EXPECT_EQ(t.Focus(), nullptr) << "removed is gone for the tree";
             delete t.a;
         }},
        {"P removed with its focused child D, then deleted",
         [addD](AdapterTree& t) {
             addD(t)->SetFocus(true);
             // The focus is on D, not on the widget being removed. Forgetting has to cover
             // everything below P as well.
             EXPECT_TRUE(t.root->RemoveChild(t.p));
             // Once removed, P no longer belongs to the tree and will not go with the adapter, so
             // the test deletes it.
             delete t.p;
         }},
        {"the root's children let go while D under P is hovered and captured",
         [addD](AdapterTree& t) {
             addD(t);
             // The point is 5 pixels inside D, whose corner is at (160, 60). D is thus hovered by
             // the move and captured by the press before its grandparent lets the whole branch go.
             OrvexUserMoveMouse(t.At(165, 65));
             OrvexUserPress(t.At(165, 65), OrvexLeftButton, 1);
             ASSERT_NE(t.Capture(), nullptr);
             t.root->RemoveAllChildren();
         }},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new tree for each row, because the step deletes or detaches widgets that the next row
        // needs.
        AdapterTree t;
        t.b->mouse.log.clear();
        row.leave(t);
        EXPECT_EQ(t.Focus(), nullptr);
        EXPECT_EQ(t.Capture(), nullptr);
        EXPECT_EQ(t.adapter.GetCursor(), nullptr) << "nothing is hovered";
        // Every pointer the manager or the routing kept would be reached now.
        OrvexUserDrag(t.At(30, 30));
        OrvexUserRelease(t.At(30, 30));
        OrvexUserMoveMouse(t.At(5, 100));
        OrvexUserScroll(t.At(5, 100), 1.0f);
        // Giving the root the focus and taking it back shows that the input manager still works
        // after the loss. The focus can be set here although the mouse does not hit the root.
        t.root->SetFocus(true);
        EXPECT_EQ(t.Focus(), t.root);
        t.root->SetFocus(false);
    }
}

// A fill light widget whose handler for one event (named as in the logs) runs a change of the
// tree once; the change may delete the widget itself.
class ChangingLightWidget : public LightWidgets::CGraphicsLightWidget
{
public:
    ChangingLightWidget(Core::C2DRectangle r, std::vector<ILightWidget*>& deleted)
        : CGraphicsLightWidget(new FillDrawer(Graphics::CColor{0, 128, 128}, Core::C2DSize(r.width, r.height)), true),
          m_mouse(this), m_keyboard(this), m_deleted(deleted)
    {
        SetPosition(Core::C2DPoint(r.x, r.y));
    }
    // Leaves its address in a list owned by the test, so a test can count deletions without
    // touching a dead widget. The list has to outlive the widget.
    ~ChangingLightWidget() override { m_deleted.push_back(this); }
    IMouseTarget* GetDefaultMouseTarget() override { return &m_mouse; }
    IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_keyboard; }
    void Seen(char const* entry)
    {
        // Entries other than the armed one pass without effect, and so does a repeat of the armed
        // one, because the change is cleared before it runs.
        if (on != entry || !change)
            return;
        // The change is moved to a local because it may delete this widget, which would destroy
        // the function while it is running. The member is then set to null so that the handler
        // acts once, and no member is touched after the call.
        std::function<void()> const run = std::move(change);
        change = nullptr;
        run();
    }

    std::string on;
    std::function<void()> change;

private:
    struct Mouse : IMouseTarget
    {
        explicit Mouse(ChangingLightWidget* w) : w(w) {}
        void OnLeftButtonDown(IMouseEvent const&) override { w->Seen("down"); }
        void OnLeftButtonUp(IMouseEvent const&) override { w->Seen("up"); }
        void OnLeftClick(IMouseEvent const&) override { w->Seen("click"); }
        void OnLeftDoubleClick(IMouseEvent const&) override { w->Seen("double"); }
        void OnRightButtonDown(IMouseEvent const&) override { w->Seen("rdown"); }
        void OnRightButtonUp(IMouseEvent const&) override { w->Seen("rup"); }
        void OnRightClick(IMouseEvent const&) override { w->Seen("rclick"); }
        void OnRightDoubleClick(IMouseEvent const&) override { w->Seen("rdouble"); }
        void OnMouseEnter(IMouseEvent const&) override { w->Seen("enter"); }
        void OnMouseHover(IMouseEvent const&) override { w->Seen("hover"); }
        void OnMouseMove(IMouseEvent const&) override { w->Seen("move"); }
        void OnMouseLeave(IEvent const&) override { w->Seen("leave"); }
        void OnMouseDrag(IMouseEvent const&) override { w->Seen("drag"); }
        void OnMouseWheel(IMouseWheelEvent const&) override { w->Seen("wheel"); }
        ChangingLightWidget* w;
    } m_mouse;
    struct Keyboard : IKeyboardTarget
    {
        explicit Keyboard(ChangingLightWidget* w) : w(w) {}
        void OnKeyDown(IKeyEvent const&) override { w->Seen("key down"); }
        void OnKeyUp(IKeyEvent const&) override { w->Seen("key up"); }
        void OnModifierKey(IKeyEvent const&) override { w->Seen("modifier"); }
        // Accepts all keys, so the key rows below depend on the focus alone.
        bool AcceptsKey() override { return true; }
        void OnFocusGained(IEvent const&) override { w->Seen("gained"); }
        void OnFocusLost(IEvent const&) override { w->Seen("lost"); }
        ChangingLightWidget* w;
    } m_keyboard;
    std::vector<ILightWidget*>& m_deleted;
};

// The tree of the adapter test with a panel Q at (10, 60) of 95 by 85 that holds X, Y and Z,
// 25 by 25, at (5, 5), (35, 5) and (65, 5) of Q. X's handler acts; Y is where the mouse or the
// focus goes next.
struct DeletionLog
{
    std::vector<ILightWidget*> deleted; // outlives the tree, whose widgets go with the adapter
};

// The order of the bases matters: the deletion list is built first and destroyed last, so widgets
// that go with the adapter can still write to it.
struct ChangingTree : DeletionLog, AdapterTree
{
    ChangingTree()
    {
        root->AddChild(q, true);
        for (ChangingLightWidget* w : {x, y, z})
            q->AddChild(w, true);
    }
    // Compares addresses without following them, so it may be given a pointer that could be
    // dangling. A null pointer is not in the list and counts as not deleted.
    bool IsDeleted(ILightWidget* w) const { return std::find(deleted.begin(), deleted.end(), w) != deleted.end(); }

    ChangingLightWidget* q = new ChangingLightWidget(Core::C2DRectangle(10, 60, 95, 85), deleted);
    ChangingLightWidget* x = new ChangingLightWidget(Core::C2DRectangle(5, 5, 25, 25), deleted);
    ChangingLightWidget* y = new ChangingLightWidget(Core::C2DRectangle(35, 5, 25, 25), deleted);
    ChangingLightWidget* z = new ChangingLightWidget(Core::C2DRectangle(65, 5, 25, 25), deleted);
    // X starts at (10 + 5, 60 + 5) = (15, 65) and Y at (45, 65), so the first two points are near
    // their centres. The third is inside Q but below its three children.
    NSPoint const overX = At(27, 77), overY = At(57, 77), overQ = At(50, 130);
};

// Runs each event against each victim: X's handler deletes itself, Y, the parent Q or the
// bystander Z while the adapter is still delivering. The routing code has to notice after every
// handler that the widgets it was about to use may be gone.
TEST(CLightWidgetAdapter, AHandlerThatDeletesItselfTheNextTargetItsParentOrASiblingLeavesNothingDangling)
{
    using Step = std::function<void(ChangingTree&)>;
    struct Event
    {
        char const* on; // X's handler that changes the tree
        Step before, act;
    };
    Step const nothing = [](ChangingTree&) {};
    Step const focusX = [](ChangingTree& t) { t.x->SetFocus(true); };
    // Focus loss is reached in three ways: by a direct call, by a click on Y, and by the mouse
    // entering a Y that takes focus automatically. In the first one, with Y as the victim, Y is
    // deleted in the middle of its own SetFocus.
    Event const events[] = {
        {"lost", focusX, [](ChangingTree& t) { t.y->SetFocus(true); }},
        {"lost", focusX, [](ChangingTree& t) { OrvexUserClick(t.overY, OrvexLeftButton, 1); }},
        {"lost",
         [](ChangingTree& t) {
             t.x->SetFocus(true);
             // Set after X has the focus and before the pointer gets to Y, so the move in the
             // second step is what takes the focus from X.
             t.y->SetAutoFocus(true);
             OrvexUserMoveMouse(t.overQ);
         },
         [](ChangingTree& t) { OrvexUserMoveMouse(t.overY); }},
        {"gained", nothing, focusX},
        {"leave", [](ChangingTree& t) { OrvexUserMoveMouse(t.overX); },
         [](ChangingTree& t) { OrvexUserMoveMouse(t.overY); }},
        {"enter", [](ChangingTree& t) { OrvexUserMoveMouse(t.overQ); },
         [](ChangingTree& t) { OrvexUserMoveMouse(t.overX); }},
        {"hover", [](ChangingTree& t) { OrvexUserMoveMouse(t.overX); },
         [](ChangingTree& t) { OrvexUserMoveMouse(NSMakePoint(t.overX.x + 2, t.overX.y)); }},
        {"down", nothing, [](ChangingTree& t) { OrvexUserClick(t.overX, OrvexLeftButton, 1); }},
        {"up", nothing, [](ChangingTree& t) { OrvexUserClick(t.overX, OrvexLeftButton, 1); }},
        {"click", nothing, [](ChangingTree& t) { OrvexUserClick(t.overX, OrvexLeftButton, 1); }},
        {"rup", nothing, [](ChangingTree& t) { OrvexUserClick(t.overX, OrvexRightButton, 1); }},
        {"double", [](ChangingTree& t) { OrvexUserClick(t.overX, OrvexLeftButton, 1); },
         [](ChangingTree& t) { OrvexUserClick(t.overX, OrvexLeftButton, 2); }},
        {"drag", [](ChangingTree& t) { OrvexUserMoveMouse(t.overX); },
         [](ChangingTree& t) {
             // The press gives X the capture, so the drag is X's although the pointer goes to Y.
             // The release follows even if the drag handler has deleted the captured widget.
             OrvexUserPress(t.overX, OrvexLeftButton, 1);
             OrvexUserDrag(t.overY);
             OrvexUserRelease(t.overY);
         }},
        {"wheel", focusX, [](ChangingTree& t) { OrvexUserScroll(t.overX, 1.0f); }},
        {"key down", focusX, [](ChangingTree&) { OrvexUserKeyDown("x", nullptr, 7); }},
        {"key up", focusX, [](ChangingTree&) { OrvexUserKeyUp("x", nullptr, 7); }},
    };
    struct Victim
    {
        char const* name;
        // A pointer to member, because the widget itself does not exist until each combination
        // builds its own tree.
        ChangingLightWidget* ChangingTree::*widget;
        // Deleting Q takes its children along, which makes four with X, Y and Z; the other victims
        // have no children and count one.
        std::size_t deletions;
    } const victims[] = {
        {"itself", &ChangingTree::x, 1},
        {"the next target", &ChangingTree::y, 1},
        {"its parent", &ChangingTree::q, 4},
        {"a sibling", &ChangingTree::z, 1},
    };
    for (Event const& event : events)
        for (Victim const& victim : victims)
        {
            SCOPED_TRACE(std::string(event.on) + ", deleting " + victim.name);
            ChangingTree t;
            event.before(t);
            ChangingLightWidget* doomed = t.*victim.widget;
            // Armed after the preparation, which may already trigger the same event. Moving over X
            // in the hover row, for instance, would otherwise delete the victim too early.
            t.x->on = event.on;
            t.x->change = [doomed] { delete doomed; };
            event.act(t);
            // A count of zero would mean that the event never reached X, and a higher one that
            // something was destroyed twice.
            EXPECT_EQ(t.deleted.size(), victim.deletions) << "the handler ran once";
            EXPECT_FALSE(t.IsDeleted(t.Focus()));
            EXPECT_FALSE(t.IsDeleted(t.Capture()));
            // What the routing kept is reached now.
            OrvexUserMoveMouse(t.At(20, 20));
            OrvexUserClick(t.At(70, 20), OrvexLeftButton, 1);
            EXPECT_EQ(t.Focus(), t.b);
            OrvexUserScroll(t.At(70, 20), 1.0f);
            OrvexUserKeyDown("y", nullptr, 16);
            OrvexUserMoveMouse(t.At(5, 5));
        }
}

// A panel rebuilt by a handler deletes the adapter that hosts the tree: X, at (10, 10) of the
// root, deletes it; Y at (60, 10) is where the mouse or the focus goes next.
TEST(CLightWidgetAdapter, AHandlerThatDeletesTheAdapterHostingItLeavesNothingDangling)
{
    // Screen points are worked out while the view exists. The steps must not ask for it later,
    // since the handler destroys it half way through.
    struct Points
    {
        NSPoint x, y, out;
    };
    using Step = std::function<void(Points const&)>;
    Step const nothing = [](Points const&) {};
    Step const clickX = [](Points const& p) { OrvexUserClick(p.x, OrvexLeftButton, 1); };
    Step const overX = [](Points const& p) { OrvexUserMoveMouse(p.x); };
    struct Event
    {
        char const* on;
        Step before, act;
    } const events[] = {
        {"down", nothing, clickX},
        {"up", nothing, clickX},
        {"click", nothing, clickX},
        {"rclick", nothing, [](Points const& p) { OrvexUserClick(p.x, OrvexRightButton, 1); }},
        {"double", clickX, [](Points const& p) { OrvexUserClick(p.x, OrvexLeftButton, 2); }},
        {"enter", [](Points const& p) { OrvexUserMoveMouse(p.out); }, overX},
        {"hover", overX, [](Points const& p) { OrvexUserMoveMouse(NSMakePoint(p.x.x + 2, p.x.y)); }},
        {"leave", overX, [](Points const& p) { OrvexUserMoveMouse(p.y); }},
        {"leave", overX, [](Points const& p) { OrvexUserMoveMouse(p.out); }},
        {"drag", overX,
         [](Points const& p) {
             // The drag moves 2 pixels and stays inside X. When its handler deletes the adapter,
             // the release is sent to a window that no longer holds the view.
             OrvexUserPress(p.x, OrvexLeftButton, 1);
             OrvexUserDrag(NSMakePoint(p.x.x + 2, p.x.y));
             OrvexUserRelease(NSMakePoint(p.x.x + 2, p.x.y));
         }},
        {"wheel", clickX, [](Points const& p) { OrvexUserScroll(p.x, 1.0f); }},
        {"key down", clickX, [](Points const&) { OrvexUserKeyDown("x", nullptr, 7); }},
        {"gained", nothing, clickX},
        {"lost", clickX, [](Points const& p) { OrvexUserClick(p.y, OrvexLeftButton, 1); }},
    };
    for (Event const& event : events)
    {
        SCOPED_TRACE(event.on);
        Fixture fixture;
        id window = fixture.Window(NSMakeRect(100, 100, 200, 150));
        objc_msgSend(window, S("makeKeyAndOrderFront:"), static_cast<id>(nil));
        // Declared ahead of the widgets that write to it, and kept for the whole row so that the
        // deletions can be counted once the tree is gone.
        DeletionLog log;
        auto* root = new ChangingLightWidget(Core::C2DRectangle(0, 0, 200, 150), log.deleted);
        auto* x = new ChangingLightWidget(Core::C2DRectangle(10, 10, 40, 40), log.deleted);
        auto* y = new ChangingLightWidget(Core::C2DRectangle(60, 10, 40, 40), log.deleted);
        root->AddChild(x, true);
        root->AddChild(y, true);
        // On the heap, so that a handler can delete it, and owning the root, so that the widget
        // whose handler is running is destroyed along with it.
        auto* adapter = new CLightWidgetAdapter(root, true);
        ASSERT_TRUE(adapter->CreateInWidget(*GetOrAdaptWidget(ContentView(window))));
        id view = static_cast<id>(adapter->GetNativeView());
        // The points are inside X, inside Y, and on the root clear of both.
        Points const points{ScreenPoint(view, 20, 20), ScreenPoint(view, 70, 20), ScreenPoint(view, 150, 120)};
        event.before(points);
        x->on = event.on;
        // The adapter variable is captured by reference so that the null set here is seen by the
        // test. Writing it after the delete works because Seen holds the running function in a
        // local, not in the destroyed widget.
        x->change = [&adapter] {
            delete adapter;
            adapter = nullptr;
        };
        event.act(points);
        EXPECT_EQ(adapter, nullptr) << "the handler ran";
        EXPECT_EQ(log.deleted.size(), 3u) << "the tree went with the adapter, once";
        // Does nothing when the handler ran, as the pointer is then null; otherwise it frees the
        // adapter and its tree before the next row.
        delete adapter;
        // The window goes on without it.
        OrvexUserClick(points.y, OrvexLeftButton, 1);
        OrvexUserMoveMouse(points.out);
    }
}

TEST(CLightWidgetAdapter, ARootThatIsNotOwnedIsLeftWithoutHostWhenTheAdapterGoes)
{
    Fixture fixture;
    // Lives on the stack and in the outer scope, so it outlives the adapter, which must not delete
    // it.
    LoggingLightWidget root(Core::C2DRectangle(0, 0, 20, 20));
    {
        CLightWidgetAdapter adapter(&root, false);
        // Construction alone ties the root to its host and input manager; no native view has been
        // created at this point. The destructor has to undo both links, or the root would keep
        // pointers to a dead adapter.
        EXPECT_EQ(root.GetHostWidget(), &adapter);
        EXPECT_NE(root.GetInputManager(), nullptr);
    }
    EXPECT_EQ(root.GetHostWidget(), nullptr);
    EXPECT_EQ(root.GetInputManager(), nullptr);
    EXPECT_FALSE(root.IsShown());
}

} // namespace
