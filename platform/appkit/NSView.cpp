// NSView: frame, the view tree, hiding, hit testing, coordinate conversion, tracking areas.
// Its state lives behind the "_viewState" instance variable, made by init (or on first use)
// and freed by dealloc, so that run-time subclasses made with class_createInstance and views
// whose class is swapped keep it.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Holds the view tree and the geometry built on it. A superview owns its subviews through a
// retained list, and the links back up to superview and window are plain pointers, so adding,
// removing and deallocating have to keep both directions in step. Window changes go through
// SetWindowTree and frame changes after init through SetFrameValue, which decide what gets
// announced. Conversions climb or descend the tree one Step at a time, with the window's unflipped
// base coordinates as common ground, and hit testing and visible rectangles use the same steps.
struct ViewState
{
    NSRect frame{};
    NSPoint boundsOrigin{0, 0};    // the point of its own coordinates at its frame's origin
    id superview = nil;            // not retained: it retains this view
    id window = nil;               // not retained
    std::vector<id> subviews;      // retained, back to front
    std::vector<id> trackingAreas; // retained
    id subviewArray = nil;         // NSMutableArray mirror for - subviews, rebuilt when stale
    id areaArray = nil;
    // Has to be set at each change to subviews, or the - subviews method goes on returning the old
    // list.
    bool subviewsStale = true;
    bool areasStale = true;
    CGFloat alpha = 1;
    bool hidden = false;
    bool postsFrameChanged = true;
    // The frame changed while notifications were off; one is owed when they are turned on again.
    bool frameChangedQuietly = false;
};

// Zero until MakeViewClass has registered the class, so no view may be touched before that.
ptrdiff_t gStateOffset = 0;

// Gives the raw pointer, which may be null; dealloc uses it to avoid making a state just to free
// it.
ViewState*& Slot(id view) { return IvarAt<ViewState*>(view, gStateOffset); }

ViewState& State(id view) { return StateAt<ViewState>(view, gStateOffset); }

void SetNext(id responder, id next) { objc_msgSend(responder, Sel("setNextResponder:"), next); }

// The same array object is refilled in place and stays owned by the view. A caller that keeps it
// sees its contents change at the first call after the list did, so it should copy the array
// before altering the tree in a loop.
id MirrorOf(id& array, bool& stale, const std::vector<id>& items)
{
    if (array == nil)
        array = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMutableArray"), Sel("alloc")), Sel("init"));
    if (stale)
    {
        objc_msgSend(array, Sel("removeAllObjects"));
        for (id item : items)
            objc_msgSend(array, Sel("addObject:"), item);
        stale = false;
    }
    return array;
}

// The frame of a view as its superview's coordinates see it, for one step of a conversion.
struct Step
{
    NSRect frame;
    NSPoint bounds; // the bounds origin
    bool sameFlip;  // the view and what holds it agree on which way y grows
};

Step StepOf(id view)
{
    id superview = State(view).superview;
    const bool superFlipped = superview != nil && IsFlipped(superview); // a window's base is not flipped
    return Step{State(view).frame, State(view).boundsOrigin, IsFlipped(view) == superFlipped};
}

// With frame origin (10, 20), height 100 and bounds origin zero, the point (5, 30) becomes (15,
// 50) when the flips agree. When they differ, y is measured from the opposite edge: 20 + 100 - 30
// = 90, giving (15, 90).
NSPoint ToSuper(const Step& s, NSPoint p)
{
    const NSPoint q{p.x - s.bounds.x, p.y - s.bounds.y};
    return NSPoint{s.frame.origin.x + q.x,
                   s.sameFlip ? s.frame.origin.y + q.y : s.frame.origin.y + s.frame.size.height - q.y};
}

// Exact inverse of ToSuper: with the same frame and differing flips, (15, 90) gives x = 15 - 10 =
// 5 and y = 20 + 100 - 90 = 30. A change to one needs the matching change to the other.
NSPoint FromSuper(const Step& s, NSPoint p)
{
    return NSPoint{p.x - s.frame.origin.x + s.bounds.x,
                   (s.sameFlip ? p.y - s.frame.origin.y : s.frame.origin.y + s.frame.size.height - p.y) + s.bounds.y};
}

