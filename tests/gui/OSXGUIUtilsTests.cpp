/*
 * Runs the view, window and screen utilities against live AppKit objects built by the test
 * support. Most tests set up a small tree of views or a window, call a utility with top-left
 * coordinates, then read the native frame back or look at the counts of messages sent. That shows
 * both the result and how it was reached, such as one resize message instead of two. Nil and
 * objects of the wrong class are passed in as well, since the utilities must answer those without
 * sending a selector the object lacks.
 */
#include <gtest/gtest.h>

#include <climits>

#include "NativeViewsSupport.h"
#include "core/CCharString.h"
#include "gui/NativeServices.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"
#include "platform/coregraphics/CoreText.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace NativeViews;

namespace {

::testing::AssertionResult SameRect(NSRect actual, NSRect expected)
{
    // The comparison is exact, without a tolerance, so the expected frames are chosen to be whole
    // numbers that a float holds precisely.
    if (NSEqualRects(actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.origin.x << ", " << actual.origin.y << ", "
                                         << actual.size.width << ", " << actual.size.height << ") instead of ("
                                         << expected.origin.x << ", " << expected.origin.y << ", "
                                         << expected.size.width << ", " << expected.size.height << ")";
}

::testing::AssertionResult SamePoint(Core::C2DPoint actual, Core::C2DPoint expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x
                                         << ", " << expected.y << ")";
}

// GoogleTest builds a new object of this class for each test, so each one starts with empty counts
// and its own pool, and its windows and views are torn down before the next begins.
class NativeUtilsTest : public ::testing::Test
{
protected:
    Fixture fixture;
};

TEST_F(NativeUtilsTest, ClassChecksKeepObjectsOfTheirClassOrASubclass)
{
    id window = fixture.Window(NSMakeRect(0, 0, 10, 10)); // a subclass of NSWindow
    id view = fixture.View(NSMakeRect(0, 0, 10, 10));     // a subclass of NSView
    id button = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSButton"), S("alloc")), S("initWithFrame:"),
                                 NSMakeRect(0, 0, 10, 10));
    OrvexEventFields fields;
    fields.type = NSLeftMouseDown;
    id event = OrvexCreateEvent(&fields);
    id cursor = objc_msgSend<id>(objc_getClass("NSCursor"), S("arrowCursor"));
    // Core Text fonts are bridged to NSFont, so a CTFontRef cast to id has to pass the NSFont
    // check.
    CTFontRef font = CTFontCreateWithName(CFSTR("DejaVu Sans"), 12, nullptr);
    id object = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSObject"), S("alloc")), S("init"));
    const struct
    {
        char const* what;
        id object;
        // The checks share one signature, which lets the table name the function to call beside
        // its object.
        id (*check)(id);
        bool kept;
    } cases[] = {
        {"a view as a view", view, AsNSView, true},
        {"a control as a view", button, AsNSView, true},
        {"a window as a view", window, AsNSView, false},
        {"a window as a window", window, AsNSWindow, true},
        {"a view as a window", view, AsNSWindow, false},
        {"an event as an event", event, AsNSEvent, true},
        {"a cursor as an event", cursor, AsNSEvent, false},
        {"a cursor as a cursor", cursor, AsNSCursor, true},
        {"a font as a font", (id)font, AsNSFont, true},
        {"a font as a cursor", (id)font, AsNSCursor, false},
        {"a plain object as a view", object, AsNSView, false},
        {"a plain object as a font", object, AsNSFont, false},
        {"nil as a window", nil, AsNSWindow, false},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A check hands back the very pointer it was given, or nil; it neither wraps nor copies
        // the object.
        EXPECT_EQ(c.check(c.object), c.kept ? c.object : nil);
    }
    // Releases what this test created itself. The cursor is left out because arrowCursor returns
    // an object the caller does not own, and the window and the view belong to the fixture.
    objc_msgSend(object, S("release"));
    CFRelease(font);
    objc_msgSend(event, S("release"));
    objc_msgSend(button, S("release"));
}

TEST_F(NativeUtilsTest, ConversionsFlipAgainstTheFrameOfTheReferenceObject)
{
    id window = fixture.Window(NSMakeRect(100, 100, 200, 278)); // a frame 300 high with its title bar
    ASSERT_EQ(Frame(window).size.height, 300);
    // The reference is the whole frame with its title bar, not the content: the top row is 299,
    // where the content alone would give 277.
    EXPECT_TRUE(NSEqualPoints(PointToNative(window, {5, 0}), NSMakePoint(5, 299)));
    EXPECT_TRUE(NSEqualPoints(PointToNative(window, {5, 299}), NSMakePoint(5, 0)));
    EXPECT_TRUE(SamePoint(PointFromNative(window, NSMakePoint(5, 299)), {5, 0}));
    // The screen is 800 high, so the rectangle's bottom row 20 + 50 - 1 = 69 flips to 799 - 69 =
    // 730.
    EXPECT_TRUE(SameRect(RectangleToNative(GetMainScreen(), {10, 20, 100, 50}), NSMakeRect(10, 730, 100, 50)));

    id view = fixture.View(NSMakeRect(0, 0, 50, 100));
    id flipped = fixture.View(NSMakeRect(0, 0, 50, 100), kFlippedView);
    id object = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSObject"), S("alloc")), S("init"));
    EXPECT_TRUE(SameRect(ViewRectangleToNative(view, {0, 0, 10, 0}), NSMakeRect(0, 99, 10, 0)));
    EXPECT_TRUE(SamePoint(ViewPointFromNative(view, NSMakePoint(3, 99)), {3, 0}));
    Core::C2DRectangle const back = ViewRectangleFromNative(view, NSMakeRect(1, 89, 5, 10));
    // The rectangle covers native rows 89 to 98 of a view 100 high; its top row 98 is 99 - 98 = 1
    // from the top.
    EXPECT_EQ(back.y, 1);
    // Nothing to flip against: only the number type changes.
    for (id unflipping : {flipped, id(nil), object})
    {
        SCOPED_TRACE(unflipping == flipped ? "flipped view" : unflipping ? "foreign object" : "nil");
        EXPECT_TRUE(NSEqualPoints(ViewPointToNative(unflipping, {5, 7}), NSMakePoint(5, 7)));
        // The fractions are still truncated here although no flip takes place.
        EXPECT_TRUE(SamePoint(ViewPointFromNative(unflipping, NSMakePoint(5.8f, 7.2f)), {5, 7}));
        EXPECT_TRUE(SameRect(ViewRectangleToNative(unflipping, {1, 2, 3, 4}), NSMakeRect(1, 2, 3, 4)));
    }
    // The window and screen variants follow the same rule as the view ones: without a usable
    // reference the values pass through unflipped.
    EXPECT_TRUE(NSEqualPoints(PointToNative(object, {5, 7}), NSMakePoint(5, 7)));
    EXPECT_TRUE(SameRect(RectangleToNative(nil, {1, 2, 3, 4}), NSMakeRect(1, 2, 3, 4)));
    objc_msgSend(object, S("release"));
}

TEST_F(NativeUtilsTest, NilAndForeignObjectsGetNeutralAnswers)
{
    id object = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSObject"), S("alloc")), S("init"));
    // In the last table row this window is passed as a view and its content view as a window. Both
    // are real objects of the wrong class, so a check for nil alone would not stop them.
    id window = fixture.Window(NSMakeRect(0, 0, 100, 100));
    id view = objc_msgSend<id>(window, S("contentView"));
    const struct
    {
        char const* what;
        id asView;   // given where a view is expected
        id asWindow; // given where a window is expected
    } cases[] = {
        {"nil", nil, nil},
        {"a plain object", object, object},
        {"the other kind", window, view},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(IsViewShown(c.asView));
        EXPECT_FALSE(IsViewFocused(c.asView));
        EXPECT_FALSE(HitTestView(c.asView, {0, 0}));
        EXPECT_EQ(GetViewSize(c.asView).width, 0);
        EXPECT_EQ(GetViewRectangle(c.asView).height, 0);
        EXPECT_TRUE(SamePoint(GetViewPosition(c.asView), {0, 0}));
        EXPECT_TRUE(SamePoint(GetViewScreenPosition(c.asView), {0, 0}));
        EXPECT_EQ(GetViewWindow(c.asView), nil);
        // The point is an in-out argument, so it starts at a value other than zero to show that a
        // failed conversion leaves it alone.
        Core::C2DPoint p(4, 5);
        EXPECT_EQ(ScreenPointToView(c.asView, p), nil);
        EXPECT_TRUE(SamePoint(p, {4, 5}));
        EXPECT_EQ(GetWidgetBase(c.asView), nullptr);
        EXPECT_FALSE(IsWindowOpaque(c.asWindow));
        EXPECT_FALSE(IsKeyWindow(c.asWindow));
        EXPECT_EQ(GetWindowSize(c.asWindow).height, 0);
        EXPECT_EQ(GetWindowClientSize(c.asWindow).width, 0);
        EXPECT_EQ(GetWindowBase(c.asWindow), nullptr);
        // Starts with text so that the empty result proves the title was overwritten; it is not
        // left as the caller had it.
        Core::CCharString title("kept?");
        GetWindowTitle(c.asWindow, title);
        EXPECT_STREQ(title.GetString(), "");
        // Setters and movers do nothing (and do not abort on a selector the object lacks).
        SetViewSize(c.asView, {10, 10});
        MoveViewBy(c.asView, {1, 1});
        SetViewPosition(c.asView, {1, 1});
        SetViewParent(c.asView, view);
        FocusView(c.asView);
        BringViewToFront(c.asView);
        RemoveView(c.asView);
        EnableView(c.asView, false);
        SetWindowSize(c.asWindow, {10, 10});
        MoveWindowBy(c.asWindow, {1, 1});
        SetWindowTitle(c.asWindow, "x");
        SetWindowAlpha(c.asWindow, 0.5f);
        CloseWindow(c.asWindow);
    }
    // After all the setters the window still has its first frame, 100 high plus 22 for the title
    // bar, and full alpha. So none of the calls in the last table row reached it through the wrong
    // kind of handle.
    EXPECT_TRUE(SameRect(Frame(window), NSMakeRect(0, 0, 100, 122)));
    EXPECT_TRUE(IsWindowOpaque(window));
    objc_msgSend(object, S("release"));
}

TEST_F(NativeUtilsTest, AWindowIsOpaqueOnlyAtAnAlphaOfExactlyOne)
{
    id window = fixture.Window(NSMakeRect(0, 0, 100, 100));
    const struct
    {
        float alpha;
        bool opaque;
    } cases[] = {{0.999f, false}, {1.0f, true}, {0.0f, false}, {0.5f, false}};
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        // The same window takes each alpha in turn, so the 1.0 after 0.999 also shows that a
        // window can become opaque again.
        SetWindowAlpha(window, c.alpha);
        EXPECT_EQ(IsWindowOpaque(window), c.opaque);
    }
}

TEST_F(NativeUtilsTest, ViewPositionsAreTopLeftOffsetsInTheirSuperview)
{
    id window = fixture.Window(NSMakeRect(0, 0, 300, 200));
    id content = objc_msgSend<id>(window, S("contentView"));
    // Moves the content view behind the utilities' back, to an origin they would report if they
    // read its frame.
    objc_msgSend(content, S("setFrameOrigin:"), NSMakePoint(7, 9));
    EXPECT_TRUE(SamePoint(GetViewPosition(content), {0, 0})) << "whatever its frame";
    SetViewPosition(content, {20, 20});
    EXPECT_TRUE(NSEqualPoints(Frame(content).origin, NSMakePoint(7, 9))) << "a content view is not moved";
    // The content view counts as the root of the view tree, so a walk up through the parents ends
    // there with nil.
    EXPECT_EQ(GetParentView(content), nil);

    for (Kind holder : {kPlainView, kFlippedView})
    {
        SCOPED_TRACE(holder == kFlippedView ? "flipped superview" : "plain superview");
        id parent = fixture.View(NSMakeRect(0, 0, 100, 80), holder);
        id child = fixture.View(NSMakeRect(0, 0, 10, 20));
        AddSubview(parent, child);
        EXPECT_EQ(GetParentView(child), parent);
        // The same calls run in both kinds of superview, and positions must read back alike; just
        // the native frame may differ.
        SetViewPosition(child, {30, 5});
        EXPECT_TRUE(SamePoint(GetViewPosition(child), {30, 5}));
        // At (30, 5) from the top-left: 80 - 5 - 20 up from the bottom when the holder is not flipped.
        EXPECT_TRUE(
            SameRect(Frame(child), holder == kFlippedView ? NSMakeRect(30, 5, 10, 20) : NSMakeRect(30, 55, 10, 20)));
        // The offset is added to the top-left position, (30 - 4, 5 + 6) = (26, 11). In the plain
        // superview this lowers the native y from 55 to 80 - 11 - 20 = 49.
        MoveViewBy(child, {-4, 6});
        EXPECT_TRUE(SamePoint(GetViewPosition(child), {26, 11})) << "moved right and down by the offset";
    }
}

TEST_F(NativeUtilsTest, MovingAViewByNothingSendsNothingWhileAWindowStillGetsItsOrigin)
{
    id window = fixture.Window(NSMakeRect(40, 50, 100, 100));
    id view = fixture.View(NSMakeRect(1, 2, 10, 10));
    MoveViewBy(view, {0, 0});
    // The count is shared with the window, as both override setFrameOrigin:, so it has to be
    // checked here before the window is moved.
    EXPECT_EQ(SentCount("setFrameOrigin:"), 0);
    EXPECT_EQ(SentCount("setNeedsDisplay:"), 0);
    MoveWindowBy(window, {0, 0});
    EXPECT_EQ(SentCount("setFrameOrigin:"), 1);
    EXPECT_TRUE(NSEqualPoints(Frame(window).origin, NSMakePoint(40, 50)));
    // The y offset is subtracted, because the native y grows upward: 50 - 10 = 40.
    MoveWindowBy(window, {5, 10});
    EXPECT_TRUE(NSEqualPoints(Frame(window).origin, NSMakePoint(45, 40))) << "down is toward the screen's bottom";
    MoveViewBy(view, {3, 0});
    EXPECT_EQ(SentCount("setNeedsDisplay:"), 1);
}

TEST_F(NativeUtilsTest, HitTestingTakesPointsInTheViewsOwnCoordinatesAwayFromItsSuperviewsOrigin)
{
    id window = fixture.Window(NSMakeRect(0, 0, 200, 150));
    id content = objc_msgSend<id>(window, S("contentView"));
    const struct
    {
        Core::C2DPoint p;
        bool hit;
        bool plainOnly; // on the bottom edge, where a flipped superview's pixel rows meet the view's
    } cases[] = {
        {{0, 0}, true, false},    {{19, 0}, true, false},  {{10, 5}, true, false},  {{19, 9}, true, true},
        {{20, 0}, false, false},  {{-1, 0}, false, false}, {{0, 10}, false, true},  {{0, -1}, false, true},
        {{55, 45}, false, false}, {{0, 12}, false, false}, {{0, -5}, false, false},
    };
    for (Kind holder : {kPlainView, kFlippedView})
    {
        SCOPED_TRACE(holder == kFlippedView ? "flipped superview" : "plain superview");
        id parent = fixture.View(NSMakeRect(20, 10, 150, 120), holder);
        AddSubview(content, parent);
        id view = fixture.View(NSMakeRect(0, 0, 20, 10));
        AddSubview(parent, view);
        // Keeps the view away from its superview's origin; at (0, 0) the two coordinate systems
        // would agree and the test could not tell them apart.
        SetViewPosition(view, {50, 40});
        for (auto const& c : cases)
        {
            if (c.plainOnly && holder == kFlippedView)
                continue;
            SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
            EXPECT_EQ(HitTestView(view, c.p), c.hit);
        }
        // A hidden view must miss even at a point that hit a moment ago.
        objc_msgSend(view, S("setHidden:"), YES);
        EXPECT_FALSE(HitTestView(view, {0, 0}));
        // Takes the first holder out of the window, so that it does not overlap the one made in
        // the next pass.
        RemoveView(parent);
    }
}

TEST_F(NativeUtilsTest, SizingAContentViewResizesItsWindowByTheDifferenceKeepingTheTopEdge)
{
    id window = fixture.Window(NSMakeRect(100, 200, 300, 200));
    id content = objc_msgSend<id>(window, S("contentView"));
    NSRect const before = Frame(window);
    ASSERT_EQ(before.size.height, 222);
    // Asks for a content 100 wider and 50 higher. The window grows by the same amounts and its
    // origin drops by 50, so the top edge stays at 200 + 222 = 150 + 272 = 422.
    SetViewSize(content, {400, 250});
    NSRect const after = Frame(window);
    EXPECT_TRUE(SameRect(after, NSMakeRect(100, 200 - 50, 400, 272)));
    EXPECT_EQ(after.origin.y + after.size.height, before.origin.y + before.size.height);
    EXPECT_TRUE(SameRect(Frame(content), NSMakeRect(0, 0, 400, 250)));
    EXPECT_EQ(GetWindowClientSize(window).height, 250);
    // Origin and size go out in a single message, so the window is never seen at its new size in
    // its old place.
    EXPECT_EQ(SentCount("setFrame:display:"), 1);

    // As a float INT_MAX becomes 2147483648, one more than an int can hold, so reading the size
    // back has to stop at the limit.
    SetViewSize(content, {INT_MAX, INT_MAX});
    EXPECT_EQ(GetWindowSize(window).width, INT_MAX) << "a skin-sized window stops at the int range";
}

TEST_F(NativeUtilsTest, SizingAViewKeepsTheCornerItsAnswerAsksFor)
{
    const struct
    {
        char const* what;
        Kind kind;
        NSRect frame;           // in a plain superview 100 high, first at (10, 50, 30, 20)
        bool childrenFollowTop; // its own subviews keep their distance from its top
    } cases[] = {
        {"a widget that answers NO keeps its top-left corner", kKeepsTopLeft, {{10, 30}, {60, 40}}, false},
        {"a widget that answers YES keeps its bottom-left corner", kKeepsOrigin, {{10, 50}, {60, 40}}, false},
        {"a foreign view keeps its bottom-left corner and its children's distance from the top",
         kPlainView,
         {{10, 50}, {60, 40}},
         true},
        {"a foreign flipped view keeps its children where they are", kFlippedView, {{10, 50}, {60, 40}}, false},
    };
    // The view first lies 100 - 50 - 20 = 30 below the top of its parent. Growing to a height of
    // 40 with that corner fixed needs a native y of 100 - 30 - 40 = 30; keeping the bottom-left
    // corner leaves y at 50.
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        id parent = fixture.View(NSMakeRect(0, 0, 100, 100));
        id view = fixture.View(NSMakeRect(10, 50, 30, 20), c.kind);
        id child = fixture.View(NSMakeRect(2, 15, 5, 5));
        AddSubview(parent, view);
        AddSubview(view, child);
        SetWidgetBase(view, reinterpret_cast<CWidgetBase*>(view)); // any widget; foreign views keep none
        // Drops the messages sent while the tree was being built, so that the counts below belong
        // to the resize alone.
        Sent().clear();
        SetViewSize(view, {60, 40});
        EXPECT_TRUE(SameRect(Frame(view), c.frame));
        // The child's top edge touches the view's top at first, 20 - 15 - 5 = 0. To keep that
        // distance in a view 40 high it has to move to 40 - 0 - 5 = 35.
        EXPECT_TRUE(SameRect(Frame(child), NSMakeRect(2, c.childrenFollowTop ? 35 : 15, 5, 5)));
        EXPECT_EQ(GetViewSize(view).height, 40);
        // Keeping the top-left corner changes origin and size together, which takes setFrame:. In
        // the other cases the origin stays, and setFrameSize: is enough.
        EXPECT_EQ(SentCount(c.kind == kKeepsTopLeft ? "setFrame:" : "setFrameSize:"), 1);
    }
    SetViewSize(nil, {1, 1});
}

