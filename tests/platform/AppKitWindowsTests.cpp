/*
 * These tests check NSWindow, NSPanel and NSScreen behaviour by sending selectors from C++ and
 * reading the results back. Two records show what happened: the shared log of overridden methods
 * called on windows and views made by NewWindow and NewView, and gSeen, filled by an observer that
 * the test class registers for resize, close and view frame notifications. Tests clear whichever
 * record they are about to check, act, then compare. Ownership is part of what is tested: a window
 * is released by its own close unless told otherwise, so close usually stands where a release
 * would, and the window must not be used afterwards without another reference.
 */
#include <gtest/gtest.h>

#include "AppKitTestSupport.h"

using namespace AppKitRecorders;

namespace {

using Log_t = std::vector<std::string>;

NSRect Frame(id object) { return objc_msgSend<NSRect>(object, S("frame")); }

// The comparison is exact, with no tolerance, which suits the whole-number rectangles used here.
bool Same(NSRect a, NSRect b) { return NSEqualRects(a, b); }

// Counts notifications by name and object.
struct Seen
{
    std::string name;
    // Not retained, so it serves for pointer comparison and must not be messaged once the sender
    // may be gone.
    id object;
};
std::vector<Seen> gSeen;

// The name is copied into a std::string because the buffer from UTF8String belongs to the
// notification's name. The parameters follow the "v@:@" type string given when the method is
// added.
void Note(id, SEL, id notification)
{
    gSeen.push_back({objc_msgSend<const char*>(objc_msgSend<id>(notification, S("name")), S("UTF8String")),
                     objc_msgSend<id>(notification, S("object"))});
}

class AppKitWindows : public ::testing::Test
{
protected:
    AppKitWindows()
    {
        // The runtime accepts a class name once per process while this constructor runs for each
        // test, so the class is built on the first run and kept.
        static Class cls = [] {
            Class c = objc_allocateClassPair(objc_getClass("NSObject"), "AppKitWindowsObserver", 0);
            class_addMethod(c, S("noted:"), objc_imp(Note), "v@:@");
            objc_registerClassPair(c);
            return c;
        }();
        m_observer = objc_msgSend<id>(objc_msgSend<id>(cls, S("alloc")), S("init"));
        // With nil as the object, the observer hears these names from any window or view. Count
        // then narrows the record to one sender.
        for (NSString* name :
             {NSWindowDidResizeNotification, NSWindowWillCloseNotification, NSViewFrameDidChangeNotification})
            objc_msgSend(Center(), S("addObserver:selector:name:object:"), m_observer, S("noted:"), name, nil);
        gSeen.clear();
    }
    ~AppKitWindows() override
    {
        // The observer must leave the centre before its release, since the centre holds no
        // reference to it. The destructor body also runs before m_fixture is destroyed, so both
        // calls happen while the fixture is still in place.
        objc_msgSend(Center(), S("removeObserver:"), m_observer);
        objc_msgSend(m_observer, S("release"));
    }
    static id Center() { return objc_msgSend<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter")); }
    static int Count(const char* name, id object)
    {
        int n = 0;
        // Adds 1 when both parts match and 0 otherwise. The name is compared by its characters, as
        // one side is a std::string, and the object by its address.
        for (const Seen& s : gSeen)
            n += s.name == name && s.object == object;
        return n;
    }

    Fixture m_fixture;
    id m_observer = nil;
};

TEST_F(AppKitWindows, ContentAndFrameRectanglesDifferByTheTitleBarOfTitledStyles)
{
    const NSRect content = NSMakeRect(100, 500, 300, 200);
    const struct
    {
        const char* name;
        const char* cls;
        NSUInteger mask;
        CGFloat bar;
    } cases[] = {
        {"borderless window", "NSWindow", NSBorderlessWindowMask, 0},
        {"titled and closable window", "NSWindow", NSTitledWindowMask | NSClosableWindowMask, OrvexTitleBarHeight},
        {"titled utility panel", "NSPanel", NSTitledWindowMask | NSUtilityWindowMask, OrvexTitleBarHeight},
    };
    // The title bit is 1, closable is 2 and utility is 16, which give 3 and 17. The title bit is
    // the one that brings the bar; the other two add no height.
    ASSERT_EQ(NSTitledWindowMask | NSClosableWindowMask, 3u);
    ASSERT_EQ(NSTitledWindowMask | NSUtilityWindowMask, 17u);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Class cls = objc_getClass(c.cls);
        // The origin is the lower left corner and the bar sits on top, so the frame keeps the
        // content's origin and merely grows taller, from 200 to 222 for the titled styles.
        const NSRect frame = NSMakeRect(100, 500, 300, 200 + c.bar);
        EXPECT_TRUE(Same(objc_msgSend<NSRect>(cls, S("frameRectForContentRect:styleMask:"), content, c.mask), frame));
        EXPECT_TRUE(Same(objc_msgSend<NSRect>(cls, S("contentRectForFrameRect:styleMask:"), frame, c.mask), content));

        id window = objc_msgSend<id>(cls, S("alloc"));
        // An init method may return a different object from the one alloc gave, so its result
        // replaces the pointer.
        window = objc_msgSend<id>(window, S("initWithContentRect:styleMask:backing:defer:"), content, c.mask,
                                  NSUInteger(NSBackingStoreBuffered), YES);
        EXPECT_TRUE(Same(Frame(window), frame));
        EXPECT_TRUE(Same(objc_msgSend<NSRect>(window, S("contentRectForFrameRect:"), frame), content));
        EXPECT_TRUE(Same(objc_msgSend<NSRect>(window, S("frameRectForContentRect:"), content), frame));
        id view = objc_msgSend<id>(window, S("contentView"));
        EXPECT_TRUE(Same(Frame(view), NSMakeRect(0, 0, 300, 200)));
        // The content view is the root of the view tree: it has no superview, yet it knows its
        // window and passes unhandled events on to it.
        EXPECT_EQ(objc_msgSend<id>(view, S("window")), window);
        EXPECT_EQ(objc_msgSend<id>(view, S("nextResponder")), window);
        EXPECT_EQ(objc_msgSend<id>(view, S("superview")), nil);
        EXPECT_FALSE(objc_msgSend<BOOL>(window, S("isVisible")));
        EXPECT_TRUE(objc_msgSend<BOOL>(window, S("isReleasedWhenClosed")));
        // Until a view is made first responder, the window itself holds that place.
        EXPECT_EQ(objc_msgSend<id>(window, S("firstResponder")), window);
        // The window is released when closed, as checked above, so this balances the alloc.
        objc_msgSend(window, S("close"));
    }
}

TEST_F(AppKitWindows, ResizingPostsDidResizeOnceAndTheContentViewsFrameChangeOnce)
{
    id window = NewWindow("window", NSMakeRect(100, 500, 300, 200));
    id content = objc_msgSend<id>(window, S("contentView"));
    id child = NewView("child", NSMakeRect(10, 150, 50, 40));
    objc_msgSend(content, S("addSubview:"), child);
    gSeen.clear();

    // The frame is 322 high and the bar takes 22, which leaves 300 for the content view. One
    // resize gives two notifications, one from the window and one from its content view.
    objc_msgSend(window, S("setFrame:display:"), NSMakeRect(100, 400, 400, 322), YES);
    EXPECT_EQ(Count("NSWindowDidResizeNotification", window), 1);
    EXPECT_EQ(Count("NSViewFrameDidChangeNotification", content), 1);
    EXPECT_EQ(gSeen.size(), 2u) << "nothing for the child";
    EXPECT_TRUE(Same(Frame(content), NSMakeRect(0, 0, 400, 300)));
    EXPECT_TRUE(Same(Frame(child), NSMakeRect(10, 150, 50, 40))) << "subviews keep their frames";

    gSeen.clear();
    // The size stays 400 by 322 while the origin changes, and the content view's frame is relative
    // to the window, so neither object has a resize to report.
    objc_msgSend(window, S("setFrame:display:"), NSMakeRect(150, 450, 400, 322), YES);
    objc_msgSend(window, S("setFrameOrigin:"), NSMakePoint(120, 420));
    EXPECT_TRUE(gSeen.empty()) << "moves resize nothing";
    EXPECT_TRUE(Same(Frame(window), NSMakeRect(120, 420, 400, 322)));

    // A new content size keeps the top edge of the frame where it was.
    objc_msgSend(window, S("setContentSize:"), NSMakeSize(200, 100));
    // The top edge was at 420 + 322 = 742. The new frame is 100 + 22 = 122 high, so its origin
    // moves up to 742 - 122 = 620.
    EXPECT_TRUE(Same(Frame(window), NSMakeRect(120, 620, 200, 122)));
    EXPECT_TRUE(Same(Frame(content), NSMakeRect(0, 0, 200, 100)));
    EXPECT_EQ(Count("NSWindowDidResizeNotification", window), 1);

    objc_msgSend(child, S("release"));
    objc_msgSend(window, S("close"));
}

TEST_F(AppKitWindows, ANewContentViewIsRetainedAndFillsTheContentRectangle)
{
    id window = NewWindow("window", NSMakeRect(0, 0, 300, 200));
    id first = NewView("first", NSMakeRect(5, 5, 10, 10));
    id second = NewView("second", NSMakeRect(7, 7, 640, 480));
    objc_msgSend(window, S("setContentView:"), first);
    // The window overrides the view's own frame: its origin goes to zero and its size becomes that
    // of the content rectangle.
    EXPECT_TRUE(Same(Frame(first), NSMakeRect(0, 0, 300, 200)));
    EXPECT_EQ(objc_msgSend<id>(first, S("nextResponder")), window);
    Log().clear();

    objc_msgSend(window, S("setContentView:"), second);
    // The old content view leaves before the new one enters, so the two are never in the window
    // together.
    EXPECT_EQ(Only({"viewDidMoveToWindow"}), (Log_t{"first:viewDidMoveToWindow", "second:viewDidMoveToWindow"}));
    EXPECT_EQ(objc_msgSend<id>(first, S("window")), nil);
    EXPECT_EQ(objc_msgSend<NSUInteger>(first, S("retainCount")), 1u) << "the window let go of it";
    EXPECT_EQ(objc_msgSend<id>(window, S("contentView")), second);
    objc_msgSend(first, S("release"));
    objc_msgSend(second, S("release"));
    // Second was released too, but the window still holds it, so first is the one that dies here.
    EXPECT_EQ(Only({"dealloc"}), Log_t{"first:dealloc"});
    objc_msgSend(window, S("close"));
    // Only filters the log without emptying it, so first's entry is still at the head. The
    // window's entry precedes second's because the content view is let go as part of the window's
    // dealloc.
    EXPECT_EQ(Only({"dealloc"}), (Log_t{"first:dealloc", "window:dealloc", "second:dealloc"}));
}

TEST_F(AppKitWindows, MakeFirstResponderResignsTheOldOneThenAsksTheNewOneToAcceptAndBecome)
{
    id window = NewWindow("window", NSMakeRect(0, 0, 300, 200));
    id content = objc_msgSend<id>(window, S("contentView"));
    // If the current view refuses, nothing moves and the next one is not asked to become first.
    // Once the current view has resigned there is no way back: a next view that does not accept,
    // or refuses to become, leaves the window itself first and the result NO. One that does not
    // accept gets no becomeFirstResponder, so the log stops after the resign.
    const struct
    {
        const char* name;
        uintptr_t current; // behaviour of the current first responder
        uintptr_t next;
        BOOL result;
        const char* firstAfter; // "current", "next" or "window"
        Log_t log;
    } cases[] = {
        {"both agree",
         kAcceptsFirstResponder,
         kAcceptsFirstResponder,
         YES,
         "next",
         {"current:resignFirstResponder", "next:becomeFirstResponder"}},
        {"the current one refuses to resign",
         kAcceptsFirstResponder | kRefusesResign,
         kAcceptsFirstResponder,
         NO,
         "current",
         {"current:resignFirstResponder"}},
        {"the new one does not accept", kAcceptsFirstResponder, kPlain, NO, "window", {"current:resignFirstResponder"}},
        {"the new one refuses to become",
         kAcceptsFirstResponder,
         kAcceptsFirstResponder | kRefusesBecome,
         NO,
         "window",
         {"current:resignFirstResponder", "next:becomeFirstResponder"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        id current = NewView("current", NSMakeRect(0, 0, 10, 10), c.current);
        id next = NewView("next", NSMakeRect(0, 0, 10, 10), c.next);
        objc_msgSend(content, S("addSubview:"), current);
        objc_msgSend(content, S("addSubview:"), next);
        // The rest of the case means nothing unless current really is first, hence the assertion.
        // Clearing the log afterwards removes the messages of this setup step.
        ASSERT_TRUE(objc_msgSend<BOOL>(window, S("makeFirstResponder:"), current));
        Log().clear();
        EXPECT_EQ(objc_msgSend<BOOL>(window, S("makeFirstResponder:"), next), c.result);
        EXPECT_EQ(Only({"resignFirstResponder", "becomeFirstResponder"}), c.log);
        const std::string first = c.firstAfter;
        EXPECT_EQ(objc_msgSend<id>(window, S("firstResponder")), first == "current" ? current
                                                                 : first == "next"  ? next
                                                                                    : window);
        // Removing the first responder from the window leaves the window first.
        objc_msgSend(current, S("removeFromSuperview"));
        objc_msgSend(next, S("removeFromSuperview"));
        // This also holds for the case where current refuses to resign: leaving the window takes
        // the role away regardless of that answer, so the window keeps no pointer to a view that
        // is about to be released.
        EXPECT_EQ(objc_msgSend<id>(window, S("firstResponder")), window);
        objc_msgSend(current, S("release"));
        objc_msgSend(next, S("release"));
    }
    objc_msgSend(window, S("close"));
}

TEST_F(AppKitWindows, KeyWindowChangesAreMessagesToBothWindows)
{
    id a = NewWindow("a", NSMakeRect(0, 0, 100, 100));
    id b = NewWindow("b", NSMakeRect(200, 0, 100, 100));
    objc_msgSend(a, S("makeKeyAndOrderFront:"), nil);
    objc_msgSend(b, S("makeKeyAndOrderFront:"), nil);
    // The old key window resigns before the new one becomes key, so two windows do not count as
    // key at once.
    EXPECT_EQ(Only({"becomeKeyWindow", "resignKeyWindow"}),
              (Log_t{"a:becomeKeyWindow", "a:resignKeyWindow", "b:becomeKeyWindow"}));
    EXPECT_TRUE(objc_msgSend<BOOL>(b, S("isKeyWindow")));
    EXPECT_FALSE(objc_msgSend<BOOL>(a, S("isKeyWindow")));
    EXPECT_EQ(objc_msgSend<id>(NSApp, S("keyWindow")), b);

    Log().clear();
    objc_msgSend(b, S("makeKeyWindow"));
    EXPECT_TRUE(Log().empty()) << "already key";
    // Ordering the key window out makes it resign, and no other window is promoted in its place: a
    // is still open, yet keyWindow is nil.
    objc_msgSend(b, S("orderOut:"), nil);
    EXPECT_EQ(Log(), Log_t{"b:resignKeyWindow"});
    EXPECT_EQ(objc_msgSend<id>(NSApp, S("keyWindow")), nil);

    // A borderless window cannot become key; a borderless panel can.
    id borderless = NewWindow("borderless", NSMakeRect(0, 0, 10, 10), NSBorderlessWindowMask);
    // The request is ignored without an error, so the caller has to ask isKeyWindow to learn the
    // outcome.
    objc_msgSend(borderless, S("makeKeyWindow"));
    EXPECT_FALSE(objc_msgSend<BOOL>(borderless, S("isKeyWindow")));
    id panel = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSPanel"), S("alloc")),
                                S("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(0, 0, 10, 10),
                                NSUInteger(NSBorderlessWindowMask), NSUInteger(NSBackingStoreBuffered), YES);
    EXPECT_TRUE(objc_msgSend<BOOL>(panel, S("canBecomeKeyWindow")));
    objc_msgSend(panel, S("makeKeyWindow"));
    EXPECT_EQ(objc_msgSend<id>(NSApp, S("keyWindow")), panel);
    for (id w : {a, b, borderless, panel})
        objc_msgSend(w, S("close"));
    // Closing the panel while it was key must also clear the application's key window, or NSApp
    // would be left pointing at a freed object.
    EXPECT_EQ(objc_msgSend<id>(NSApp, S("keyWindow")), nil);
}

TEST_F(AppKitWindows, ClosingPostsWillCloseOrdersOutAndReleasesWhenAsked)
{
    const struct
    {
        const char* name;
        BOOL releasedWhenClosed;
    } cases[] = {{"released when closed", YES}, {"kept when closed", NO}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log().clear();
        gSeen.clear();
        id window = NewWindow("window", NSMakeRect(0, 0, 100, 100));
        // This second reference keeps the window usable after close, which may drop one. Retain
        // returns the same object, so holder and window are the same pointer.
        id holder = objc_msgSend<id>(window, S("retain"));
        objc_msgSend(window, S("setReleasedWhenClosed:"), c.releasedWhenClosed);
        objc_msgSend(window, S("orderFront:"), nil);
        objc_msgSend(window, S("close"));
        EXPECT_EQ(Count("NSWindowWillCloseNotification", window), 1);
        EXPECT_FALSE(objc_msgSend<BOOL>(window, S("isVisible")));
        // The count is 2 before the close. Releasing on close leaves holder's reference alone, 1;
        // otherwise both remain.
        EXPECT_EQ(objc_msgSend<NSUInteger>(window, S("retainCount")), c.releasedWhenClosed ? 1u : 2u);
        objc_msgSend(holder, S("release"));
        // In the released case holder's reference was the last one and the window is already gone.
        // In the kept case one reference is left, so there must be no dealloc entry until the
        // release below.
        if (!c.releasedWhenClosed)
        {
            EXPECT_TRUE(Only({"dealloc"}).empty());
            objc_msgSend(window, S("release"));
        }
        EXPECT_EQ(Only({"dealloc"}), Log_t{"window:dealloc"});
    }
}

TEST_F(AppKitWindows, ParentAndChildWindowsKnowEachOtherUntilOneGoes)
{
    id parent = NewWindow("parent", NSMakeRect(0, 0, 100, 100));
    id child = NewWindow("child", NSMakeRect(10, 10, 50, 50));
    id other = NewWindow("other", NSMakeRect(10, 10, 50, 50));
    // The link can be made from either side, and both ways end up in the parent's childWindows.
    // Child was linked first, so it is at index 0.
    objc_msgSend(child, S("setParentWindow:"), parent);
    objc_msgSend(parent, S("addChildWindow:ordered:"), other, NSInteger(NSWindowAbove));
    EXPECT_EQ(objc_msgSend<id>(child, S("parentWindow")), parent);
    id children = objc_msgSend<id>(parent, S("childWindows"));
    ASSERT_EQ(objc_msgSend<NSUInteger>(children, S("count")), 2u);
    EXPECT_EQ(objc_msgSend<id>(children, S("objectAtIndex:"), NSUInteger(0)), child);

    objc_msgSend(parent, S("removeChildWindow:"), other);
    EXPECT_EQ(objc_msgSend<id>(other, S("parentWindow")), nil);
    // Setting the parent to nil undoes the link just as removeChildWindow: does, so other also
    // drops out of the parent's list and the count is back to 1.
    objc_msgSend(other, S("setParentWindow:"), parent);
    objc_msgSend(other, S("setParentWindow:"), nil);
    EXPECT_EQ(objc_msgSend<NSUInteger>(objc_msgSend<id>(parent, S("childWindows")), S("count")), 1u);

    objc_msgSend(child, S("close")); // a closed child leaves its parent
    EXPECT_EQ(objc_msgSend<NSUInteger>(objc_msgSend<id>(parent, S("childWindows")), S("count")), 0u);
    objc_msgSend(other, S("setParentWindow:"), parent);
    objc_msgSend(parent, S("close")); // a parent that goes leaves its children alone
    // The parent is freed by its close, so other's pointer to it must be cleared. Other itself
    // stays open and needs its own close.
    EXPECT_EQ(objc_msgSend<id>(other, S("parentWindow")), nil);
    objc_msgSend(other, S("close"));
}

TEST_F(AppKitWindows, LevelsComeFromTheirKeys)
{
    // Keys are indexes and levels are the stacking values they map to, so key 13 gives level 1000.
    // Keys outside the known range, such as -1 and 99, give 0, the same as the normal level.
    const struct
    {
        CGWindowLevelKey key;
        CGWindowLevel level;
    } cases[] = {
        {kCGNormalWindowLevelKey, 0},
        {kCGFloatingWindowLevelKey, 3},
        {kCGModalPanelWindowLevelKey, 8},
        {kCGMainMenuWindowLevelKey, 24},
        {kCGPopUpMenuWindowLevelKey, 101},
        {kCGScreenSaverWindowLevelKey, 1000},
        {kCGBaseWindowLevelKey, INT32_MIN},
        {-1, 0},
        {99, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CGWindowLevelForKey(c.key), c.level);
    }
    EXPECT_EQ(kCGScreenSaverWindowLevelKey, 13);
    id window = NewWindow("window", NSMakeRect(0, 0, 10, 10));
    EXPECT_EQ(objc_msgSend<NSInteger>(window, S("level")), NSInteger(NSNormalWindowLevel));
    // A window level is a 32-bit integer, while setLevel: reads an NSInteger, so the value is
    // widened before it is sent.
    objc_msgSend(window, S("setLevel:"), NSInteger(CGWindowLevelForKey(kCGScreenSaverWindowLevelKey)));
    EXPECT_EQ(objc_msgSend<NSInteger>(window, S("level")), 1000);
    objc_msgSend(window, S("close"));
}

TEST_F(AppKitWindows, ScreensAreTheListGivenAndTheFirstIsMain)
{
    const NSRect frames[] = {NSMakeRect(0, 0, 1024, 768), NSMakeRect(1024, 0, 800, 600)};
    // The list is global state shared by the whole process. The call with null and 0 at the end
    // brings the default screen back, so that later tests do not see these two.
    OrvexSetScreens(frames, 2);
    id screens = objc_msgSend<id>(objc_getClass("NSScreen"), S("screens"));
    ASSERT_EQ(objc_msgSend<NSUInteger>(screens, S("count")), 2u);
    id main = objc_msgSend<id>(objc_getClass("NSScreen"), S("mainScreen"));
    EXPECT_EQ(main, objc_msgSend<id>(screens, S("objectAtIndex:"), NSUInteger(0)));
    EXPECT_TRUE(Same(Frame(main), frames[0]));
    EXPECT_TRUE(Same(Frame(objc_msgSend<id>(screens, S("objectAtIndex:"), NSUInteger(1))), frames[1]));

    id window = NewWindow("window", NSMakeRect(0, 0, 200, 100));
    objc_msgSend(window, S("center"));
    // The whole frame is centred, title bar included: (1024 - 200) / 2 = 412 across and (768 -
    // 122) / 2 = 323 up.
    EXPECT_TRUE(Same(Frame(window), NSMakeRect(412, 323, 200, 122))) << "centred on the main screen";
    objc_msgSend(window, S("close"));

    OrvexSetScreens(nullptr, 0);
    main = objc_msgSend<id>(objc_getClass("NSScreen"), S("mainScreen"));
    EXPECT_TRUE(Same(Frame(main), OrvexDefaultScreenFrame));
}

TEST_F(AppKitWindows, TitleAlphaAndStandardButtonsAreKept)
{
    id window = NewWindow("window", NSMakeRect(0, 0, 200, 100));
    // A new window has an empty title, not a nil one, so UTF8String can be read straight away.
    EXPECT_STREQ(objc_msgSend<const char*>(objc_msgSend<id>(window, S("title")), S("UTF8String")), "");
    // A CFStringRef can be passed where an NSString is expected, as the two types are bridged. The
    // dash takes three bytes in UTF-8, so the round trip also covers text outside ASCII.
    CFStringRef title =
        CFStringCreateWithCString(kCFAllocatorDefault, "Ambrel \xE2\x80\x93 Gain", kCFStringEncodingUTF8);
    objc_msgSend(window, S("setTitle:"), title);
    CFRelease(title); // the window keeps its own reference
    EXPECT_STREQ(objc_msgSend<const char*>(objc_msgSend<id>(window, S("title")), S("UTF8String")),
                 "Ambrel \xE2\x80\x93 Gain");
    objc_msgSend(window, S("setAlphaValue:"), CGFloat(0.5f));
    EXPECT_EQ(objc_msgSend<CGFloat>(window, S("alphaValue")), 0.5f);

    for (NSInteger kind : {NSWindowCloseButton, NSWindowMiniaturizeButton, NSWindowZoomButton})
    {
        SCOPED_TRACE(kind);
        id button = objc_msgSend<id>(window, S("standardWindowButton:"), kind);
        ASSERT_NE(button, nil);
        // Getting the same object on each request is what makes changes last: a button hidden
        // through one result stays hidden for the next caller. The window owns it, so the test
        // does not release it.
        EXPECT_EQ(objc_msgSend<id>(window, S("standardWindowButton:"), kind), button) << "one per kind";
        objc_msgSend(button, S("setHidden:"), YES);
        EXPECT_TRUE(objc_msgSend<BOOL>(button, S("isHidden")));
    }
    // A kind outside the three above gives nil, and so does a valid kind on a borderless window,
    // which has no title bar to hold buttons.
    EXPECT_EQ(objc_msgSend<id>(window, S("standardWindowButton:"), NSInteger(3)), nil);
    id borderless = NewWindow("borderless", NSMakeRect(0, 0, 10, 10), NSBorderlessWindowMask);
    EXPECT_EQ(objc_msgSend<id>(borderless, S("standardWindowButton:"), NSInteger(NSWindowCloseButton)), nil);
    objc_msgSend(borderless, S("close"));
    objc_msgSend(window, S("close"));
}

TEST_F(AppKitWindows, APressOnTheCloseButtonClosesOnlyClosableWindows)
{
    // The x values count from the left edge of the frame. The third case presses the same spot as
    // the first, so the style mask alone makes the difference.
    const struct
    {
        const char* name;
        NSUInteger style;
        CGFloat x;
        bool closes;
    } cases[] = {
        {"on the close button", NSTitledWindowMask | NSClosableWindowMask, 14, true},
        {"elsewhere in the title bar", NSTitledWindowMask | NSClosableWindowMask, 60, false},
        {"a window without a close button", NSTitledWindowMask, 14, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gSeen.clear();
        id window = NewWindow("window", NSMakeRect(100, 100, 200, 100), c.style);
        // The window has to outlive its close because isVisible is read afterwards. The test
        // therefore keeps the reference and releases it at the end of the case.
        objc_msgSend(window, S("setReleasedWhenClosed:"), NO);
        objc_msgSend(window, S("orderFront:"), nil);
        // The title bar is the top 22 points of the frame (100 to 222 high).
        OrvexUserClick(NSMakePoint(100 + c.x, 100 + 122 - 11), OrvexLeftButton, 1);
        EXPECT_EQ(Count("NSWindowWillCloseNotification", window), c.closes ? 1 : 0);
        EXPECT_EQ(objc_msgSend<BOOL>(window, S("isVisible")), c.closes ? NO : YES);
        // A window that the click has already closed is skipped, so its count stays at one. Of the
        // others, the closable one now posts its first close notification, and the one without the
        // closable bit still posts none.
        if (!c.closes)
        {
            objc_msgSend(window, S("performClose:"), nil);
            EXPECT_EQ(Count("NSWindowWillCloseNotification", window), (c.style & NSClosableWindowMask) ? 1 : 0)
                << "performClose: closes closable windows only";
        }
        objc_msgSend(window, S("release"));
    }
}

} // namespace