// A step with differing flips swaps top and bottom, so the corners may arrive in either order.
// Edges 10 and 30 in a view 100 high become 90 and 70; taking the minimum gives y = 70 and height
// 20 rather than a negative height.
NSRect RectFromCorners(NSPoint a, NSPoint b)
{
    const CGFloat x = std::min(a.x, b.x);
    const CGFloat y = std::min(a.y, b.y);
    return NSMakeRect(x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y);
}

NSRect RectToBase(id view, NSRect r)
{
    return RectFromCorners(ViewPointToBase(view, r.origin),
                           ViewPointToBase(view, NSMakePoint(r.origin.x + r.size.width, r.origin.y + r.size.height)));
}

NSRect RectFromBase(id view, NSRect r)
{
    return RectFromCorners(ViewPointFromBase(view, r.origin),
                           ViewPointFromBase(view, NSMakePoint(r.origin.x + r.size.width, r.origin.y + r.size.height)));
}

// Adds a view before its subviews; SetWindowTree relies on this to tell parents first.
void Subtree(id view, std::vector<id>& out)
{
    out.push_back(view);
    for (id sub : State(view).subviews)
        Subtree(sub, out);
}

// Moves a subtree to another window: the old window lets go of responders in it, and every
// view whose window changed gets viewDidMoveToWindow, parents first.
void SetWindowTree(id view, id window)
{
    std::vector<id> views;
    Subtree(view, views);
    // Checking the top view is enough, because a whole subtree is given its window together.
    id old = State(view).window;
    if (old == window)
        return;
    // The whole subtree gets its new window before a message goes out, so no handler meets a
    // half-moved tree.
    for (id v : views)
        State(v).window = window;
    if (old != nil)
        ForgetResponder(old, view);
    // Handlers may add or remove views, so the walk uses a list fixed beforehand. A view that an
    // earlier handler takes out still gets its message.
    Snapshot held(views);
    for (id v : held.objects())
        objc_msgSend(v, Sel("viewDidMoveToWindow"));
}

void SetFrameValue(id self, NSRect frame)
{
    ViewState& s = State(self);
    // Setting an equal frame is no change: nothing is posted and no notification becomes owed.
    if (NSEqualRects(s.frame, frame))
        return;
    s.frame = frame;
    if (!s.postsFrameChanged)
    {
        s.frameChangedQuietly = true;
        return;
    }
    Post(NSViewFrameDidChangeNotification, self);
}

// Methods.

id ViewInitWithFrame(id self, SEL, NSRect frame)
{
    // Stored directly rather than through SetFrameValue, so making a view posts no frame
    // notification.
    State(self).frame = frame;
    return self;
}

// Sent as a message so that a subclass's own initWithFrame: runs for a plain init as well.
id ViewInit(id self, SEL) { return objc_msgSend<id>(self, Sel("initWithFrame:"), NSZeroRect); }

NSRect ViewFrame(id self, SEL) { return State(self).frame; }

// The size is the frame's, so bounds can scroll the contents but not scale them.
NSRect ViewBounds(id self, SEL) { return NSRect{State(self).boundsOrigin, State(self).frame.size}; }

void ViewSetBoundsOrigin(id self, SEL, NSPoint origin) { State(self).boundsOrigin = origin; }

void ViewSetFrame(id self, SEL, NSRect frame) { SetFrameValue(self, frame); }

void ViewSetFrameOrigin(id self, SEL, NSPoint origin) { SetFrameValue(self, NSRect{origin, State(self).frame.size}); }

void ViewSetFrameSize(id self, SEL, NSSize size) { SetFrameValue(self, NSRect{State(self).frame.origin, size}); }

BOOL ViewPostsFrameChanged(id self, SEL) { return State(self).postsFrameChanged ? YES : NO; }

void ViewSetPostsFrameChanged(id self, SEL, BOOL flag)
{
    ViewState& s = State(self);
    s.postsFrameChanged = flag != NO;
    // However many changes were made quietly, one notification makes up for them: three setFrame:
    // calls while off give one post here. The flag is cleared first, so a handler that sets it
    // again does not repeat the post.
    if (s.postsFrameChanged && s.frameChangedQuietly)
    {
        s.frameChangedQuietly = false;
        Post(NSViewFrameDidChangeNotification, self);
    }
}