TEST_F(NativeUtilsTest, ReparentingKeepsTheTopLeftOffsetAndToTheSameParentDoesNothing)
{
    id first = fixture.View(NSMakeRect(0, 0, 100, 100));
    id second = fixture.View(NSMakeRect(0, 0, 200, 50), kFlippedView);
    id view = fixture.View(NSMakeRect(10, 60, 20, 30));
    AddSubview(first, view);
    // In the plain parent the offset from the top is 100 - 60 - 30 = 10.
    ASSERT_TRUE(SamePoint(GetViewPosition(view), {10, 10}));
    Sent().clear();
    SetViewParent(view, first);
    // The message reads the first map entry only when the check fails, and then the map has one.
    EXPECT_TRUE(Sent().empty()) << Sent().begin()->first;
    EXPECT_TRUE(SameRect(Frame(view), NSMakeRect(10, 60, 20, 30)));

    SetViewParent(view, second);
    EXPECT_EQ(GetParentView(view), second);
    EXPECT_TRUE(SamePoint(GetViewPosition(view), {10, 10}));
    // The new parent is flipped, so the top-left offset of 10 is itself the native y. Carrying the
    // old frame over unchanged would have left y at 60.
    EXPECT_TRUE(SameRect(Frame(view), NSMakeRect(10, 10, 20, 30)));
    EXPECT_GE(SentCount("setNeedsDisplay:"), 2) << "the view and its new parent";
}

