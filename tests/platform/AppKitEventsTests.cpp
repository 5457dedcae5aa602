/*
 * Drives simulated user input (clicks, drags, keys, modifiers, wheel, mouse moves) into real
 * Objective-C windows and views and checks who receives it. The fixture builds one key window with
 * two overlapping recording views. A test then calls the OrvexUser functions with screen points,
 * and the recorders append "name:selector" entries to a shared log in order of arrival. Tests
 * compare that log, mostly narrowed by Only() to the selectors that matter, so it has to be
 * cleared between the phases of a test. How a view reacts is a behaviour value chosen before
 * SetUp() runs.
 */
#include <gtest/gtest.h>

#include "AppKitTestSupport.h"

using namespace AppKitRecorders;

namespace {

using Log_t = std::vector<std::string>;

// A 300 × 200 content area whose top-left corner is at (100, 100) of an 800-high screen, in
// the framework's top-left coordinates: AppKit puts its bottom-left at (100, 500). The content
// view holds "back" and, overlapping it, "front".
class AppKitEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The y of 500 follows from AppKit's bottom-left origin: 800 high, less 100 from the top,
        // less 200 of height.
        m_window = NewWindow("window", NSMakeRect(100, 500, 300, 200));
        m_content = objc_msgSend<id>(m_window, S("contentView"));
        // In content coordinates back covers x 20 to 170 and y 20 to 120, front x 100 to 250 and y
        // 60 to 160. So (120, 80) lies in both, (30, 30) and (60, 40) in back only, (200, 120) in
        // front only and (290, 190) in neither.
        m_back = NewView("back", NSMakeRect(20, 20, 150, 100), m_backBehaviour);
        m_front = NewView("front", NSMakeRect(100, 60, 150, 100), m_frontBehaviour);
        objc_msgSend(m_content, S("addSubview:"), m_back);
        // Added last, so front lies above back where they overlap; the hit tests depend on this
        // order.
        objc_msgSend(m_content, S("addSubview:"), m_front);
        objc_msgSend(m_window, S("makeKeyAndOrderFront:"), nil);
        // Whatever building and showing the window has logged is dropped, so a test starts from an
        // empty log.
        Log().clear();
    }
    void TearDown() override
    {
        // The test owns a reference from NewView() beside the one the superview holds. A test that
        // gives m_front away sets it to nil, and a message to nil does nothing.
        objc_msgSend(m_back, S("release"));
        objc_msgSend(m_front, S("release"));
        objc_msgSend(m_window, S("close"));
    }

    /// A screen point from a point of the content view.
    static NSPoint Screen(CGFloat x, CGFloat y) { return NSMakePoint(100 + x, 500 + y); }

    // Declared first, so it is constructed before the other members and destroyed after them, once
    // TearDown() has let go of the objects.
    Fixture m_fixture;
    // SetUp() reads both behaviours when it creates the views, so a derived fixture has to change
    // them in its constructor; a change in the test body comes too late.
    uintptr_t m_backBehaviour = kPlain;
    uintptr_t m_frontBehaviour = kAcceptsFirstResponder;
    id m_window = nil;
    id m_content = nil;
    id m_back = nil;
    id m_front = nil;
};

TEST_F(AppKitEvents, AClickOverTwoViewsReachesTheFrontOne)
{
    const NSPoint overBoth = Screen(120, 80);
    ASSERT_EQ(OrvexWindowAtScreenPoint(overBoth), m_window);
    OrvexUserClick(overBoth, OrvexLeftButton, 1);
    EXPECT_EQ(Only({"mouseDown:", "mouseUp:"}), (Log_t{"front:mouseDown:", "front:mouseUp:"}));
    EXPECT_EQ(objc_msgSend<id>(m_window, S("firstResponder")), m_front) << "a press makes an accepting view first";

    Log().clear();
    // The second click separates two things: back gets the mouse events, yet front stays first
    // responder because back does not accept that role.
    OrvexUserClick(Screen(30, 30), OrvexLeftButton, 1);
    EXPECT_EQ(Only({"mouseDown:", "mouseUp:"}), (Log_t{"back:mouseDown:", "back:mouseUp:"}));
    EXPECT_EQ(objc_msgSend<id>(m_window, S("firstResponder")), m_front) << "back does not accept first responder";
}