BOOL No(id, SEL) { return NO; }

BOOL NoForEvent(id, SEL, id) { return NO; }

BOOL ViewIsHidden(id self, SEL) { return State(self).hidden ? YES : NO; }

// Starts at the superview and leaves the view's own flag out, unlike IsShown.
bool HasHiddenAncestor(id view)
{
    for (id v = State(view).superview; v != nil; v = State(v).superview)
        if (State(v).hidden)
            return true;
    return false;
}

BOOL ViewIsHiddenOrHasHiddenAncestor(id self, SEL) { return IsShown(self) ? NO : YES; }

// Takes the starting view without looking at its flag, because ViewSetHidden has already set it
// when hiding. A hidden subview is skipped with everything below it, as its visibility does not
// change.
void CollectShown(id view, std::vector<id>& out)
{
    out.push_back(view);
    for (id sub : State(view).subviews)
        if (!State(sub).hidden)
            CollectShown(sub, out);
}

void ViewSetHidden(id self, SEL, BOOL flag)
{
    ViewState& s = State(self);
    const bool hidden = flag != NO;
    if (s.hidden == hidden)
        return;
    s.hidden = hidden;
    // The flag is kept all the same and counts once the ancestors are shown. Without a hidden
    // ancestor, hiding A, which holds a hidden B and a shown C, sends viewDidHide to A and C but
    // not to B.
    if (HasHiddenAncestor(self))
        return; // nothing shown changes
    std::vector<id> views;
    CollectShown(self, views);
    Snapshot held(views);
    const SEL message = Sel(hidden ? "viewDidHide" : "viewDidUnhide");
    for (id v : held.objects())
        objc_msgSend(v, message);
}

CGFloat ViewAlpha(id self, SEL) { return State(self).alpha; }

void ViewSetAlpha(id self, SEL, CGFloat alpha) { State(self).alpha = alpha; }

id ViewSuperview(id self, SEL) { return State(self).superview; }

id ViewWindow(id self, SEL) { return State(self).window; }

id ViewSubviews(id self, SEL)
{
    ViewState& s = State(self);
    return MirrorOf(s.subviewArray, s.subviewsStale, s.subviews);
}

// A view counts as its own descendant.
BOOL ViewIsDescendantOf(id self, SEL, id other)
{
    for (id v = self; v != nil; v = State(v).superview)
        if (v == other)
            return YES;
    return NO;
}

void ViewRemoveFromSuperview(id self, SEL)
{
    id superview = State(self).superview;
    if (superview == nil)
        return;
    // The superview's retain may be the last one, and self is still needed after the list lets go
    // of it.
    Held hold(self);
    ViewState& parent = State(superview);
    auto it = std::find(parent.subviews.begin(), parent.subviews.end(), self);
    if (it == parent.subviews.end())
        return;
    parent.subviews.erase(it);
    parent.subviewsStale = true;
    // The links are cut before SetWindowTree sends viewDidMoveToWindow, so a handler sees the view
    // already detached.
    State(self).superview = nil;
    SetNext(self, nil);
    SetWindowTree(self, nil);
    Release(self); // the superview's retain
}

void ViewAddSubviewPositioned(id self, SEL, id view, NSInteger place, id relative)
{
    // If self lies below view, adding view here would close a ring and the walks up the superviews
    // would not end.
    if (view == nil || view == self || ViewIsDescendantOf(self, nullptr, view))
    {
        std::fprintf(stderr, "AppKit: addSubview: of %s refused (it would make a loop)\n",
                     view ? "an ancestor or the view itself" : "nil");
        return;
    }
    // Leaving the old superview releases the view before the new one retains it; the hold bridges
    // that gap.
    Held hold(view);
    ViewState& s = State(self);
    // Out of its old place; its window changes (if at all) once it is in the new one.
    if (id old = State(view).superview)
    {
        // A superview is set only while the view is in that superview's list, so the find
        // succeeds. Code that edits one side must edit the other.
        ViewState& from = State(old);
        from.subviews.erase(std::find(from.subviews.begin(), from.subviews.end(), view));
        from.subviewsStale = true;
        Release(view);
    }

    // Looked up after the removal, because the old superview may be self and erasing shifts the
    // list. Moving A above B in [A, B, C] leaves [B, C], finds B and inserts after it, giving [B,
    // A, C]. When relative is nil or not found, the view goes behind or in front of all its
    // siblings.
    auto at = std::find(s.subviews.begin(), s.subviews.end(), relative);
    if (place == NSWindowBelow)
        at = relative != nil && at != s.subviews.end() ? at : s.subviews.begin();
    else
        at = relative != nil && at != s.subviews.end() ? at + 1 : s.subviews.end();
    Retain(view);
    s.subviews.insert(at, view);
    s.subviewsStale = true;
    State(view).superview = self;
    SetNext(view, self);
    // Done last, so viewDidMoveToWindow finds the view in place. Moving within one window sends
    // nothing.
    SetWindowTree(view, s.window);
}