TEST_F(NativeUtilsTest, ReparentingToNoParentOrToAnObjectThatIsNoViewLeavesTheViewWhereItIs)
{
    // The superview holds the only reference: a removal would free the view.
    id parent = fixture.View(NSMakeRect(0, 0, 100, 100));
    // Made directly and not through the fixture, whose own reference would keep the view alive and
    // hide a wrong removal.
    id view = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSView"), S("alloc")), S("initWithFrame:"),
                               NSMakeRect(10, 60, 20, 30));
    AddSubview(parent, view);
    objc_msgSend(view, S("release"));
    id object = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSObject"), S("alloc")), S("init"));
    for (id newParent : {id(nil), object})
    {
        SetViewParent(view, newParent);
        // The foreign-handle variant has to refuse the same parents as SetViewParent.
        SetNativeParent(view, newParent);
        EXPECT_EQ(GetParentView(view), parent);
        EXPECT_TRUE(SameRect(Frame(view), NSMakeRect(10, 60, 20, 30)));
    }
    objc_msgSend(object, S("release"));
}

TEST_F(NativeUtilsTest, StackingReinsertsAViewAmongItsSiblingsKeepingItsFrame)
{
    id parent = fixture.View(NSMakeRect(0, 0, 100, 100));
    id a = fixture.View(NSMakeRect(1, 1, 10, 10));
    id b = fixture.View(NSMakeRect(2, 2, 10, 10));
    id c = fixture.View(NSMakeRect(3, 3, 10, 10));
    // Adds them in order, so the list starts as a, b, c with c in front.
    for (id v : {a, b, c})
        AddSubview(parent, v);
    BringViewToFront(a);
    EXPECT_EQ(Subviews(parent), (std::vector<id>{b, c, a}));
    // c is already directly above b, so the order has to stay as it is.
    PlaceViewAbove(c, b);
    EXPECT_EQ(Subviews(parent), (std::vector<id>{b, c, a}));
    // Taking b out leaves c, a; it then goes back in right after a, which gives c, a, b.
    PlaceViewAbove(b, a);
    EXPECT_EQ(Subviews(parent), (std::vector<id>{c, a, b}));
    EXPECT_TRUE(SameRect(Frame(b), NSMakeRect(2, 2, 10, 10)));
    RemoveView(a);
    EXPECT_EQ(Subviews(parent), (std::vector<id>{c, b}));
}

