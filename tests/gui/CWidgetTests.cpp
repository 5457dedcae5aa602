/*
 * Drives whole widgets inside a real window: how they are created in a view, a light widget or a
 * window, how mouse, keyboard and focus input reaches their targets, and what they paint. A test
 * stores state and targets on a widget, creates it, plays user input through the OrvexUser helpers
 * or sends messages to the view, then compares the logs of the targets with the messages that fell
 * through to the Cocoa class. Painting is checked by rendering the window and reading single
 * pixels. The last test deletes widgets from inside their own handlers and checks that the
 * remaining one still works.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "StubWidgetRoot.h"
#include "WidgetsSupport.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/C2DRectangleGraphics.h"
#include "graphics/IBitmap.h"
#include "graphics/IDrawSurface.h"
#include "gui/CCursor.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/IEnableEvent.h"
#include "gui/IPositionEvent.h"
#include "gui/ISizeEvent.h"
#include "gui/IWidgetEventsTarget.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/CWindow.h"
#include "gui/osx/RuntimeClasses.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace NativeViews;
using GuiStubs::Counter;
using namespace WidgetsSupport;

namespace {

/// Logs the life-cycle events; vetoes the creation when told to.
class LoggingEvents : public IWidgetEventsTarget
{
public:
    void OnSize(ISizeEvent const& e) override
    {
        log.push_back("size " + std::to_string(e.GetSize().width) + "x" + std::to_string(e.GetSize().height));
    }
    void OnMove(IPositionEvent const& e) override
    {
        log.push_back("move " + std::to_string(e.GetPosition().x) + "," + std::to_string(e.GetPosition().y));
    }
    void OnEnable(IEnableEvent const& e) override { log.push_back(e.IsEnabled() ? "enable" : "disable"); }
    void OnShow(IEvent const&) override { log.push_back("show"); }
    // The return value decides whether the creation goes on: false makes it fail after the view
    // has already entered the window.
    bool OnCreate(IWindowCreateEvent const&) override
    {
        log.push_back("create");
        return allowCreate;
    }
    void OnDestroy(IEvent const&) override { log.push_back("destroy"); }
    void OnMovedToWindow(IEvent const&) override { log.push_back("moved"); }
    bool allowCreate = true;
    std::vector<std::string> log;
};

/// Transparent; takes the mouse only on its left half.
class LeftHalfGraphics : public Graphics::C2DGraphicsBase
{
public:
    void Draw(Graphics::IDrawSurface&, Graphics::ISimple2DRegion const*) override {}
    // Halves the graphics' own width, not the widget's, so the graphics must have been given a
    // size first. At a width of 100 the points with x below 50 are taken.
    bool HitTest(Core::C2DPoint const& p) override { return p.x < GetSize().width / 2; }
    bool IsTransparent() const override { return true; }
};

// Looks for a whole entry, so "up" does not match "rup".
bool Contains(std::vector<std::string> const& log, char const* entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

/// A 200 by 150 content area at (100, 100) on the screen, key and in front.
class WidgetTest : public ::testing::Test
{
protected:
    // The members declared below are already initialised when this body runs, so the window
    // exists. The cast gives nil the type id, which the templated message call needs to pass it as
    // an object.
    WidgetTest() { objc_msgSend(window, S("makeKeyAndOrderFront:"), static_cast<id>(nil)); }
    /// A widget at the rectangle (top-left coordinates) in the content view.
    std::unique_ptr<TestWidget> Make(Core::C2DRectangle const& r, bool flipped = false)
    {
        // The widget is only prepared here, not created, so a test can still set its targets and
        // state before calling CreateIn.
        auto widget = std::make_unique<TestWidget>(flipped);
        widget->SetPosition(Core::C2DPoint(r.x, r.y));
        widget->SetSize(Core::C2DSize(r.width, r.height));
        return widget;
    }
    id View(TestWidget& widget) { return static_cast<id>(widget.GetNativeView()); }

    // The declaration order matters: the window needs the fixture and the content view needs the
    // window.
    Fixture fixture;
    id window = fixture.Window(NSMakeRect(100, 100, 200, 150));
    id content = ContentView(window);
};

TEST_F(WidgetTest, CreationPlacesTheViewAtTheStoredTopLeftWithTheStoredState)
{
    auto widget = Make(Core::C2DRectangle(10, 20, 50, 40));
    LoggingEvents events;
    // Set before the creation, because the creation itself already reports to this target.
    widget->events = &events;
    widget->SetVisible(false);
    widget->SetOpacity(0.5f);
    Counter sized;
    widget->GetSizeChangedEvent().Connect(&sized);

    ASSERT_TRUE(widget->CreateIn(content));
    id view = View(*widget);
    // The y value is 150 - 20 - 40 = 90, since the parent counts from the bottom.
    EXPECT_TRUE(NSEqualRects(Frame(view), NSMakeRect(10, 90, 50, 40))) << "top-left (10, 20) of a 150-high parent";
    EXPECT_EQ(widget->GetPosition(), Core::C2DPoint(10, 20));
    EXPECT_EQ(objc_msgSend<BOOL>(view, S("isHidden")), YES);
    EXPECT_EQ(objc_msgSend<CGFloat>(view, S("alphaValue")), 0.5f);
    EXPECT_EQ(objc_msgSend<id>(view, S("superview")), content);
    // The caller owns the returned buffer and frees it after the comparison.
    char* expected = MakeRuntimeClassName("TestWidget_WidgetTestCocoaView");
    EXPECT_STREQ(object_getClassName(view), expected);
    delete[] expected;
    // The stored enabled state is applied through the view first, then it enters the window.
    EXPECT_EQ(events.log, (std::vector<std::string>{"enable", "moved", "create", "size 50x40", "move 10,20"}))
        << "positions reach OnMove top-left based";
    EXPECT_EQ(sized.count, 1);

    auto second = Make(Core::C2DRectangle(0, 0, 5, 5));
    ASSERT_TRUE(second->CreateIn(content));
    EXPECT_EQ(object_getClass(View(*second)), object_getClass(view)) << "one class per widget kind";
}

TEST_F(WidgetTest, ACreationThatFailsLeavesNoViewAndTheViewEndsInItsCocoaDealloc)
{
    // In the first row a window is passed where a view is needed, so only the enabled state has
    // been applied when the creation fails. In the second the view has entered the window before
    // the veto, so it is also taken out again, which gives the second "moved" and the "destroy".
    const struct
    {
        char const* what;
        bool allowCreate;
        bool parentIsAView;
        std::vector<std::string> log;
    } cases[] = {
        {"the parent is no view", true, false, {"enable"}},
        {"the events target vetoes", false, true, {"enable", "moved", "create", "moved", "destroy"}},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The log of Cocoa messages is shared by the rows, so it starts empty for each of them.
        Sent().clear();
        auto widget = Make(Core::C2DRectangle(0, 0, 20, 20));
        LoggingEvents events;
        events.allowCreate = c.allowCreate;
        widget->events = &events;
        Counter destroyed;
        widget->GetDestroyEvent().Connect(&destroyed);

        EXPECT_FALSE(widget->CreateIn(c.parentIsAView ? content : window));
        EXPECT_FALSE(widget->IsCreated());
        EXPECT_TRUE(Subviews(content).empty());
        EXPECT_EQ(SentCount("dealloc"), 1) << "the view was let go through its own class";
        EXPECT_EQ(destroyed.count, c.allowCreate ? 0 : 1) << "only a view that was placed is destroyed";
        EXPECT_EQ(events.log, c.log);
    }
}

TEST_F(WidgetTest, ANativeControlCreatedDisabledIsDisabledInItsCocoaClass)
{
    // Wraps a real Cocoa control, whose own isEnabled shows whether the widget's flag got through
    // to the native class.
    class Button : public CWidget
    {
    public:
        bool CreateNativeView(IWidget& parent) override
        {
            return CreateView(static_cast<id>(parent.GetNativeView()), objc_getClass("NSButton"), "TestButton");
        }
    };
    auto parent = Make(Core::C2DRectangle(0, 0, 200, 150));
    ASSERT_TRUE(parent->CreateIn(content));
    Button button;
    button.SetSize(Core::C2DSize(60, 20));
    // Stored while there is no view yet, so the creation has to pass it on to the control.
    button.SetEnabled(false);
    ASSERT_TRUE(button.CreateInWidget(*parent));
    id view = static_cast<id>(button.GetNativeView());
    EXPECT_EQ(objc_msgSend<BOOL>(view, S("isEnabled")), NO);
    button.SetEnabled(true);
    EXPECT_EQ(objc_msgSend<BOOL>(view, S("isEnabled")), YES);
}

TEST_F(WidgetTest, InALightWidgetTheStoredPositionIsTakenRelativeToItInItsHostsView)
{
    auto host = Make(Core::C2DRectangle(10, 10, 150, 120));
    ASSERT_TRUE(host->CreateIn(content));
    // Declared before the light widgets that point at them, so they outlive them.
    Graphics::C2DRectangleGraphics rootLook, lightLook;
    LightWidgets::CGraphicsLightWidget root(&rootLook, false), light(&lightLook, false);
    root.SetPosition(Core::C2DPoint(5, 5));
    light.SetPosition(Core::C2DPoint(20, 30));
    root.AddChild(&light, false);

    auto widget = Make(Core::C2DRectangle(3, 4, 10, 10));
    // The light widget can name no host view until the root of its tree is attached to one, so the
    // creation has to fail.
    EXPECT_FALSE(widget->CreateInLightWidget(light)) << "no host yet";
    root.AttachToHost(host.get(), nullptr);
    ASSERT_TRUE(widget->CreateInLightWidget(light));
    EXPECT_EQ(objc_msgSend<id>(View(*widget), S("superview")), View(*host));
    // The 25 is the root's 5 plus the light widget's 20, and the 35 is 5 plus 30. The view
    // therefore sits at (28, 39) in the host.
    EXPECT_EQ(widget->GetPosition(), Core::C2DPoint(3 + 25, 4 + 35));
    // The light child is destroyed before its root, so it is taken out of the tree while both
    // still exist.
    root.RemoveChild(&light);
}

TEST_F(WidgetTest, InAWindowTheWidgetsViewBecomesTheContentView)
{
    // Supplies the one operation a test window needs here, the creation of a standard native
    // window.
    class Window : public CWindow
    {
    public:
        bool CreateNativeWindow(void* nativeParent) override { return CreateStandardWindow(nativeParent); }
    };
    TestWidget widget; // a borrowed content widget outlives its window
    widget.SetSize(Core::C2DSize(120, 90));
    Window window;
    window.SetSize(Core::C2DSize(300, 200));
    EXPECT_FALSE(widget.CreateInWindow(window)) << "no native window yet";

    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    id native = static_cast<id>(window.GetNativeHandle());
    // Remembered before the replacement, to show afterwards that the content view really changed
    // and that no adapter is registered for the old one.
    id formerContent = ContentView(native);
    ASSERT_TRUE(widget.CreateInWindow(window));
    EXPECT_EQ(ContentView(native), widget.GetNativeView());
    EXPECT_NE(ContentView(native), formerContent);
    EXPECT_EQ(window.GetContentWidget(), static_cast<IWidget*>(&widget));
    // The client area was asked for as 300 by 200 and is now the size of the widget.
    EXPECT_FALSE(window.GetClientSize() != Core::C2DSize(120, 90)) << "the window follows its content";
    EXPECT_EQ(widget.GetPosition(), Core::C2DPoint(0, 0));
    EXPECT_EQ(FindWidgetForNativeView(formerContent), nullptr) << "the replaced content view left no adapter";
    widget.Destroy();
    window.Destroy();
}

TEST_F(WidgetTest, ClicksThroughTheApplicationBecomeButtonsClicksAndDoubleClicks)
{
    using Step = std::function<void(TestWidget&)>;
    // The step runs long after this call has returned, so the click count is captured by value.
    // The view's screen position is worked out only when the step runs, since the widget does not
    // exist before that.
    auto click = [](int clicks) {
        return [clicks](TestWidget& w) {
            OrvexUserClick(ScreenPoint(static_cast<id>(w.GetNativeView()), 5, 5), OrvexLeftButton, clicks);
        };
    };
    auto rightClick = [](int clicks) {
        return [clicks](TestWidget& w) {
            OrvexUserClick(ScreenPoint(static_cast<id>(w.GetNativeView()), 5, 5), OrvexRightButton, clicks);
        };
    };
    // Sent straight to the view, because simulated input through the application would need a
    // press before the release.
    Step upWithoutDown = [](TestWidget& w) {
        id view = static_cast<id>(w.GetNativeView());
        id up = NewMouseEvent(view, NSLeftMouseUp, 5, 5);
        objc_msgSend(view, S("mouseUp:"), up);
        objc_msgSend(up, S("release"));
    };
    Step otherClick = [](TestWidget& w) {
        OrvexUserClick(ScreenPoint(static_cast<id>(w.GetNativeView()), 5, 5), OrvexOtherButton, 1);
    };
    // Press and release happen at different points of the same view, and the expected log still
    // ends in a click.
    Step drag = [](TestWidget& w) {
        id view = static_cast<id>(w.GetNativeView());
        OrvexUserPress(ScreenPoint(view, 5, 5), OrvexLeftButton, 1);
        OrvexUserDrag(ScreenPoint(view, 8, 8));
        OrvexUserRelease(ScreenPoint(view, 8, 8));
    };
    // The second press of a double click gives no "down" of its own; its release gives "up" and
    // then "double". A third click in the series adds just an "up".
    const struct
    {
        char const* what;
        std::vector<Step> steps;
        std::vector<std::string> log;
        int cocoaMouseDowns;
    } cases[] = {
        {"a double click", {click(1), click(2)}, {"down", "up", "click", "up", "double"}, 0},
        {"a triple click", {click(1), click(2), click(3)}, {"down", "up", "click", "up", "double", "up"}, 0},
        {"an up without a down", {upWithoutDown}, {"up"}, 0},
        {"a right double click", {rightClick(1), rightClick(2)}, {"rdown", "rup", "rclick", "rup", "rdouble"}, 0},
        {"another button reaches only the Cocoa class", {otherClick}, {}, 0},
        {"a drag", {drag}, {"down", "drag", "up", "click"}, 0},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Sent().clear();
        // A new widget for each row, so no pressed button or click state carries over from the row
        // before.
        auto widget = Make(Core::C2DRectangle(10, 10, 40, 40));
        LoggingMouseTarget mouse;
        widget->mouse = &mouse;
        ASSERT_TRUE(widget->CreateIn(content));
        for (Step const& step : c.steps)
            step(*widget);
        std::vector<std::string> buttons;
        // Simulated clicks also move the pointer, so entering, hovering and leaving are left out
        // and only the button entries are compared.
        for (std::string const& entry : mouse.log)
            if (entry != "enter" && entry != "hover" && entry != "leave")
                buttons.push_back(entry);
        EXPECT_EQ(buttons, c.log);
        EXPECT_EQ(SentCount("mouseDown:") + SentCount("rightMouseDown:"), c.cocoaMouseDowns);
        // This row is recognised by a word in its description, so renaming the row would silently
        // skip the check.
        if (std::string(c.what).find("another") != std::string::npos)
        {
            // One press and one release, both passed on to the Cocoa class.
            EXPECT_EQ(SentCount("otherMouseDown:") + SentCount("otherMouseUp:"), 2);
        }
    }
}

TEST_F(WidgetTest, KeysReachTheKeyboardTargetOnlyWhileItAcceptsThem)
{
    // Gaining the focus is reported even to a target that refuses keys, but the key itself then
    // goes on to the Cocoa class. In the last row the logging target is never connected, so its
    // log stays empty.
    const struct
    {
        char const* what;
        bool customTarget;
        bool accepts;
        std::vector<std::string> log;
        int cocoaKeyDowns;
    } cases[] = {
        {"an accepting target", true, true, {"gained", "down 0"}, 0},
        {"a refusing target", true, false, {"gained"}, 1},
        {"the default targets", false, false, {}, 1},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Sent().clear();
        auto widget = Make(Core::C2DRectangle(0, 0, 20, 20));
        LoggingKeyboardTarget keyboard;
        keyboard.accepts = c.accepts;
        if (c.customTarget)
            widget->keyboard = &keyboard;
        ASSERT_TRUE(widget->CreateIn(content));
        // Key events go to the first responder of the key window, so the view has to be made that
        // before a key is pressed.
        objc_msgSend<BOOL>(window, S("makeFirstResponder:"), View(*widget));
        EXPECT_TRUE(widget->IsFocused());
        OrvexUserKeyDown("a", nullptr, 0);
        EXPECT_EQ(keyboard.log, c.log);
        EXPECT_EQ(SentCount("keyDown:"), c.cocoaKeyDowns);
    }
}

TEST_F(WidgetTest, OneFlagsChangeForOptionAndShiftGivesOptionFirstBothWays)
{
    auto widget = Make(Core::C2DRectangle(0, 0, 20, 20));
    LoggingKeyboardTarget keyboard;
    widget->keyboard = &keyboard;
    ASSERT_TRUE(widget->CreateIn(content));
    objc_msgSend<BOOL>(window, S("makeFirstResponder:"), View(*widget));
    // Drops the "gained" entry, so the comparison below sees nothing but modifier keys.
    keyboard.log.clear();

    // Both modifiers arrive in a single flags change, so the widget has to split it into two key
    // events, 6 before 5. Releasing both in one change keeps that order.
    OrvexUserSetModifiers(NSAlternateKeyMask | NSShiftKeyMask);
    OrvexUserSetModifiers(0);
    EXPECT_EQ(keyboard.log, (std::vector<std::string>{"down 6", "down 5", "up 6", "up 5"}));

    OrvexUserSetModifiers(NSShiftKeyMask);
    OrvexUserSetModifiers(NSShiftKeyMask | NSControlKeyMask);
    // Shift alone gave "down 5". Adding Control leaves that as the last entry, so the second
    // change logged nothing new.
    EXPECT_EQ(keyboard.log.back(), "down 5") << "other modifiers give no key";
    // No modifier is left pressed for the input that follows.
    OrvexUserSetModifiers(0);
}

TEST_F(WidgetTest, TransparentPartsLetClicksThroughToTheViewBehind)
{
    // A view of the counting class, added before the widget and so lying below it. Its log shows
    // the clicks that the widget let through.
    id behind =
        objc_msgSend<id>(class_createInstance(CocoaViewClass(), 0), S("initWithFrame:"), NSMakeRect(0, 0, 200, 150));
    AddSubview(content, behind);
    objc_msgSend(behind, S("release"));
    LeftHalfGraphics graphics;
    auto widget = Make(Core::C2DRectangle(20, 20, 100, 50));
    // Make set the size before the graphics were assigned. The hit test uses the graphics' width,
    // so the size is set once more after this.
    widget->graphics = &graphics;
    widget->SetSize(Core::C2DSize(100, 50)); // sizes the graphics too
    LoggingMouseTarget mouse;
    widget->mouse = &mouse;
    ASSERT_TRUE(widget->CreateIn(content));
    id view = View(*widget);

    const struct
    {
        char const* what;
        int x;
        bool widgetGetsIt;
    } cases[] = {{"the left half", 10, true}, {"the right half", 90, false}};
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Sent().clear();
        mouse.log.clear();
        // A conversion to the nil view gives window coordinates. The added half puts the point in
        // the middle of a pixel rather than on an edge between two.
        NSPoint const inWindow = objc_msgSend<NSPoint>(view, S("convertPoint:toView:"),
                                                       NSMakePoint(CGFloat(c.x) + 0.5f, 25), static_cast<id>(nil));
        id hit = objc_msgSend<id>(content, S("hitTest:"), inWindow);
        // With a width of 100 the border lies at x = 50, so 10 hits the widget and 90 falls
        // through to the view behind.
        EXPECT_EQ(hit, c.widgetGetsIt ? view : behind);
        OrvexUserClick(ScreenPoint(view, c.x, 25), OrvexLeftButton, 1);
        EXPECT_EQ(Contains(mouse.log, "down"), c.widgetGetsIt);
        EXPECT_EQ(SentCount("mouseDown:"), c.widgetGetsIt ? 0 : 1) << "the view behind takes what the widget lets go";
    }
}

TEST_F(WidgetTest, TheMouseEntersHoversAndLeavesWhereTheWidgetTakesIt)
{
    LeftHalfGraphics graphics;
    auto widget = Make(Core::C2DRectangle(20, 20, 100, 50));
    widget->graphics = &graphics;
    widget->SetSize(Core::C2DSize(100, 50));
    LoggingMouseTarget mouse;
    widget->mouse = &mouse;
    std::unique_ptr<ICursor> beam(CreateSystemCursor(12));
    widget->SetCursor(beam.get());
    ASSERT_TRUE(widget->CreateIn(content));
    id view = View(*widget);
    Counter over;
    widget->GetMouseOverChangedEvent().Connect(&over);
    // Starts with the pointer outside, so the first move onto the widget counts as entering it.
    OrvexUserMoveMouse(NSMakePoint(1, 1));

    OrvexUserMoveMouse(ScreenPoint(view, 10, 10));
    OrvexUserMoveMouse(ScreenPoint(view, 20, 10));
    EXPECT_TRUE(widget->IsMouseOver());
    EXPECT_STREQ(OrvexCursorName(objc_msgSend<NSCursor*>(objc_getClass("NSCursor"), S("currentCursor"))), "IBeam")
        << "the widget's cursor over the widget";
    OrvexUserMoveMouse(ScreenPoint(view, 80, 10)); // the part the graphics let through
    EXPECT_FALSE(widget->IsMouseOver());
    OrvexUserMoveMouse(ScreenPoint(view, 10, 10));
    OrvexUserMoveMouse(NSMakePoint(1, 1)); // out of the view
    // The first move gives enter and hover, the second another hover. At x = 80 the graphics
    // refuse the point, which counts as leaving although the pointer is still inside the frame.
    // Coming back gives enter and hover again, and moving out gives the last leave.
    EXPECT_EQ(mouse.log, (std::vector<std::string>{"enter", "hover", "hover", "leave", "enter", "hover", "leave"}));
    // Two enters and two leaves each change the flag once; hovering does not.
    EXPECT_EQ(over.count, 4);
    widget->SetCursor(nullptr);
}

TEST_F(WidgetTest, LeavingThroughAChildViewIsALeaveAndEveryEnterHasOne)
{
    auto widget = Make(Core::C2DRectangle(20, 20, 100, 50));
    widget->SetSize(Core::C2DSize(100, 50));
    LoggingMouseTarget mouse;
    widget->mouse = &mouse;
    ASSERT_TRUE(widget->CreateIn(content));
    id view = View(*widget);
    // It covers x from 50 to 100 over the full height, so x = 75 is on the child and x = 10 on the
    // widget itself.
    id child = NewView(NSMakeRect(50, 0, 50, 50)); // the right half, whatever the flip
    AddSubview(view, child);
    objc_msgSend(child, S("release"));
    Counter over;
    widget->GetMouseOverChangedEvent().Connect(&over);
    OrvexUserMoveMouse(NSMakePoint(1, 1));

    OrvexUserMoveMouse(ScreenPoint(view, 10, 10));
    OrvexUserMoveMouse(ScreenPoint(view, 75, 10)); // onto the child
    EXPECT_FALSE(widget->IsMouseOver());
    OrvexUserMoveMouse(ScreenPoint(view, 10, 10)); // back
    OrvexUserMoveMouse(ScreenPoint(view, 75, 10));
    OrvexUserMoveMouse(NSMakePoint(1, 1)); // out of the window from the child
    // The pointer goes out of the window from the child, when the widget has already been left, so
    // that move adds no further leave. Each of the two enters is matched by one leave.
    EXPECT_EQ(mouse.log, (std::vector<std::string>{"enter", "hover", "leave", "enter", "hover", "leave"}));
    EXPECT_EQ(over.count, 4);
}

/// The 32-bit word (0xAARRGGBB) of the window's content at (x, y), top row 0.
uint32_t PixelAt(CGContextRef context, int x, int y)
{
    // Rows are found by the bitmap's stride in bytes, which may be larger than the width times
    // four. There is no range check, so x and y must lie inside the picture.
    auto const* row = static_cast<unsigned char const*>(CGBitmapContextGetData(context)) +
                      std::size_t(y) * CGBitmapContextGetBytesPerRow(context);
    return reinterpret_cast<uint32_t const*>(row)[x];
}

TEST_F(WidgetTest, AColourDrawerPaintsExactlyTheWidgetsFrameDirectlyAndOffScreen)
{
    for (int mode : {1, 2})
    {
        SCOPED_TRACE("off-screen mode " + std::to_string(mode));
        // Declared before the widget that draws with it, so it is still there when the widget is
        // destroyed.
        Graphics::CColorDrawer red(Graphics::CColor(255, 0, 0), true);
        auto widget = Make(Core::C2DRectangle(10, 20, 50, 40));
        widget->graphics = &red;
        widget->SetOffscreenMode(mode);
        ASSERT_TRUE(widget->CreateIn(content));
        CGContextRef picture = OrvexWindowRender(static_cast<NSWindow*>(window));
        ASSERT_NE(picture, nullptr);
        // Pictures are written only when this variable names a folder, so an ordinary run leaves
        // no files behind.
        if (char const* folder = std::getenv("ORVEX_GUI_PICTURES"))
            OrvexWindowWritePNG(static_cast<NSWindow*>(window),
                                (std::string(folder) + "/colour-widget-mode-" + std::to_string(mode) + ".png").c_str());

        uint32_t const redWord = 0xFFFF0000u;
        // The frame covers x from 10 to 10 + 50 - 1 = 59 and y from 20 to 20 + 40 - 1 = 59. The
        // checks take two opposite corners and then the pixels one step outside each edge, so a
        // shift or a size error of a single pixel is caught.
        EXPECT_EQ(PixelAt(picture, 10, 20), redWord) << "top-left corner";
        EXPECT_EQ(PixelAt(picture, 59, 59), redWord) << "bottom-right corner";
        EXPECT_EQ(PixelAt(picture, 9, 20), OrvexWindowBackground);
        EXPECT_EQ(PixelAt(picture, 60, 59), OrvexWindowBackground);
        EXPECT_EQ(PixelAt(picture, 10, 19), OrvexWindowBackground);
        EXPECT_EQ(PixelAt(picture, 10, 60), OrvexWindowBackground);
        // Of the two modes tried here, only mode 2 keeps a bitmap after the draw.
        EXPECT_EQ(widget->GetOffscreenBitmap() != nullptr, mode == 2);

        widget->SetOffscreenMode(0);
        EXPECT_EQ(widget->GetOffscreenBitmap(), nullptr) << "leaving mode 2 frees the bitmap";
        picture = OrvexWindowRender(static_cast<NSWindow*>(window));
        EXPECT_EQ(PixelAt(picture, 30, 40), redWord) << "mode 0 draws straight";
        // Resized while no bitmap exists, so the one made by the next draw must take the new size
        // and not the 50 by 40 of the first.
        widget->SetSize(Core::C2DSize(30, 30));
        widget->SetOffscreenMode(2);
        picture = OrvexWindowRender(static_cast<NSWindow*>(window));
        ASSERT_NE(widget->GetOffscreenBitmap(), nullptr);
        EXPECT_FALSE(widget->GetOffscreenBitmap()->GetSize() != Core::C2DSize(30, 30))
            << "made at the size of the draw";
    }
}

TEST_F(WidgetTest, AResizeWhileDrawingOffScreenRemakesTheBitmapAtTheNewSize)
{
    // Staying in mode 2: a bitmap kept from the old size would leave the grown part unpainted.
    Graphics::CColorDrawer red(Graphics::CColor(255, 0, 0), true);
    auto widget = Make(Core::C2DRectangle(10, 20, 50, 40));
    widget->graphics = &red;
    widget->SetOffscreenMode(2);
    ASSERT_TRUE(widget->CreateIn(content));
    // The first draw makes a bitmap of 50 by 40, which the resizes below turn stale.
    OrvexWindowRender(static_cast<NSWindow*>(window));
    ASSERT_NE(widget->GetOffscreenBitmap(), nullptr);
    struct Row
    {
        Core::C2DSize size;
    };
    // Each row starts from the size of the one before: first both sides grow, then both shrink,
    // then only the height grows.
    for (Row const& row : {Row{{70, 50}}, Row{{30, 30}}, Row{{30, 60}}})
    {
        SCOPED_TRACE(std::to_string(row.size.width) + " x " + std::to_string(row.size.height));
        widget->SetSize(row.size);
        CGContextRef picture = OrvexWindowRender(static_cast<NSWindow*>(window));
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(widget->GetOffscreenBitmap(), nullptr);
        EXPECT_FALSE(widget->GetOffscreenBitmap()->GetSize() != row.size);
        // For 70 by 50 this is the pixel (79, 69), which lies outside the area that the first
        // bitmap could cover.
        EXPECT_EQ(PixelAt(picture, 10 + row.size.width - 1, 20 + row.size.height - 1), 0xFFFF0000u)
            << "the bottom-right corner of the new frame";
    }
}

TEST_F(WidgetTest, WithoutGraphicsTheCocoaDrawRectRuns)
{
    auto widget = Make(Core::C2DRectangle(0, 0, 30, 30));
    ASSERT_TRUE(widget->CreateIn(content));
    // Cleared after the creation, so only messages caused by the render are counted.
    Sent().clear();
    OrvexWindowRender(static_cast<NSWindow*>(window));
    EXPECT_EQ(SentCount("drawRect:"), 1);
}


// Targets that, for one entry of the logs, delete a widget once: the widget they serve, as a
// close button does, or another one.
struct DeletingTargets : IMouseTarget, IKeyboardTarget, TDeleteOnEntry<TestWidget>
{
    // Each handler hands its entry to Seen. When the entry equals the one the test is waiting for,
    // the doomed widget is deleted right there, so the widget code that called the handler goes on
    // after the deletion.
    void OnLeftButtonDown(IMouseEvent const&) override { Seen("down"); }
    void OnLeftButtonUp(IMouseEvent const&) override { Seen("up"); }
    void OnLeftClick(IMouseEvent const&) override { Seen("click"); }
    void OnLeftDoubleClick(IMouseEvent const&) override { Seen("double"); }
    void OnRightButtonDown(IMouseEvent const&) override { Seen("rdown"); }
    void OnRightButtonUp(IMouseEvent const&) override { Seen("rup"); }
    void OnRightClick(IMouseEvent const&) override { Seen("rclick"); }
    void OnRightDoubleClick(IMouseEvent const&) override { Seen("rdouble"); }
    void OnMouseEnter(IMouseEvent const&) override { Seen("enter"); }
    void OnMouseHover(IMouseEvent const&) override { Seen("hover"); }
    void OnMouseMove(IMouseEvent const&) override { Seen("move"); }
    void OnMouseLeave(IEvent const&) override { Seen("leave"); }
    void OnMouseDrag(IMouseEvent const&) override { Seen("drag"); }
    void OnMouseWheel(IMouseWheelEvent const&) override { Seen("wheel"); }
    // One object serves as both mouse and keyboard target, so the key entries need names that
    // differ from the "down" and "up" of the buttons.
    void OnKeyDown(IKeyEvent const&) override { Seen("key down"); }
    void OnKeyUp(IKeyEvent const&) override { Seen("key up"); }
    void OnModifierKey(IKeyEvent const&) override { Seen("modifier"); }
    // Keys must be accepted here, or they would go to the Cocoa class and the key handlers would
    // not run.
    bool AcceptsKey() override { return true; }
    void OnFocusGained(IEvent const&) override { Seen("gained"); }
    void OnFocusLost(IEvent const&) override { Seen("lost"); }
};

TEST_F(WidgetTest, AHandlerThatDeletesItsWidgetOrAnotherOneLeavesNothingDangling)
{
    // W at (20, 20) and its sibling S at (120, 20), 60 by 60, in the content view.
    struct Widgets
    {
        // Plain pointers, because either widget may be deleted by a handler and not by the test.
        TestWidget* w;
        TestWidget* s;
        id window;
    };
    using Step = std::function<void(Widgets&)>;
    // Asks the widget for its view at the moment of the call, so it may be used only while that
    // widget is alive.
    auto at = [](TestWidget* widget, int x, int y) {
        return ScreenPoint(static_cast<id>(widget->GetNativeView()), x, y);
    };
    Step const nothing = [](Widgets&) {};
    Step const focusW = [](Widgets& t) { objc_msgSend<BOOL>(t.window, S("makeFirstResponder:"), t.w->GetNativeView()); };
    Step const clickW = [at](Widgets& t) { OrvexUserClick(at(t.w, 30, 30), OrvexLeftButton, 1); };
    Step const overW = [at](Widgets& t) { OrvexUserMoveMouse(at(t.w, 30, 30)); };
    struct Event
    {
        // The entry that triggers the deletion. The step named before brings the widget into the
        // state the event needs, for example focused or under the pointer, and act then causes the
        // event.
        char const* on;
        Step before, act;
    } const events[] = {
        {"down", nothing, clickW},
        {"up", nothing, clickW},
        {"click", nothing, clickW},
        {"double", clickW, [at](Widgets& t) { OrvexUserClick(at(t.w, 30, 30), OrvexLeftButton, 2); }},
        {"rup", nothing, [at](Widgets& t) { OrvexUserClick(at(t.w, 30, 30), OrvexRightButton, 1); }},
        {"enter", [](Widgets&) { OrvexUserMoveMouse(NSMakePoint(1, 1)); }, overW},
        {"hover", overW, [at](Widgets& t) { OrvexUserMoveMouse(at(t.w, 32, 30)); }},
        {"leave", overW, [](Widgets&) { OrvexUserMoveMouse(NSMakePoint(1, 1)); }},
        {"leave", overW, [at](Widgets& t) { OrvexUserMoveMouse(at(t.s, 30, 30)); }},
        {"drag", overW,
         [at](Widgets& t) {
             // Both points are taken before the press, since the widget may no longer exist by the
             // time the drag or the release is sent.
             NSPoint const from = at(t.w, 30, 30), to = at(t.w, 35, 35); // W may go in between
             OrvexUserPress(from, OrvexLeftButton, 1);
             OrvexUserDrag(to);
             OrvexUserRelease(to);
         }},
        {"wheel", overW, [at](Widgets& t) { OrvexUserScroll(at(t.w, 30, 30), 1.0f); }},
        {"key down", focusW, [](Widgets&) { OrvexUserKeyDown("x", nullptr, 7); }},
        {"key up", focusW, [](Widgets&) { OrvexUserKeyUp("x", nullptr, 7); }},
        {"key down", focusW, [](Widgets&) { OrvexUserSetModifiers(NSShiftKeyMask | NSAlternateKeyMask); }},
        {"gained", nothing, focusW},
        {"lost", focusW,
         [](Widgets& t) { objc_msgSend<BOOL>(t.window, S("makeFirstResponder:"), t.s->GetNativeView()); }},
    };
    // Each event is played twice on a fresh pair of widgets, once deleting the receiver and once
    // its sibling.
    for (Event const& event : events)
        for (bool itself : {true, false})
        {
            SCOPED_TRACE(std::string(event.on) + (itself ? ", deleting the widget" : ", deleting its sibling"));
            // The round that presses Shift and Option leaves them down, so they are released
            // before the next one starts.
            OrvexUserSetModifiers(0);
            // Ownership passes out of the smart pointers here; a handler deletes one of the two
            // widgets and the end of the round deletes the other.
            Widgets t{Make(Core::C2DRectangle(20, 20, 60, 60)).release(),
                      Make(Core::C2DRectangle(120, 20, 60, 60)).release(), window};
            DeletingTargets targets;
            for (TestWidget* widget : {t.w, t.s})
            {
                widget->mouse = &targets;
                widget->keyboard = &targets;
                ASSERT_TRUE(widget->CreateIn(content));
            }
            // Runs while no entry is armed yet, so the events it causes along the way delete
            // nothing.
            event.before(t);
            targets.on = event.on;
            targets.doomed = itself ? t.w : t.s;
            event.act(t);
            // The pointer is cleared when the deletion happens, so a null here proves that the
            // awaited entry really came. Without this check a round whose event never arrived
            // would pass unnoticed.
            EXPECT_EQ(targets.doomed, nullptr) << "the handler ran";
            // Forgets the pointer to the deleted widget, so the choice below can only find the
            // survivor.
            if (itself)
                t.w = nullptr;
            else
                t.s = nullptr;
            // The one left still works.
            TestWidget* left = t.w != nullptr ? t.w : t.s;
            // More input goes through the same window and targets. A pointer to the deleted widget
            // still kept for the pressed button or for the mouse position would be used here.
            OrvexUserClick(at(left, 10, 10), OrvexLeftButton, 1);
            OrvexUserMoveMouse(NSMakePoint(1, 1));
            // The survivor goes while the targets it points to still exist, and the next round
            // starts with an empty window.
            delete left;
        }
}

} // namespace