void ViewAddSubview(id self, SEL, id view) { ViewAddSubviewPositioned(self, nullptr, view, NSWindowAbove, nil); }

void DoNothing(id, SEL) {}

// The point comes in the superview's coordinates, which is why it is tested against the frame and
// converted before the subviews are asked. They are asked from the last, the frontmost, back to
// the first, through the message so that overrides count. A part of a subview outside this frame
// cannot be hit.
id ViewHitTest(id self, SEL cmd, NSPoint point)
{
    ViewState& s = State(self);
    if (s.hidden || !NSPointInRect(point, s.frame))
        return nil;
    const NSPoint local = FromSuper(StepOf(self), point);
    Snapshot subviews(s.subviews);
    const auto& items = subviews.objects();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        id hit = objc_msgSend<id>(*it, cmd, local);
        if (hit != nil)
            return hit;
    }
    return self;
}

NSPoint ViewConvertFrom(id self, SEL, NSPoint point, id view)
{
    // With a nil view the point is already in window base coordinates.
    NSPoint base = view ? ViewPointToBase(view, point) : point;
    id from = view ? State(view).window : nil;
    id to = State(self).window;
    if (from != nil && to != nil && from != to)
    {
        const NSRect a = WindowFrameOf(from);
        const NSRect b = WindowFrameOf(to);
        // Goes through screen coordinates when the windows differ. With origins (100, 100) and
        // (300, 150), base point (50, 60) becomes (50 + 100 - 300, 60 + 100 - 150) = (-150, 10).
        base = NSMakePoint(base.x + a.origin.x - b.origin.x, base.y + a.origin.y - b.origin.y);
    }
    return ViewPointFromBase(self, base);
}

NSPoint ViewConvertTo(id self, SEL, NSPoint point, id view)
{
    // Converting from self to view is the same as view converting from self, so the window shift
    // is written once.
    return view ? ViewConvertFrom(view, nullptr, point, self) : ViewPointToBase(self, point);
}

BOOL ViewCanBecomeKeyView(id self, SEL)
{
    return objc_msgSend<BOOL>(self, Sel("acceptsFirstResponder")) && IsShown(self) ? YES : NO;
}

void ViewAddTrackingArea(id self, SEL, id area)
{
    if (area == nil)
        return;
    ViewState& s = State(self);
    // Adding an area twice would retain it twice, while removal takes out one entry.
    if (std::find(s.trackingAreas.begin(), s.trackingAreas.end(), area) != s.trackingAreas.end())
        return;
    Retain(area);
    s.trackingAreas.push_back(area);
    s.areasStale = true;
    TrackingView(area) = self;
}

void ViewRemoveTrackingArea(id self, SEL, id area)
{
    ViewState& s = State(self);
    auto it = std::find(s.trackingAreas.begin(), s.trackingAreas.end(), area);
    if (it == s.trackingAreas.end())
        return;
    s.trackingAreas.erase(it);
    s.areasStale = true;
    // The area is reset before the release, which may free it. With inside cleared, an area that
    // is added again starts as outside, even if it was made with NSTrackingAssumeInside.
    TrackingView(area) = nil;
    TrackingInside(area) = false;
    Release(area);
}

id ViewTrackingAreas(id self, SEL)
{
    ViewState& s = State(self);
    return MirrorOf(s.areaArray, s.areasStale, s.trackingAreas);
}