TEST_F(NativeUtilsTest, FocusMakesTheViewFirstResponderOfTheKeyWindow)
{
    id window = fixture.Window(NSMakeRect(0, 0, 100, 100));
    id other = fixture.Window(NSMakeRect(200, 0, 100, 100));
    // A plain NSView declines first responder, so the view needs a kind that accepts it.
    id view = fixture.View(NSMakeRect(0, 0, 10, 10), kFocusableView);
    AddSubview(objc_msgSend<id>(window, S("contentView")), view);
    MakeKeyWindow(other);
    EXPECT_FALSE(IsViewFocused(view));
    // The other window is key at this point, so focusing has to bring the view's own window to key
    // as well as set its first responder.
    FocusView(view);
    EXPECT_TRUE(IsKeyWindow(window));
    EXPECT_TRUE(IsViewFocused(view));
    MakeKeyWindow(other);
    EXPECT_FALSE(IsViewFocused(view)) << "first responder of a window that is not key";
    ShowView(view, false);
    EXPECT_FALSE(IsViewShown(view));
    ShowView(view, true);
    EXPECT_TRUE(IsViewShown(view));
}

TEST_F(NativeUtilsTest, WindowsMoveAndSizeInTopLeftScreenCoordinates)
{
    id window = fixture.Window(NSMakeRect(100, 500, 300, 200)); // frame (100, 500, 300, 222)
    // The frame's top edge is at 500 + 222 = 722, which is 800 - 722 = 78 below the top of the
    // screen.
    EXPECT_TRUE(SamePoint(GetWindowScreenPosition(window), {100, 800 - 722}));
    SetWindowPosition(window, {40, 60});
    EXPECT_TRUE(SameRect(Frame(window), NSMakeRect(40, 800 - 60 - 222, 300, 222)));
    EXPECT_TRUE(SamePoint(GetWindowScreenPosition(window), {40, 60}));
    // Here the size is that of the whole frame. To keep the top edge at 740 the native y rises
    // from 518 to 740 - 122 = 618, and the content is left with 122 - 22 = 100 rows.
    SetWindowSize(window, {320, 122});
    EXPECT_TRUE(SamePoint(GetWindowScreenPosition(window), {40, 60})) << "the top edge stays";
    EXPECT_EQ(GetWindowSize(window).width, 320);
    EXPECT_EQ(GetWindowClientSize(window).height, 100);

    Core::C2DPoint p(5, 30);
    // Converts the point in place by adding the window's position: (5 + 40, 30 + 60) = (45, 90).
    // The call after it undoes this.
    WindowPointToScreen(window, p);
    EXPECT_TRUE(SamePoint(p, {45, 90}));
    ScreenPointToWindow(window, p);
    EXPECT_TRUE(SamePoint(p, {5, 30}));

    // The content starts below the title bar.
    id content = objc_msgSend<id>(window, S("contentView"));
    id view = fixture.View(NSMakeRect(0, 0, 20, 20));
    AddSubview(content, view);
    SetViewPosition(view, {10, 15});
    EXPECT_TRUE(SamePoint(GetViewScreenPosition(view), {50, 60 + 22 + 15}));
    // The view starts at (50, 97) on the screen, so the point (53, 101) is (3, 4) within it. The
    // call returns the view and rewrites the point to that value.
    Core::C2DPoint screen(53, 60 + 22 + 19);
    EXPECT_EQ(ScreenPointToView(view, screen), view);
    EXPECT_TRUE(SamePoint(screen, {3, 4}));

    // The mouse is a single point and flips against the top row, 799 - 790 = 9, whereas a window's
    // position is measured from the top edge at 800.
    OrvexUserMoveMouse(NSMakePoint(12, 790));
    EXPECT_TRUE(SamePoint(GetMouseScreenPosition(), {12, 9}));
}