TEST_F(AppKitEvents, ADragThatLeavesThePressedViewStillGoesToIt)
{
    OrvexUserPress(Screen(120, 80), OrvexLeftButton, 1);
    OrvexUserDrag(Screen(30, 30));   // over back
    // This is screen point (50, 800), while the window spans x 100 to 400 and y 500 to 700. The
    // pressed view gets the drag all the same.
    OrvexUserDrag(Screen(-50, 300)); // outside the window
    OrvexUserRelease(Screen(30, 30));
    EXPECT_EQ(Only({"mouseDown:", "mouseDragged:", "mouseUp:"}),
              (Log_t{"front:mouseDown:", "front:mouseDragged:", "front:mouseDragged:", "front:mouseUp:"}));

    // The next release without a press goes to the view under the mouse.
    Log().clear();
    OrvexUserPress(Screen(-50, 300), OrvexLeftButton, 1); // nowhere
    OrvexUserRelease(Screen(30, 30));
    EXPECT_TRUE(Only({"mouseDown:", "mouseUp:"}).empty()) << "press and release belong to no window";
}

TEST_F(AppKitEvents, ClickCountsAndButtonsAreWhatTheUserGave)
{
    struct Seen
    {
        NSInteger clicks = -1;
        NSUInteger type = 0;
        NSPoint location{};
        NSInteger button = -1;
    };
    // Static, because the lambda must capture nothing to convert to a plain function pointer for
    // the runtime, and a static can be used without a capture.
    static Seen seen;
    auto remember = [](id, SEL, id event) {
        seen.clicks = objc_msgSend<NSInteger>(event, S("clickCount"));
        seen.type = objc_msgSend<NSUInteger>(event, S("type"));
        seen.location = objc_msgSend<NSPoint>(event, S("locationInWindow"));
        seen.button = objc_msgSend<NSInteger>(event, S("buttonNumber"));
    };
    // A class name can be registered only once per process, so the class is made on the first run
    // and kept for repeated ones.
    static Class cls = [&] {
        Class made = objc_allocateClassPair(ViewClass(), "AppKitEventsCountingView", 0);
        // The type string describes the method to the runtime: void result, then self, the
        // selector and one object argument.
        class_addMethod(made, S("rightMouseUp:"), objc_imp(+remember), "v@:@");
        class_addMethod(made, S("mouseUp:"), objc_imp(+remember), "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    // Changes the class of the live view, which works because the subclass adds no instance
    // variables. Its mouseUp: and rightMouseUp: now fill seen instead of running the inherited
    // methods. The old class is put back before TearDown().
    object_setClass(m_front, cls);

    const struct
    {
        const char* name;
        int button;
        NSInteger clicks;
        NSUInteger type;
    } cases[] = {
        {"single left", OrvexLeftButton, 1, NSLeftMouseUp},
        {"double left", OrvexLeftButton, 2, NSLeftMouseUp},
        {"triple left", OrvexLeftButton, 3, NSLeftMouseUp},
        {"double right", OrvexRightButton, 2, NSRightMouseUp},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The defaults match no case, so a click that never reaches the handler fails instead of
        // passing on values left from the case before.
        seen = Seen{};
        OrvexUserClick(Screen(120, 80), c.button, c.clicks);
        EXPECT_EQ(seen.clicks, c.clicks);
        EXPECT_EQ(seen.type, c.type);
        EXPECT_EQ(seen.button, c.button);
        // The screen point is (220, 580); less the window's origin at (100, 500) that gives (120,
        // 80).
        EXPECT_EQ(seen.location.x, 120.f) << "base coordinates of the window";
        EXPECT_EQ(seen.location.y, 80.f);
    }
    object_setClass(m_front, ViewClass());
}

class TransparentFront : public AppKitEvents
{
protected:
    // The base constructor has already run and SetUp() has not, so this replaces the default just
    // in time for the creation of front.
    TransparentFront() { m_frontBehaviour = kTransparent; }
};

TEST_F(TransparentFront, AViewWhoseHitTestAnswersNilLetsTheClickReachTheViewBehind)
{
    OrvexUserClick(Screen(120, 80), OrvexLeftButton, 1);
    EXPECT_EQ(Only({"mouseDown:", "mouseUp:"}), (Log_t{"back:mouseDown:", "back:mouseUp:"}));
}

TEST_F(AppKitEvents, KeysNobodyTakesClimbToTheWindow)
{
    OrvexUserClick(Screen(120, 80), OrvexLeftButton, 1); // front becomes first responder
    Log().clear();
    OrvexUserKeyDown("a", nullptr, 0);
    // Front is asked first and does not take the key, so it climbs the responder chain; both ends
    // of the way show up in the log.
    EXPECT_EQ(Only({"keyDown:"}), (Log_t{"front:keyDown:", "window:keyDown:"}));

    // Without a first responder of its own the window takes the key itself.
    Log().clear();
    EXPECT_TRUE(objc_msgSend<BOOL>(m_window, S("makeFirstResponder:"), nil));
    OrvexUserKeyDown("\x1b", nullptr, 53);
    EXPECT_EQ(Only({"keyDown:"}), (Log_t{"window:keyDown:"}));
}

TEST_F(AppKitEvents, AWindowThatClosesItselfInItsKeyDownGoesOnceTheDispatchReturns)
{
    // The test does not close or release this window: it does so itself in keyDown:, and the
    // pointer must not be used after that.
    id closing = NewWindow("closing", NSMakeRect(500, 100, 100, 100), NSTitledWindowMask, kClosesOnKeyDown);
    objc_msgSend(closing, S("makeKeyAndOrderFront:"), nil);
    Log().clear();
    OrvexUserKeyDown("\x1b", nullptr, 53);
    // The order matters: dealloc comes last, so the window outlives its own handler and gives up
    // key status before it goes.
    EXPECT_EQ(Only({"keyDown:", "resignKeyWindow", "closed", "dealloc"}),
              (Log_t{"closing:keyDown:", "closing:resignKeyWindow", "closing:closed", "closing:dealloc"}));
    EXPECT_EQ(objc_msgSend<id>(NSApp, S("keyWindow")), nil);
    OrvexUserKeyDown("a", nullptr, 0); // no key window: the key goes nowhere
    // The log was not cleared, so the single entry is the one from the first key; the second key
    // has added nothing, not even for the fixture's window.
    EXPECT_EQ(Only({"keyDown:"}), Log_t{"closing:keyDown:"});
}

TEST_F(AppKitEvents, ModifierChangesGoToTheFirstResponderAndMarkLaterEvents)
{
    OrvexUserClick(Screen(120, 80), OrvexLeftButton, 1);
    Log().clear();
    OrvexUserSetModifiers(NSShiftKeyMask | NSAlternateKeyMask);
    OrvexUserSetModifiers(NSShiftKeyMask | NSAlternateKeyMask); // no change, no event
    EXPECT_EQ(Only({"flagsChanged:"}), (Log_t{"front:flagsChanged:"}));
    EXPECT_EQ(objc_msgSend<NSUInteger>(objc_getClass("NSEvent"), S("modifierFlags")),
              NSUInteger(NSShiftKeyMask | NSAlternateKeyMask));
    // The modifiers are read from the NSEvent class and so outlive a single event; they are set
    // back to none for whatever runs next.
    OrvexUserSetModifiers(0);
}

TEST_F(AppKitEvents, TheWheelGoesToTheViewUnderTheMouse)
{
    OrvexUserScroll(Screen(30, 30), -1.5f);
    EXPECT_EQ(Only({"scrollWheel:"}), (Log_t{"back:scrollWheel:"}));
    // The scroll alone has moved the mouse: (100 + 30, 500 + 30) is (130, 530), in screen
    // coordinates.
    const NSPoint mouse = objc_msgSend<NSPoint>(objc_getClass("NSEvent"), S("mouseLocation"));
    EXPECT_EQ(mouse.x, 130.f);
    EXPECT_EQ(mouse.y, 530.f);
}

TEST_F(AppKitEvents, TrackingAreasSendEnteredMovedExitedToTheirOwner)
{
    id owner = NewTrackingOwner("owner");
    const NSUInteger options = 1603; // entered/exited, moved, active in app, visible rect, during drags
    // The sum is 1 + 2 + 64 + 512 + 1024 = 1603.
    ASSERT_EQ(options, NSTrackingMouseEnteredAndExited | NSTrackingMouseMoved | NSTrackingActiveInActiveApp |
                           NSTrackingInVisibleRect | NSTrackingEnabledDuringMouseDrag);
    id area = objc_msgSend<id>(objc_getClass("NSTrackingArea"), S("alloc"));
    // The empty rectangle does not matter, since NSTrackingInVisibleRect makes the area follow the
    // view's visible part.
    area = objc_msgSend<id>(area, S("initWithRect:options:owner:userInfo:"), NSZeroRect, options, owner, nil);
    objc_msgSend(m_front, S("addTrackingArea:"), area);

    OrvexUserMoveMouse(Screen(60, 40));   // over back only
    OrvexUserMoveMouse(Screen(200, 120)); // over front
    OrvexUserMoveMouse(Screen(290, 190)); // over nothing
    EXPECT_EQ(Log(), (Log_t{"owner:mouseEntered:", "owner:mouseMoved:", "owner:mouseExited:"}));

    // The same during a drag, which still goes to the pressed view.
    Log().clear();
    OrvexUserPress(Screen(60, 40), OrvexLeftButton, 1);
    OrvexUserDrag(Screen(200, 120));
    OrvexUserDrag(Screen(290, 190));
    OrvexUserRelease(Screen(290, 190));
    EXPECT_EQ(Only({"mouseEntered:", "mouseMoved:", "mouseExited:"}),
              (Log_t{"owner:mouseEntered:", "owner:mouseMoved:", "owner:mouseExited:"}));
    // Tracking and dragging are independent: the owner hears about front while back, where the
    // press happened, keeps the drag.
    EXPECT_EQ(Only({"mouseDragged:", "mouseUp:"}),
              (Log_t{"back:mouseDragged:", "back:mouseDragged:", "back:mouseUp:"}));

    // Without the during-drag option an area sleeps through drags.
    Log().clear();
    objc_msgSend(m_front, S("removeTrackingArea:"), area);
    objc_msgSend(area, S("release"));
    area = objc_msgSend<id>(objc_getClass("NSTrackingArea"), S("alloc"));
    area = objc_msgSend<id>(area, S("initWithRect:options:owner:userInfo:"), NSZeroRect,
                            options & ~NSUInteger(NSTrackingEnabledDuringMouseDrag), owner, nil);
    objc_msgSend(m_front, S("addTrackingArea:"), area);
    OrvexUserPress(Screen(60, 40), OrvexLeftButton, 1);
    OrvexUserDrag(Screen(200, 120));
    OrvexUserRelease(Screen(200, 120));
    // The drag into front was silent. The release ends the drag with the mouse inside the area,
    // and only then is the entry reported, without a mouseMoved:.
    EXPECT_EQ(Only({"mouseEntered:", "mouseMoved:"}), (Log_t{"owner:mouseEntered:"})) << "entered at the release";

    // Taken off the view first and released before its owner, so no area is left that points at a
    // freed owner.
    objc_msgSend(m_front, S("removeTrackingArea:"), area);
    objc_msgSend(area, S("release"));
    objc_msgSend(owner, S("release"));
}

TEST_F(AppKitEvents, TrackingFollowsTheVisibleRectAndSkipsHiddenViews)
{
    id owner = NewTrackingOwner("owner");
    // A child of front that sticks out beyond it: only its part inside front is visible.
    id child = NewView("child", NSMakeRect(100, 0, 200, 50));
    // In content coordinates the child covers x 200 to 400 and y 60 to 110, and front cuts it off
    // at x = 250.
    objc_msgSend(m_front, S("addSubview:"), child);
    id area = objc_msgSend<id>(objc_getClass("NSTrackingArea"), S("alloc"));
    area = objc_msgSend<id>(area, S("initWithRect:options:owner:userInfo:"), NSZeroRect, NSUInteger(1603), owner, nil);
    objc_msgSend(child, S("addTrackingArea:"), area);
    Log().clear();

    OrvexUserMoveMouse(Screen(230, 80)); // child's visible part (front ends at x = 250)
    EXPECT_EQ(Log(), (Log_t{"owner:mouseEntered:", "owner:mouseMoved:"}));
    Log().clear();
    OrvexUserMoveMouse(Screen(255, 80)); // inside child's frame, outside front
    EXPECT_EQ(Log(), (Log_t{"owner:mouseExited:"}));

    Log().clear();
    objc_msgSend(m_front, S("setHidden:"), YES);
    // At (210, 80) the mouse would be back in the child's visible part, having left it before, so
    // only the hidden front can keep the entry from being reported.
    OrvexUserMoveMouse(Screen(210, 80));
    EXPECT_EQ(Only({"mouseEntered:"}), Log_t{}) << "a hidden ancestor keeps the area quiet";

    objc_msgSend(child, S("removeTrackingArea:"), area);
    objc_msgSend(area, S("release"));
    objc_msgSend(owner, S("release"));
    objc_msgSend(child, S("release"));
}

class SelfRemovingFront : public AppKitEvents
{
protected:
    SelfRemovingFront() { m_frontBehaviour = kRemovesItselfOnPress; }
};

TEST_F(SelfRemovingFront, AViewThatRemovesAndReleasesItselfInItsMouseDownIsFreedSafely)
{
    // Without this TearDown() would release the view a second time.
    m_front = nil; // the view releases the test's reference itself
    OrvexUserPress(Screen(120, 80), OrvexLeftButton, 1);
    EXPECT_EQ(Only({"dealloc"}), Log_t{}) << "the dispatch still holds it";
    OrvexUserDrag(Screen(130, 90));
    OrvexUserRelease(Screen(130, 90));
    // Point (130, 90) also lies over back, yet back logs nothing: the rest of a drag is not handed
    // to another view when the pressed one goes.
    EXPECT_EQ(Only({"mouseDown:", "mouseDragged:", "mouseUp:", "dealloc"}),
              (Log_t{"front:mouseDown:", "front:dealloc"}))
        << "a view that left the window gets no more events and goes with the release";
    EXPECT_EQ(objc_msgSend<NSUInteger>(objc_msgSend<id>(m_content, S("subviews")), S("count")), 1u);
}

TEST_F(AppKitEvents, EventsAreMadeFieldByFieldAndRefuseUnknownTypes)
{
    // The event belongs to the caller of OrvexCreateEvent(), so each one made here is released.
    // The fields can be reused for another event, as is done below with only the window changed.
    OrvexEventFields fields;
    fields.type = NSKeyDown;
    // The two bytes are one character in UTF-8, é, so the check also covers text beyond ASCII.
    fields.characters = "\xC3\xA9";
    fields.charactersIgnoringModifiers = "e";
    fields.modifierFlags = NSAlternateKeyMask;
    fields.keyCode = 14;
    fields.window = m_window;
    NSEvent* key = OrvexCreateEvent(&fields);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(objc_msgSend<NSUInteger>(key, S("type")), NSUInteger(NSKeyDown));
    EXPECT_STREQ(objc_msgSend<const char*>(objc_msgSend<id>(key, S("characters")), S("UTF8String")), "\xC3\xA9");
    EXPECT_STREQ(objc_msgSend<const char*>(objc_msgSend<id>(key, S("charactersIgnoringModifiers")), S("UTF8String")),
                 "e");
    EXPECT_EQ(objc_msgSend<NSUInteger>(key, S("modifierFlags")), NSUInteger(NSAlternateKeyMask));
    EXPECT_EQ(objc_msgSend<unsigned short>(key, S("keyCode")), 14);
    EXPECT_EQ(objc_msgSend<id>(key, S("window")), m_window);
    EXPECT_EQ(objc_msgSend<NSInteger>(key, S("windowNumber")), objc_msgSend<NSInteger>(m_window, S("windowNumber")));
    objc_msgSend(key, S("release"));

    // An event outlives its window without pointing at it.
    id brief = NewWindow("brief", NSMakeRect(0, 0, 10, 10));
    fields.window = brief;
    NSEvent* orphan = OrvexCreateEvent(&fields);
    EXPECT_EQ(objc_msgSend<id>(orphan, S("window")), brief);
    objc_msgSend(brief, S("close"));
    EXPECT_EQ(objc_msgSend<id>(orphan, S("window")), nil);
    objc_msgSend(orphan, S("release"));

    OrvexEventFields wheel;
    wheel.type = NSScrollWheel;
    wheel.deltaY = -1.9f;
    NSEvent* scroll = OrvexCreateEvent(&wheel);
    // The fraction must survive: a delta cut or rounded to whole lines would give -1 or -2.
    EXPECT_EQ(objc_msgSend<CGFloat>(scroll, S("deltaY")), -1.9f);
    objc_msgSend(scroll, S("release"));

    for (NSUInteger type : {NSUInteger(0), NSUInteger(28)})
    {
        OrvexEventFields bad;
        bad.type = type;
        EXPECT_EQ(OrvexCreateEvent(&bad), nullptr) << type;
    }
    OrvexEventFields malformed;
    malformed.type = NSKeyDown;
    // The byte 0xFF does not occur in valid UTF-8, so no string can be made from it and the event
    // is refused although its type is known.
    malformed.characters = "\xFF";
    EXPECT_EQ(OrvexCreateEvent(&malformed), nullptr);
}

TEST_F(AppKitEvents, TheFrontMostWindowAtAPointTakesThePress)
{
    // The window covers screen x 150 to 250 and y 550 to 650. Screen(120, 80) is (220, 580), which
    // lies in this window and in the fixture's.
    id over = NewWindow("over", NSMakeRect(150, 550, 100, 100));
    id overView = NewView("overView", NSMakeRect(0, 0, 100, 100));
    objc_msgSend(over, S("setContentView:"), overView);
    // The window holds its content view from here on, so the test gives up its own reference at
    // once.
    objc_msgSend(overView, S("release"));
    objc_msgSend(over, S("orderFront:"), nil);
    EXPECT_EQ(OrvexWindowAtScreenPoint(Screen(120, 80)), over) << "ordered front last";
    objc_msgSend(m_window, S("setLevel:"), NSInteger(NSFloatingWindowLevel));
    EXPECT_EQ(OrvexWindowAtScreenPoint(Screen(120, 80)), m_window) << "a higher level wins";
    // Back on the same level, the fixture's window no longer covers this one, which the click
    // below relies on.
    objc_msgSend(m_window, S("setLevel:"), NSInteger(NSNormalWindowLevel));

    OrvexUserClick(Screen(120, 80), OrvexLeftButton, 1);
    EXPECT_EQ(Only({"mouseDown:"}), Log_t{"overView:mouseDown:"});
    EXPECT_TRUE(objc_msgSend<BOOL>(over, S("isKeyWindow"))) << "a press makes its window key";
    objc_msgSend(over, S("orderOut:"), nil);
    EXPECT_EQ(OrvexWindowAtScreenPoint(Screen(120, 80)), m_window) << "hidden windows take nothing";
    objc_msgSend(over, S("close"));
}

} // namespace