void ViewDealloc(id self, SEL)
{
    ViewState* s = Slot(self);
    Slot(self) = nullptr;
    if (s != nullptr)
    {
        for (id sub : s->subviews)
        {
            // A subview may outlive this view through another retain, so its unretained links back
            // here are cut before the release.
            State(sub).superview = nil;
            SetNext(sub, nil);
            Release(sub);
        }
        for (id area : s->trackingAreas)
        {
            TrackingView(area) = nil;
            Release(area);
        }
        Release(s->subviewArray);
        Release(s->areaArray);
        delete s;
    }
    // These come before SuperDealloc, which ends the object they are handed.
    ForgetViewDrawing(self);
    ForgetViewToolTips(self);
    SuperDealloc(self, TheClasses().view);
}

} // namespace

NSRect IntersectRects(NSRect a, NSRect b)
{
    const CGFloat x0 = std::max(a.origin.x, b.origin.x);
    const CGFloat y0 = std::max(a.origin.y, b.origin.y);
    const CGFloat x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const CGFloat y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // Rectangles that merely touch count as empty. (0, 0, 10, 10) and (5, 5, 10, 10) give (5, 5,
    // 5, 5); with the second moved to x = 10, x1 equals x0 and the result is NSZeroRect.
    if (x1 <= x0 || y1 <= y0)
        return NSZeroRect;
    return NSMakeRect(x0, y0, x1 - x0, y1 - y0);
}

// A reference to the live list, which adding or removing a subview changes; copy it before sending
// messages that may do so.
const std::vector<id>& SubviewsOf(id view) { return State(view).subviews; }
id SuperviewOf(id view) { return State(view).superview; }
id WindowOfView(id view) { return State(view).window; }
NSRect FrameOf(id view) { return State(view).frame; }
bool IsFlipped(id view) { return objc_msgSend<BOOL>(view, Sel("isFlipped")) != NO; }
const std::vector<id>& TrackingAreasOf(id view) { return State(view).trackingAreas; }

bool IsShown(id view)
{
    for (id v = view; v != nil; v = State(v).superview)
        if (State(v).hidden)
            return false;
    return true;
}

// A content view has no superview, so its next responder is the window itself. A nil window
// detaches it.
void SetViewWindowAsContent(id view, id window)
{
    if (window != nil)
        SetNext(view, window);
    else
        SetNext(view, nil);
    SetWindowTree(view, window);
}

NSPoint ViewPointToBase(id view, NSPoint local)
{
    for (id v = view; v != nil; v = State(v).superview)
        local = ToSuper(StepOf(v), local);
    return local;
}

NSPoint ViewPointFromBase(id view, NSPoint base)
{
    // The steps must be undone from the outermost view inward, while the links lead outward, so
    // the chain is gathered first and walked backwards.
    std::vector<id> chain;
    for (id v = view; v != nil; v = State(v).superview)
        chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        base = FromSuper(StepOf(*it), base);
    return base;
}

NSRect VisibleRectOf(id view)
{
    NSRect visible = RectToBase(view, NSRect{State(view).boundsOrigin, State(view).frame.size});
    // Clips in base coordinates against each ancestor's bounds, then converts back to the view's
    // own. An empty overlap becomes NSZeroRect and stays so through later steps, which the width
    // test catches. Hidden flags play no part here.
    for (id v = State(view).superview; v != nil; v = State(v).superview)
        visible = IntersectRects(visible, RectToBase(v, NSRect{State(v).boundsOrigin, State(v).frame.size}));
    return visible.size.width > 0 ? RectFromBase(view, visible) : NSZeroRect;
}

NSRect ViewRectToBase(id view, NSRect rect) { return RectToBase(view, rect); }
NSRect ViewRectFromBase(id view, NSRect rect) { return RectFromBase(view, rect); }