TEST_F(NativeUtilsTest, WindowsShowOnTopCloseOutOfTheirParentAndKeepUTF8Titles)
{
    id parent = fixture.Window(NSMakeRect(0, 0, 100, 100));
    // Made outside the fixture because the test closes this window itself, and the fixture would
    // close it a second time at the end.
    id child = NewWindow(NSMakeRect(10, 10, 50, 50));
    objc_msgSend(parent, S("addChildWindow:ordered:"), child, NSInteger(NSWindowAbove));
    ASSERT_EQ(GetParentWindow(child), parent);

    ShowWindowOnTop(child);
    EXPECT_EQ(objc_msgSend<NSInteger>(child, S("level")), CGWindowLevelForKey(kCGScreenSaverWindowLevelKey));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(IsKeyWindow(child));

    Core::CCharString title;
    // The literal is split before the e, since e is a hexadecimal digit and would otherwise be
    // read as part of the escape \x9F.
    SetWindowTitle(child, "Gr\xC3\xBC\xC3\x9F"
                          "e \xE2\x82\xAC");
    GetWindowTitle(child, title);
    EXPECT_STREQ(title.GetString(), "Gr\xC3\xBC\xC3\x9F"
                                    "e \xE2\x82\xAC");
    // A null title and bytes that are not valid UTF-8 both clear the title. The loop starts from
    // the title set above, so the first pass shows the old text going away.
    for (char const* empty : {static_cast<char const*>(nullptr), "\xFF\xFE"})
    {
        SetWindowTitle(child, empty);
        GetWindowTitle(child, title);
        EXPECT_STREQ(title.GetString(), "");
    }

    objc_msgSend(child, S("retain")); // past its close, to look at it
    // Closing has to detach the window from its parent too, or the parent would go on listing a
    // closed child.
    CloseWindow(child);
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(GetParentWindow(child), nil);
    EXPECT_EQ(objc_msgSend<NSUInteger>(objc_msgSend<id>(parent, S("childWindows")), S("count")), 0u);
    // Balances the retain above; the reference from NewWindow was given up by the close.
    objc_msgSend(child, S("release"));
    ShowWindow(parent, true);
    EXPECT_TRUE(IsWindowVisible(parent));
    ShowWindow(parent, false);
    EXPECT_FALSE(IsWindowVisible(parent));
}

