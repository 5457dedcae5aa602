/*
 * These tests drive NSView from plain C++ by sending selectors through objc_msgSend, with the
 * return type given as the template argument. Views from NewView write "name:selector" entries
 * into a shared log, and the tests compare that log, or a filtered part of it, with the expected
 * order of calls. Frame notifications take another path: an observer class built at run time
 * appends them to gNoted. References are counted by hand, so a test releases what it created, and
 * several tests release a view early on purpose to show that its superview still holds it. Log and
 * gNoted are shared state, so tests clear them right before the step they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AppKitTestSupport.h"

using namespace AppKitRecorders;

namespace {

using Log_t = std::vector<std::string>;

// The index has to be below the count, because objectAtIndex: raises on a bad one; the tests
// assert SubviewCount first where the count is in doubt. The result is borrowed, so callers do not
// release it.
id Subview(id view, NSUInteger index)
{
    return objc_msgSend<id>(objc_msgSend<id>(view, S("subviews")), S("objectAtIndex:"), index);
}

NSUInteger SubviewCount(id view) { return objc_msgSend<NSUInteger>(objc_msgSend<id>(view, S("subviews")), S("count")); }

// A selector carries no type information, so the template argument must match the method's real
// return type, here a structure returned by value.
NSRect Frame(id view) { return objc_msgSend<NSRect>(view, S("frame")); }

// Compares whole entries and returns how many match, so a test can tell a dealloc that ran once
// from one that ran twice or not at all.
int Count(const std::string& entry) { return int(std::count(Log().begin(), Log().end(), entry)); }

// Counts the notifications it gets, per object.
struct Noted
{
    // The name is copied into a string, but the object is stored as a bare pointer without a
    // retain. Use it for identity checks while the sender is known to be alive.
    std::vector<std::pair<std::string, id>> seen;
} gNoted;

// The first two parameters are the receiver and the selector that the runtime passes to each
// method. Together with the notification they match the type string "v@:@" used at registration:
// void result, object, selector, object.
void Note(id, SEL, id notification)
{
    id name = objc_msgSend<id>(notification, S("name"));
    gNoted.seen.emplace_back(objc_msgSend<const char*>(name, S("UTF8String")),
                             objc_msgSend<id>(notification, S("object")));
}

// The caller owns the returned observer and has to hand it to DropObserver. Passing nil as the
// object subscribes to the name from any sender, which is why the tests check the recorded object
// or count from a cleared list.
id NewObserver(NSString* name)
{
    // A class name can be registered once per process, and a second objc_allocateClassPair with
    // the same name gives Nil. The static local makes the class on the first call and reuses it
    // afterwards.
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "AppKitViewsObserver", 0);
        class_addMethod(c, S("noted:"), objc_imp(Note), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    id observer = objc_msgSend<id>(objc_msgSend<id>(cls, S("alloc")), S("init"));
    id center = objc_msgSend<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter"));
    objc_msgSend(center, S("addObserver:selector:name:object:"), observer, S("noted:"), name, nil);
    return observer;
}

void DropObserver(id observer)
{
    // The centre does not retain its observers, so the removal has to come before the release. In
    // the other order a later post could message a freed object.
    id center = objc_msgSend<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter"));
    objc_msgSend(center, S("removeObserver:"), observer);
    objc_msgSend(observer, S("release"));
}

class AppKitViews : public ::testing::Test
{
protected:
    // gtest builds a new test object for each test, so this member is constructed before the test
    // body and destroyed after it.
    Fixture m_fixture;
};

TEST_F(AppKitViews, ARunTimeSubclassMadeWithCreateInstanceIsAFullView)
{
    Class cls = ViewClass();
    EXPECT_EQ(class_getSuperclass(cls), objc_getClass("NSView"));
    id parent = NewView("parent", NSMakeRect(10, 20, 200, 100));
    id child = NewView("child", NSMakeRect(5, 5, 50, 50));
    objc_msgSend(parent, S("addSubview:"), child);
    // One reference comes from creating the child and one from addSubview:, which makes 2.
    EXPECT_EQ(objc_msgSend<NSUInteger>(child, S("retainCount")), 2u) << "the superview retains it";
    EXPECT_TRUE(NSEqualRects(Frame(parent), NSMakeRect(10, 20, 200, 100)));
    ASSERT_EQ(SubviewCount(parent), 1u);
    EXPECT_EQ(Subview(parent, 0), child);
    EXPECT_EQ(objc_msgSend<id>(child, S("superview")), parent);
    EXPECT_EQ(objc_msgSend<id>(child, S("nextResponder")), parent);
    // hitTest: takes a point in the superview's coordinates, so the parent's origin (10, 20) is
    // subtracted first. (20, 30) becomes (10, 10), inside the child's 5 to 55 range; (100, 100)
    // becomes (90, 80), outside the child but inside the parent; (5, 5) lies left of x = 10 and
    // hits nothing.
    EXPECT_EQ(objc_msgSend<id>(parent, S("hitTest:"), NSMakePoint(20, 30)), child);
    EXPECT_EQ(objc_msgSend<id>(parent, S("hitTest:"), NSMakePoint(100, 100)), parent);
    EXPECT_EQ(objc_msgSend<id>(parent, S("hitTest:"), NSMakePoint(5, 5)), nil);

    // The override's super send reaches NSView's dealloc once: that is where the child goes.
    objc_msgSend(child, S("release"));
    // The child was released first, so the parent holds its last reference and this one release
    // ends both. The parent's entry comes first because the child is let go during the parent's
    // own dealloc.
    objc_msgSend(parent, S("release"));
    EXPECT_EQ(Only({"dealloc"}), (Log_t{"parent:dealloc", "child:dealloc"}));
}

TEST_F(AppKitViews, ReleasingAViewDeallocatesItsSubviewsEachOnce)
{
    id root = NewView("root", NSMakeRect(0, 0, 100, 100));
    id a = NewView("a", NSMakeRect(0, 0, 10, 10));
    id b = NewView("b", NSMakeRect(0, 0, 10, 10));
    id c = NewView("c", NSMakeRect(0, 0, 10, 10));
    id kept = NewView("kept", NSMakeRect(0, 0, 10, 10));
    objc_msgSend(root, S("addSubview:"), a);
    objc_msgSend(root, S("addSubview:"), b);
    objc_msgSend(a, S("addSubview:"), c);
    objc_msgSend(b, S("addSubview:"), kept);
    // After this loop a, b and c live through their superviews alone, while kept has two
    // references, one from b and one from the test. Releasing root therefore takes down a, b and
    // c, but merely drops kept to one.
    for (id v : {a, b, c})
        objc_msgSend(v, S("release"));
    objc_msgSend(root, S("release"));
    for (const char* name : {"root:dealloc", "a:dealloc", "b:dealloc", "c:dealloc"})
        EXPECT_EQ(Count(name), 1) << name;
    EXPECT_EQ(Count("kept:dealloc"), 0) << "still held by the test";
    // A view does not own its superview, so both links upwards must be cleared when b goes.
    // Otherwise kept would point at freed memory.
    EXPECT_EQ(objc_msgSend<id>(kept, S("superview")), nil);
    EXPECT_EQ(objc_msgSend<id>(kept, S("nextResponder")), nil);
    objc_msgSend(kept, S("release"));
    EXPECT_EQ(Count("kept:dealloc"), 1);
}

TEST_F(AppKitViews, ALiveViewSwappedToASubclassWithoutIvarsKeepsItsFrameAndSubviews)
{
    id view = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSView"), S("alloc")), S("initWithFrame:"),
                               NSMakeRect(1, 2, 300, 200));
    id child = NewView("child", NSMakeRect(10, 10, 20, 20));
    objc_msgSend(view, S("addSubview:"), child);
    // From here the view holds the child's last reference. The dealloc count at the end therefore
    // also shows that ownership survived the class swaps.
    objc_msgSend(child, S("release"));

    // This subclass adds no instance variables, so its instances have the same size as NSView's
    // and an existing view can take the class without moving its storage.
    static Class adapter = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSView"), "AppKitViewsAdapterClass", 0);
        objc_registerClassPair(c);
        return c;
    }();
    // object_setClass returns the class the object had before, so NSView here means that the swap
    // took place.
    EXPECT_EQ(object_setClass(view, adapter), objc_getClass("NSView"));
    EXPECT_TRUE(NSEqualRects(Frame(view), NSMakeRect(1, 2, 300, 200)));
    ASSERT_EQ(SubviewCount(view), 1u);
    EXPECT_EQ(Subview(view, 0), child);
    // The view's origin is (1, 2), so (15, 15) becomes (14, 13) inside it, within the child's 10
    // to 30 range.
    EXPECT_EQ(objc_msgSend<id>(view, S("hitTest:"), NSMakePoint(15, 15)), child);
    EXPECT_EQ(object_setClass(view, ViewClass()), Nil) << "a class with more ivars does not fit";
    object_setClass(view, objc_getClass("NSView"));
    objc_msgSend(view, S("release"));
    EXPECT_EQ(Count("child:dealloc"), 1);
}

TEST_F(AppKitViews, SubviewsAreKeptBackToFrontInTheOrderAsked)
{
    // Each order string lists the subviews from index 0, the back, to the front. With a, b and c
    // in place, "just above a" puts x right after a, giving "axbc". With nil as the reference
    // view, above means the very end and below the very start.
    const struct
    {
        const char* name;
        NSInteger place;
        int relativeTo; // index into {a, b, c}, or -1 for nil
        const char* order;
    } cases[] = {
        {"above all", NSWindowAbove, -1, "abcx"},     {"below all", NSWindowBelow, -1, "xabc"},
        {"just above a", NSWindowAbove, 0, "axbc"},   {"just below c", NSWindowBelow, 2, "abxc"},
        {"above the last", NSWindowAbove, 2, "abcx"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        id parent = NewView("parent", NSMakeRect(0, 0, 100, 100));
        const char* names[] = {"a", "b", "c"};
        id views[3];
        for (int i = 0; i < 3; ++i)
        {
            views[i] = NewView(names[i], NSMakeRect(0, 0, 1, 1));
            objc_msgSend(parent, S("addSubview:"), views[i]);
        }
        id x = NewView("x", NSMakeRect(0, 0, 1, 1));
        objc_msgSend(parent, S("addSubview:positioned:relativeTo:"), x, c.place,
                     c.relativeTo < 0 ? nil : views[c.relativeTo]);
        std::string order;
        for (NSUInteger i = 0; i < SubviewCount(parent); ++i)
        {
            id v = Subview(parent, i);
            order += v == x ? 'x' : v == views[0] ? 'a' : v == views[1] ? 'b' : 'c';
        }
        EXPECT_EQ(order, c.order);
        for (id v : views)
            objc_msgSend(v, S("release"));
        objc_msgSend(x, S("release"));
        objc_msgSend(parent, S("release"));
    }

    // Re-adding a subview moves it to the front without a second retain.
    id parent = NewView("parent", NSMakeRect(0, 0, 100, 100));
    id a = NewView("a", NSMakeRect(0, 0, 1, 1));
    id b = NewView("b", NSMakeRect(0, 0, 1, 1));
    objc_msgSend(parent, S("addSubview:"), a);
    objc_msgSend(parent, S("addSubview:"), b);
    // The list goes from a, b to b, a, so a is found at index 1 and its count stays at 2. The cast
    // gives the argument the NSInteger width the method reads, as a message send does not convert
    // it.
    objc_msgSend(parent, S("addSubview:positioned:relativeTo:"), a, NSInteger(NSWindowAbove), nil);
    EXPECT_EQ(objc_msgSend<NSUInteger>(a, S("retainCount")), 2u);
    EXPECT_EQ(Subview(parent, 1), a);
    objc_msgSend(parent, S("addSubview:"), parent); // a loop is refused
    EXPECT_EQ(SubviewCount(parent), 2u);
    objc_msgSend(a, S("release"));
    objc_msgSend(b, S("release"));
    objc_msgSend(parent, S("release"));
}

TEST_F(AppKitViews, HitTestingAsksEveryLevelFrontMostFirstAndSkipsHiddenViews)
{
    // root (0, 0, 200, 200) holds under (0, 0, 100, 100), over (50, 50, 100, 100) and a
    // flipped box (150, 0, 50, 100) holding inner at its top (0, 0, 50, 20).
    id root = NewView("root", NSMakeRect(0, 0, 200, 200));
    id under = NewView("under", NSMakeRect(0, 0, 100, 100));
    id over = NewView("over", NSMakeRect(50, 50, 100, 100));
    id box = NewView("box", NSMakeRect(150, 0, 50, 100), kFlipped);
    id inner = NewView("inner", NSMakeRect(0, 0, 50, 20));
    for (id v : {under, over, box})
        objc_msgSend(root, S("addSubview:"), v);
    objc_msgSend(box, S("addSubview:"), inner);
    // Rectangles include their minimum edges and exclude their maximum ones, so (50, 50) is in
    // over while (150, 150) is not. For the flipped box, (160, 95) is (10, 95) from its lower left
    // corner, and y becomes 100 - 95 = 5, within inner's 0 to 20. (160, 5) gives y = 95, below
    // inner, so the box itself answers.
    const struct
    {
        const char* name;
        NSPoint point;
        id expected;
    } cases[] = {
        {"overlap goes to the front one", {75, 75}, over},
        {"under alone", {10, 10}, under},
        {"root alone", {10, 190}, root},
        {"min edges are inside", {50, 50}, over},
        {"max edges are outside", {150, 150}, root},
        {"outside root", {200, 10}, nil},
        {"top of a flipped view", {160, 95}, inner},
        {"bottom of a flipped view", {160, 5}, box},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(objc_msgSend<id>(root, S("hitTest:"), c.point), c.expected);
    }
    // With over hidden, the search at (75, 75) goes on to the next view behind it, which is under.
    objc_msgSend(over, S("setHidden:"), YES);
    EXPECT_EQ(objc_msgSend<id>(root, S("hitTest:"), NSMakePoint(75, 75)), under) << "hidden views are skipped";
    for (id v : {under, over, box, inner, root})
        objc_msgSend(v, S("release"));
}

TEST_F(AppKitViews, PointsConvertThroughEveryLevelHonouringFlippedViews)
{
    // In a window: content (300 × 200) > panel (10, 20, 200, 100) > flipped (50, 10, 100, 80).
    id window = NewWindow("window", NSMakeRect(100, 500, 300, 200));
    id content = objc_msgSend<id>(window, S("contentView"));
    id panel = NewView("panel", NSMakeRect(10, 20, 200, 100));
    id flipped = NewView("flipped", NSMakeRect(50, 10, 100, 80), kFlipped);
    id leaf = NewView("leaf", NSMakeRect(5, 10, 20, 30));
    objc_msgSend(content, S("addSubview:"), panel);
    objc_msgSend(panel, S("addSubview:"), flipped);
    objc_msgSend(flipped, S("addSubview:"), leaf);
    // Each level subtracts its origin, then mirrors y if just one of the view and its superview is
    // flipped. Base (60, 110) is (50, 90) in panel, then (0, 80) from the lower left of flipped,
    // and 80 - 80 = 0. Base (65, 70) reaches flipped as (5, 40), which is (0, 30) from leaf's top
    // left, and mirroring in leaf's height of 30 gives (0, 0).
    const struct
    {
        const char* name;
        id view;
        NSPoint base;  // window base coordinates
        NSPoint local; // the same point in the view
    } cases[] = {
        {"content view is the base", content, {7, 9}, {7, 9}},
        {"plain view offsets", panel, {15, 25}, {5, 5}},
        {"flipped view counts from its top", flipped, {60, 110}, {0, 0}},
        {"flipped view bottom", flipped, {60, 30}, {0, 80}},
        {"plain view inside a flipped one", leaf, {65, 70}, {0, 0}},
        {"plain view top inside a flipped one", leaf, {65, 100}, {0, 30}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A nil view stands for the window's base coordinates. Both directions are checked, and
        // exact comparison works because these whole numbers have exact floating-point forms.
        const NSPoint local = objc_msgSend<NSPoint>(c.view, S("convertPoint:fromView:"), c.base, nil);
        EXPECT_EQ(local.x, c.local.x);
        EXPECT_EQ(local.y, c.local.y);
        const NSPoint back = objc_msgSend<NSPoint>(c.view, S("convertPoint:toView:"), c.local, nil);
        EXPECT_EQ(back.x, c.base.x);
        EXPECT_EQ(back.y, c.base.y);
    }
    // Leaf's origin is base (65, 70), as in the table, and taking off panel's origin (10, 20)
    // leaves (55, 50).
    const NSPoint across = objc_msgSend<NSPoint>(leaf, S("convertPoint:toView:"), NSMakePoint(0, 0), panel);
    EXPECT_EQ(across.x, 55.f);
    EXPECT_EQ(across.y, 50.f);
    // Base coordinates start at the window's lower left corner, so the title bar at the top adds
    // nothing: 100 + 65 = 165 and 500 + 80 = 580.
    const NSPoint screen = objc_msgSend<NSPoint>(window, S("convertBaseToScreen:"), NSMakePoint(65, 80));
    EXPECT_EQ(screen.x, 165.f);
    EXPECT_EQ(screen.y, 580.f);
    const NSPoint base = objc_msgSend<NSPoint>(window, S("convertScreenToBase:"), screen);
    EXPECT_EQ(base.x, 65.f);
    EXPECT_EQ(base.y, 80.f);
    for (id v : {panel, flipped, leaf})
        objc_msgSend(v, S("release"));
    objc_msgSend(window, S("close"));
}

TEST_F(AppKitViews, FrameChangesPostOneNotificationEachAndNeverResizeSubviews)
{
    gNoted.seen.clear();
    id observer = NewObserver(NSViewFrameDidChangeNotification);
    id view = NewView("view", NSMakeRect(0, 0, 100, 100));
    id child = NewView("child", NSMakeRect(10, 10, 30, 30));
    objc_msgSend(view, S("addSubview:"), child);
    // Cleared again after the setup, so that the counts below cover just the frame changes made
    // from here on.
    gNoted.seen.clear();

    objc_msgSend(view, S("setFrameSize:"), NSMakeSize(150, 120));
    ASSERT_EQ(gNoted.seen.size(), 1u) << "posted before the call returns";
    EXPECT_EQ(gNoted.seen[0].second, view);
    EXPECT_TRUE(NSEqualRects(Frame(child), NSMakeRect(10, 10, 30, 30))) << "no autoresizing";
    objc_msgSend(view, S("setFrame:"), NSMakeRect(0, 0, 150, 120));
    EXPECT_EQ(gNoted.seen.size(), 1u) << "the same frame posts nothing";
    objc_msgSend(view, S("setFrameOrigin:"), NSMakePoint(5, 5));
    EXPECT_EQ(gNoted.seen.size(), 2u);

    // While posting is off, changes are remembered as one pending fact and not counted. The two
    // moves therefore give a single notification when posting is turned on again, and turning it
    // on a second time finds nothing pending.
    objc_msgSend(view, S("setPostsFrameChangedNotifications:"), NO);
    objc_msgSend(view, S("setFrameOrigin:"), NSMakePoint(6, 6));
    objc_msgSend(view, S("setFrameOrigin:"), NSMakePoint(7, 7));
    EXPECT_EQ(gNoted.seen.size(), 2u);
    objc_msgSend(view, S("setPostsFrameChangedNotifications:"), YES);
    EXPECT_EQ(gNoted.seen.size(), 3u) << "one for what changed meanwhile";
    objc_msgSend(view, S("setPostsFrameChangedNotifications:"), YES);
    EXPECT_EQ(gNoted.seen.size(), 3u);
    // The frame's origin is now (7, 7), but the bounds keep their own origin at (0, 0) and follow
    // the size alone.
    NSRect bounds = objc_msgSend<NSRect>(view, S("bounds"));
    EXPECT_TRUE(NSEqualRects(bounds, NSMakeRect(0, 0, 150, 120)));

    DropObserver(observer);
    objc_msgSend(child, S("release"));
    objc_msgSend(view, S("release"));
}

TEST_F(AppKitViews, ViewsThatChangeWindowAreToldParentsFirst)
{
    id window = NewWindow("window", NSMakeRect(0, 0, 300, 200));
    id content = objc_msgSend<id>(window, S("contentView"));
    id parent = NewView("parent", NSMakeRect(0, 0, 100, 100));
    id child = NewView("child", NSMakeRect(0, 0, 10, 10));
    objc_msgSend(parent, S("addSubview:"), child);
    EXPECT_TRUE(Log().empty()) << "no window yet, none changed";

    objc_msgSend(content, S("addSubview:"), parent);
    EXPECT_EQ(Log(), (Log_t{"parent:viewDidMoveToWindow", "child:viewDidMoveToWindow"}));
    EXPECT_EQ(objc_msgSend<id>(child, S("window")), window);

    Log().clear();
    id other = NewView("other", NSMakeRect(0, 0, 50, 50));
    objc_msgSend(content, S("addSubview:"), other);
    // Drops the entry that other wrote on entering the window, so the check below sees nothing but
    // the effect of moving child.
    Log().clear();
    objc_msgSend(other, S("addSubview:"), child); // same window
    EXPECT_TRUE(Log().empty());

    // Child now belongs to other, so parent leaves the window alone and is the sole view told.
    objc_msgSend(parent, S("removeFromSuperview"));
    EXPECT_EQ(Log(), (Log_t{"parent:viewDidMoveToWindow"}));
    EXPECT_EQ(objc_msgSend<id>(parent, S("window")), nil);
    EXPECT_EQ(objc_msgSend<id>(parent, S("superview")), nil);
    EXPECT_EQ(objc_msgSend<NSUInteger>(parent, S("retainCount")), 1u) << "the superview's retain is gone";

    Log().clear();
    objc_msgSend(window, S("close")); // the window goes; its views leave it
    // Parent left earlier and hears nothing. Other still comes before child, the same
    // parents-first order as on entry.
    EXPECT_EQ(Only({"viewDidMoveToWindow"}), (Log_t{"other:viewDidMoveToWindow", "child:viewDidMoveToWindow"}));
    EXPECT_EQ(objc_msgSend<id>(child, S("window")), nil);
    for (id v : {parent, child, other})
        objc_msgSend(v, S("release"));
}

TEST_F(AppKitViews, HidingTellsTheViewAndItsShownDescendantsWhenWhatIsShownChanges)
{
    id root = NewView("root", NSMakeRect(0, 0, 100, 100));
    id a = NewView("a", NSMakeRect(0, 0, 10, 10));
    id hiddenChild = NewView("hidden", NSMakeRect(0, 0, 10, 10));
    id grandchild = NewView("grandchild", NSMakeRect(0, 0, 10, 10));
    objc_msgSend(root, S("addSubview:"), a);
    objc_msgSend(root, S("addSubview:"), hiddenChild);
    objc_msgSend(hiddenChild, S("addSubview:"), grandchild);
    // Hiding this branch beforehand means that it is already out of sight when root is hidden, so
    // neither it nor grandchild has a change to report then.
    objc_msgSend(hiddenChild, S("setHidden:"), YES);
    Log().clear();

    objc_msgSend(root, S("setHidden:"), YES);
    EXPECT_EQ(Log(), (Log_t{"root:viewDidHide", "a:viewDidHide"}));
    EXPECT_TRUE(objc_msgSend<BOOL>(a, S("isHiddenOrHasHiddenAncestor")));
    EXPECT_FALSE(objc_msgSend<BOOL>(a, S("isHidden")));

    Log().clear();
    objc_msgSend(root, S("setHidden:"), YES);
    // This clears the view's own flag while root still hides it, so nothing visible changes and no
    // message is sent. The effect shows up when root is unhidden: all four views then report, each
    // before its descendants.
    objc_msgSend(hiddenChild, S("setHidden:"), NO); // an ancestor still hides it
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(objc_msgSend<BOOL>(grandchild, S("isHiddenOrHasHiddenAncestor")));

    objc_msgSend(root, S("setHidden:"), NO);
    EXPECT_EQ(Log(),
              (Log_t{"root:viewDidUnhide", "a:viewDidUnhide", "hidden:viewDidUnhide", "grandchild:viewDidUnhide"}));
    EXPECT_FALSE(objc_msgSend<BOOL>(grandchild, S("isHiddenOrHasHiddenAncestor")));
    for (id v : {a, hiddenChild, grandchild, root})
        objc_msgSend(v, S("release"));
}

TEST_F(AppKitViews, ResponderDefaultsOfViews)
{
    // Plain init leaves the frame at the zero rectangle, which is checked further down.
    id plain = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSView"), S("alloc")), S("init"));
    id accepting = NewView("accepting", NSMakeRect(0, 0, 10, 10), kAcceptsFirstResponder);
    EXPECT_FALSE(objc_msgSend<BOOL>(plain, S("acceptsFirstResponder")));
    EXPECT_FALSE(objc_msgSend<BOOL>(plain, S("canBecomeKeyView")));
    // Becoming and resigning agree by default even though acceptsFirstResponder says no. They are
    // separate questions, and a window asks about acceptance before it sends becomeFirstResponder.
    EXPECT_TRUE(objc_msgSend<BOOL>(plain, S("becomeFirstResponder")));
    EXPECT_TRUE(objc_msgSend<BOOL>(plain, S("resignFirstResponder")));
    EXPECT_FALSE(objc_msgSend<BOOL>(plain, S("isOpaque")));
    EXPECT_FALSE(objc_msgSend<BOOL>(plain, S("isFlipped")));
    EXPECT_FALSE(objc_msgSend<BOOL>(plain, S("acceptsFirstMouse:"), nil));
    EXPECT_TRUE(objc_msgSend<BOOL>(accepting, S("canBecomeKeyView")));
    objc_msgSend(accepting, S("setHidden:"), YES);
    EXPECT_FALSE(objc_msgSend<BOOL>(accepting, S("canBecomeKeyView"))) << "not while hidden";
    EXPECT_TRUE(NSEqualRects(Frame(plain), NSZeroRect));
    // The cast makes the argument the CGFloat the setter reads. 0.25 has an exact binary form, so
    // the value can be compared without a tolerance.
    objc_msgSend(plain, S("setAlphaValue:"), CGFloat(0.25f));
    EXPECT_EQ(objc_msgSend<CGFloat>(plain, S("alphaValue")), 0.25f);
    objc_msgSend(plain, S("release"));
    objc_msgSend(accepting, S("release"));
}

} // namespace