void MakeViewClass(Classes& c)
{
    c.view = NewClass(c.responder, "NSView");
    // Has to come before registration, after which the class takes no more instance variables.
    class_addIvar(c.view, "_viewState", sizeof(void*), 3, "^v");
    AddMethod(c.view, "initWithFrame:", objc_imp(ViewInitWithFrame), "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.view, "init", objc_imp(ViewInit), "@@:");
    AddMethod(c.view, "frame", objc_imp(ViewFrame), "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    AddMethod(c.view, "bounds", objc_imp(ViewBounds), "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    AddMethod(c.view, "setBoundsOrigin:", objc_imp(ViewSetBoundsOrigin), "v@:{_NSPoint=ff}");
    AddMethod(c.view, "setFrame:", objc_imp(ViewSetFrame), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.view, "setFrameOrigin:", objc_imp(ViewSetFrameOrigin), "v@:{_NSPoint=ff}");
    AddMethod(c.view, "setFrameSize:", objc_imp(ViewSetFrameSize), "v@:{_NSSize=ff}");
    AddMethod(c.view, "postsFrameChangedNotifications", objc_imp(ViewPostsFrameChanged), "c@:");
    AddMethod(c.view, "setPostsFrameChangedNotifications:", objc_imp(ViewSetPostsFrameChanged), "v@:c");
    AddMethod(c.view, "isFlipped", objc_imp(No), "c@:");
    AddMethod(c.view, "isOpaque", objc_imp(No), "c@:");
    AddMethod(c.view, "isHidden", objc_imp(ViewIsHidden), "c@:");
    AddMethod(c.view, "setHidden:", objc_imp(ViewSetHidden), "v@:c");
    AddMethod(c.view, "isHiddenOrHasHiddenAncestor", objc_imp(ViewIsHiddenOrHasHiddenAncestor), "c@:");
    // Empty defaults let the code above send these messages without checking that a subclass
    // answers them.
    AddMethod(c.view, "viewDidHide", objc_imp(DoNothing), "v@:");
    AddMethod(c.view, "viewDidUnhide", objc_imp(DoNothing), "v@:");
    AddMethod(c.view, "alphaValue", objc_imp(ViewAlpha), "f@:");
    AddMethod(c.view, "setAlphaValue:", objc_imp(ViewSetAlpha), "v@:f");
    AddMethod(c.view, "superview", objc_imp(ViewSuperview), "@@:");
    AddMethod(c.view, "window", objc_imp(ViewWindow), "@@:");
    AddMethod(c.view, "subviews", objc_imp(ViewSubviews), "@@:");
    AddMethod(c.view, "isDescendantOf:", objc_imp(ViewIsDescendantOf), "c@:@");
    AddMethod(c.view, "addSubview:", objc_imp(ViewAddSubview), "v@:@");
    AddMethod(c.view, "addSubview:positioned:relativeTo:", objc_imp(ViewAddSubviewPositioned), "v@:@q@");
    AddMethod(c.view, "removeFromSuperview", objc_imp(ViewRemoveFromSuperview), "v@:");
    AddMethod(c.view, "viewDidMoveToWindow", objc_imp(DoNothing), "v@:");
    AddMethod(c.view, "hitTest:", objc_imp(ViewHitTest), "@@:{_NSPoint=ff}");
    AddMethod(c.view, "convertPoint:fromView:", objc_imp(ViewConvertFrom), "{_NSPoint=ff}@:{_NSPoint=ff}@");
    AddMethod(c.view, "convertPoint:toView:", objc_imp(ViewConvertTo), "{_NSPoint=ff}@:{_NSPoint=ff}@");
    AddMethod(c.view, "canBecomeKeyView", objc_imp(ViewCanBecomeKeyView), "c@:");
    AddMethod(c.view, "acceptsFirstMouse:", objc_imp(NoForEvent), "c@:@");
    AddMethod(c.view, "addTrackingArea:", objc_imp(ViewAddTrackingArea), "v@:@");
    AddMethod(c.view, "removeTrackingArea:", objc_imp(ViewRemoveTrackingArea), "v@:@");
    AddMethod(c.view, "trackingAreas", objc_imp(ViewTrackingAreas), "@@:");
    AddMethod(c.view, "updateTrackingAreas", objc_imp(DoNothing), "v@:");
    AddMethod(c.view, "dealloc", objc_imp(ViewDealloc), "v@:");
    // Drawing and tool tips each get a call before registration, while the class is still open,
    // and another after it.
    AddViewDrawing(c.view);
    AddViewToolTips(c.view);
    objc_registerClassPair(c.view);
    // Read once the class is registered; State and Slot depend on it from here on.
    gStateOffset = IvarOffset(c.view, "_viewState");
    ViewDrawingRegistered(c.view);
    ViewToolTipsRegistered(c.view);
}

} // namespace OrvexAppKit