TEST_F(NativeUtilsTest, FrameworkObjectsAreFoundThroughTheirInstanceVariables)
{
    id window = fixture.Window(NSMakeRect(0, 0, 100, 100));
    id widget = fixture.View(NSMakeRect(0, 0, 10, 10), kWidgetView);
    id foreign = fixture.View(NSMakeRect(0, 0, 10, 10));
    // The two integers serve only as distinct addresses to store and compare; neither is used as a
    // framework object.
    int a = 0;
    int b = 0;
    SetWindowBase(window, reinterpret_cast<CWindowBase*>(&a));
    SetWidgetBase(widget, reinterpret_cast<CWidgetBase*>(&b));
    // The foreign view has no such variable, so the store has to be dropped instead of writing
    // into memory the view does not have.
    SetWidgetBase(foreign, reinterpret_cast<CWidgetBase*>(&b));
    EXPECT_EQ(GetWindowBase(window), reinterpret_cast<CWindowBase*>(&a));
    EXPECT_EQ(GetWidgetBase(widget), reinterpret_cast<CWidgetBase*>(&b));
    EXPECT_EQ(GetWidgetBase(foreign), nullptr) << "a view without the variable holds nothing";
    // Storing null is how a view lets go of its widget, and it has to read back as null.
    SetWidgetBase(widget, nullptr);
    EXPECT_EQ(GetWidgetBase(widget), nullptr);
}

TEST_F(NativeUtilsTest, InvalidationMarksTheFlippedRectangleOfTheView)
{
    id window = fixture.Window(NSMakeRect(0, 0, 100, 100));
    id view = fixture.View(NSMakeRect(0, 0, 50, 40));
    AddSubview(objc_msgSend<id>(window, S("contentView")), view);
    // Clears the view's redraw mark, so that needsDisplay below can be put down to the
    // invalidation. This send is counted too, which is why the last check expects 2 and not 1.
    objc_msgSend(view, S("setNeedsDisplay:"), NO);
    InvalidateViewRectangle(view, {5, 0, 10, 10});
    EXPECT_EQ(SentCount("setNeedsDisplayInRect:"), 1);
    // The rectangle flips against the view's own height: 40 - 0 - 10 = 30.
    EXPECT_TRUE(SameRect(LastRect(), NSMakeRect(5, 30, 10, 10))) << "the top rows of a view 40 high";
    EXPECT_TRUE(objc_msgSend<BOOL>(view, S("needsDisplay")));
    InvalidateView(view);
    EXPECT_EQ(SentCount("setNeedsDisplay:"), 2);
}

TEST_F(NativeUtilsTest, ForeignHandlesGoThroughTheViewAndWindowUtilities)
{
    id window = fixture.Window(NSMakeRect(0, 300, 200, 100));
    id host = fixture.View(NSMakeRect(0, 0, 200, 100));
    id first = fixture.View(NSMakeRect(0, 0, 50, 50));
    id child = fixture.View(NSMakeRect(5, 30, 10, 10));
    AddSubview(objc_msgSend<id>(window, S("contentView")), host);
    AddSubview(first, child);
    // The child lies 50 - 30 - 10 = 10 below the top of its first parent. It keeps that offset in
    // the host, which is 100 high, so its native y becomes 80.
    SetNativeParent(child, host);
    EXPECT_EQ(GetParentView(child), host);
    EXPECT_TRUE(SamePoint(GetViewPosition(child), {5, 10}));

    SetNativeWindowOpacity(window, 0.5f);
    EXPECT_FALSE(IsNativeWindowOpaque(window));
    SetNativeWindowOpacity(window, 1.0f);
    EXPECT_TRUE(IsNativeWindowOpaque(window));

    // Starts from the child's screen position and steps (2, 3) into it, so the expected local
    // point does not depend on where the window or its title bar lies.
    Core::C2DPoint p = GetViewScreenPosition(child);
    p += Core::C2DPoint(2, 3);
    EXPECT_EQ(ScreenToNativeView(child, p), static_cast<void*>(child));
    EXPECT_TRUE(SamePoint(p, {2, 3}));
    EXPECT_EQ(ScreenToNativeView(first, p), nullptr) << "a view outside any window";
}

TEST_F(NativeUtilsTest, OnlyViewsThatAnswerSetEnabledAreEnabled)
{
    id control = fixture.View(NSMakeRect(0, 0, 10, 10), kEnablableView);
    id plain = fixture.View(NSMakeRect(0, 0, 10, 10));
    EnableView(control, false);
    EXPECT_EQ(SentCount("setEnabled:"), 1);
    // The flag may already be NO before the call, so the count above is what shows that the
    // message arrived.
    EXPECT_EQ(LastEnabled(), NO);
    EnableView(control, true);
    EXPECT_EQ(LastEnabled(), YES);
    EnableView(plain, true); // NSView has no setEnabled:: the send would abort
    // The count stays at 2, from the two calls on the control.
    EXPECT_EQ(SentCount("setEnabled:"), 2);
}

} // namespace
