// NSClipView and NSScrollView: the clip view shows its document view through its bounds
// origin; the scroll view keeps a clip view as its content view, leaves room for the scrollers
// it has (hidden while the document fits when they autohide) and scrolls by lines with the
// wheel. The state lives behind the "_clipState" and "_scrollState" instance variables.

#include <algorithm>
#include <cmath>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Shows a document through a movable window and works out how much room the scrollers leave for
// it. A wheel event or a scroll request moves the clip view's bounds origin, and Constrain then
// pulls it back into range. Changes of the scroller flags, the document or its frame lead to Tile,
// which decides which scrollers show, sizes the clip view, constrains it and asks for a redraw.
// The clip view finds its scroll view through ScrollOf, and only while that scroll view names it
// as its content view. Both classes must be registered before any state is reached, since the
// offsets are recorded then.
const CGFloat kScrollerWidth = 15;

// The clip view takes no reference of its own to the document and releases none in ClipDealloc. It
// only has to end its observation of it.
struct ClipState
{
    id document = nil; // also its subview
};

struct ScrollState
{
    id clip = nil; // retained; also its subview
    bool hasVertical = false;
    bool hasHorizontal = false;
    bool autohides = false;
    // The two shown flags are results, written by Tile and read when drawing. The has flags above
    // only say that a scroller may appear.
    bool verticalShown = false;
    bool horizontalShown = false;
    // Points to move for one unit of wheel delta.
    CGFloat verticalLine = 10;
    CGFloat horizontalLine = 10;
};

ptrdiff_t gClipOffset = 0;
ptrdiff_t gScrollOffset = 0;

// The slot functions give the raw pointer, which the dealloc methods test for null before they
// free the state.
ClipState*& ClipSlot(id clip) { return IvarAt<ClipState*>(clip, gClipOffset); }
ScrollState*& ScrollSlot(id scroll) { return IvarAt<ScrollState*>(scroll, gScrollOffset); }

ClipState& Clip(id clip) { return StateAt<ClipState>(clip, gClipOffset); }

ScrollState& Scroll(id scroll) { return StateAt<ScrollState>(scroll, gScrollOffset); }

NSSize SizeOf(id view) { return objc_msgSend<NSRect>(view, Sel("frame")).size; }

/// The scroll view that holds a clip view, or nil.
id ScrollOf(id clip)
{
    id super = SuperviewOf(clip);
    // Being a subview is not enough: the scroll view must also name this clip as its content view.
    // While ScrollSetContentView swaps clips its field is nil, so the clip on its way out finds no
    // scroll view and cannot start a layout.
    return super && IsKindOf(super, TheClasses().scrollView) && Scroll(super).clip == clip ? super : nil;
}

/// Keeps the bounds origin where the document can be seen: 0 to document minus clip size.
void Constrain(id clip)
{
    const NSRect bounds = objc_msgSend<NSRect>(clip, Sel("bounds"));
    id document = Clip(clip).document;
    const NSSize doc = document ? SizeOf(document) : NSSize{0, 0};
    // A document 300 wide in a clip 100 wide allows x from 0 to 200, so 250 becomes 200. When the
    // document is narrower than the clip, the inner max makes the upper limit 0. Without it the
    // limit would be negative, and std::clamp requires that the upper limit is not below the lower
    // one.
    const CGFloat x = std::clamp<CGFloat>(bounds.origin.x, 0, std::max<CGFloat>(0, doc.width - bounds.size.width));
    const CGFloat y = std::clamp<CGFloat>(bounds.origin.y, 0, std::max<CGFloat>(0, doc.height - bounds.size.height));
    if (x != bounds.origin.x || y != bounds.origin.y)
        objc_msgSend(clip, Sel("setBoundsOrigin:"), NSMakePoint(x, y));
}

void Tile(id scroll);

// NSClipView.

void ClipSetDocument(id self, SEL, id document)
{
    ClipState& s = Clip(self);
    // Setting the same document again keeps the scroll position and the observation as they are.
    if (document == s.document)
        return;
    id center = objc_msgSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    if (s.document)
    {
        // The observation ends before the old document is detached, so later changes of its frame
        // no longer reach this clip view. The field is cleared before removeFromSuperview too, so
        // code run by that call finds no document here.
        objc_msgSend(center, Sel("removeObserver:name:object:"), self, NSViewFrameDidChangeNotification, s.document);
        id old = s.document;
        s.document = nil;
        objc_msgSend(old, Sel("removeFromSuperview"));
    }
    if (document)
    {
        // The old superview may own the last reference, so the document is held while it moves
        // from one superview to the other.
        Held hold(document);
        objc_msgSend(document, Sel("removeFromSuperview"));
        // Constrain looks only at the document's size and takes its origin to be (0, 0). The move
        // comes before the observer is added, so it does not call back into this clip view.
        objc_msgSend(document, Sel("setFrameOrigin:"), NSMakePoint(0, 0));
        objc_msgSend(self, Sel("addSubview:"), document);
        s.document = document;
        objc_msgSend(center, Sel("addObserver:selector:name:object:"), self, Sel("_documentFrameChanged:"),
                     NSViewFrameDidChangeNotification, document);
    }
    // A new document starts unscrolled, and so does an empty clip view. The scroll view then lays
    // out again, since autohiding scrollers depend on the document's size.
    objc_msgSend(self, Sel("setBoundsOrigin:"), NSMakePoint(0, 0));
    if (id scroll = ScrollOf(self))
        Tile(scroll);
}

id ClipDocument(id self, SEL) { return Clip(self).document; }

void ClipDocumentFrameChanged(id self, SEL, id)
{
    // Tile comes first because it may show or hide a scroller and so change the clip's size, on
    // which the limits depend. Outside a scroll view, Constrain alone does the work.
    if (id scroll = ScrollOf(self))
        Tile(scroll);
    Constrain(self);
}

void ClipScrollToPoint(id self, SEL, NSPoint point)
{
    // Takes any point: it is set as given and then clamped, so callers such as ScrollWheel need
    // not know the limits.
    objc_msgSend(self, Sel("setBoundsOrigin:"), point);
    Constrain(self);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}

NSRect ClipDocumentVisibleRect(id self, SEL)
{
    id document = Clip(self).document;
    if (document == nil)
        return NSZeroRect;
    const NSRect bounds = objc_msgSend<NSRect>(self, Sel("bounds"));
    const NSRect frame = objc_msgSend<NSRect>(document, Sel("frame"));
    // The document's frame is in the coordinates of its superview, which are those of the clip's
    // bounds, so the two can be intersected directly. With bounds (200, 0, 100, 100) and a
    // document 300 by 50 at the origin, the result is (200, 0, 100, 50).
    return IntersectRects(bounds, frame);
}

void ClipDealloc(id self, SEL)
{
    if (ClipState* s = ClipSlot(self))
    {
        if (s->document)
        {
            id center = objc_msgSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
            // The notification center does not retain its observers, so this entry must go before
            // the clip view's memory does.
            objc_msgSend(center, Sel("removeObserver:name:object:"), self, NSViewFrameDidChangeNotification,
                         s->document);
        }
        delete s;
        ClipSlot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().clipView);
}

// NSScrollView.

void Tile(id self)
{
    ScrollState& s = Scroll(self);
    if (s.clip == nil)
        return;
    const NSRect b = objc_msgSend<NSRect>(self, Sel("bounds"));
    id document = Clip(s.clip).document;
    const NSSize doc = document ? SizeOf(document) : NSSize{0, 0};
    // Without autohiding, each scroller the view has is shown, whether or not the document fits.
    // With it, both start hidden and the passes below decide.
    bool vertical = s.hasVertical && !s.autohides;
    bool horizontal = s.hasHorizontal && !s.autohides;
    // Autohiding scrollers: shown when the document does not fit; one may make room for the other.
    for (int pass = 0; pass < 2 && s.autohides; ++pass)
    {
        // Take bounds of 100 by 100 and a document of 100 by 120. Pass one shows only the vertical
        // scroller, as 120 > 100 but the width just fits. Pass two has 85 points of width left, so
        // the horizontal one shows as well. Two passes are enough: showing a scroller only takes
        // room away, so the second pass can add one but not drop one.
        const CGFloat width = b.size.width - (vertical ? kScrollerWidth : 0);
        const CGFloat height = b.size.height - (horizontal ? kScrollerWidth : 0);
        vertical = s.hasVertical && doc.height > height;
        horizontal = s.hasHorizontal && doc.width > width;
    }
    s.verticalShown = vertical;
    s.horizontalShown = horizontal;
    // The horizontal scroller lies along the lower edge. With y up that edge is at the origin, so
    // the clip starts 15 higher and is 15 shorter. In a flipped view the edge is at the far end,
    // so only the height shrinks.
    const CGFloat bottom = horizontal && !IsFlipped(self) ? kScrollerWidth : 0;
    const CGFloat top = horizontal && IsFlipped(self) ? kScrollerWidth : 0;
    // The max keeps the size from going negative when the view is smaller than its scrollers.
    const NSRect clipFrame = NSMakeRect(b.origin.x, b.origin.y + bottom,
                                        std::max<CGFloat>(0, b.size.width - (vertical ? kScrollerWidth : 0)),
                                        std::max<CGFloat>(0, b.size.height - bottom - top));
    if (!NSEqualRects(objc_msgSend<NSRect>(s.clip, Sel("frame")), clipFrame))
        objc_msgSend(s.clip, Sel("setFrame:"), clipFrame);
    // Done after the resize, because a larger clip has a smaller range. Over a document 300 wide,
    // growing the clip from 100 to 150 lowers the greatest x from 200 to 150.
    Constrain(s.clip);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}

id NewClip(NSRect frame)
{
    return objc_msgSend<id>(objc_msgSend<id>(TheClasses().clipView, Sel("alloc")), Sel("initWithFrame:"), frame);
}

id ScrollInitWithFrame(id self, SEL cmd, NSRect frame)
{
    objc_super super{self, TheClasses().view};
    self = objc_msgSendSuper<id>(&super, cmd, frame);
    ScrollState& s = Scroll(self);
    if (s.clip == nil)
    {
        // The reference from alloc stays with the state. ScrollSetContentView or ScrollDealloc
        // releases it.
        s.clip = NewClip(NSRect{{0, 0}, frame.size});
        objc_msgSend(self, Sel("addSubview:"), s.clip);
    }
    Tile(self);
    return self;
}

id ScrollContentView(id self, SEL) { return Scroll(self).clip; }

void ScrollSetContentView(id self, SEL, id clip)
{
    ScrollState& s = Scroll(self);
    // A nil content view is ignored, so the clip view in place stays.
    if (clip == s.clip || clip == nil)
        return;
    Held hold(self);
    if (s.clip)
    {
        id old = s.clip;
        // Cleared before the old clip is detached, so a Tile during that call returns at once
        // instead of laying out a clip that is leaving.
        s.clip = nil;
        objc_msgSend(old, Sel("removeFromSuperview"));
        Release(old);
    }
    // Taken before removeFromSuperview, which may drop the last other reference. It is also the
    // reference that the state keeps.
    Retain(clip);
    objc_msgSend(clip, Sel("removeFromSuperview"));
    s.clip = clip;
    objc_msgSend(self, Sel("addSubview:"), clip);
    Tile(self);
}

id ScrollDocument(id self, SEL) { return Scroll(self).clip ? Clip(Scroll(self).clip).document : nil; }

void ScrollSetDocument(id self, SEL, id document)
{
    // Goes through the clip view's own setter, which moves the observation and then calls Tile on
    // this scroll view.
    if (id clip = Scroll(self).clip)
        objc_msgSend(clip, Sel("setDocumentView:"), document);
}

BOOL HasVertical(id self, SEL) { return Scroll(self).hasVertical ? YES : NO; }
BOOL HasHorizontal(id self, SEL) { return Scroll(self).hasHorizontal ? YES : NO; }
BOOL Autohides(id self, SEL) { return Scroll(self).autohides ? YES : NO; }
CGFloat VerticalLine(id self, SEL) { return Scroll(self).verticalLine; }
CGFloat HorizontalLine(id self, SEL) { return Scroll(self).horizontalLine; }
void SetVerticalLine(id self, SEL, CGFloat line) { Scroll(self).verticalLine = line; }
void SetHorizontalLine(id self, SEL, CGFloat line) { Scroll(self).horizontalLine = line; }

void SetHasVertical(id self, SEL, BOOL flag)
{
    Scroll(self).hasVertical = flag != NO;
    Tile(self);
}

void SetHasHorizontal(id self, SEL, BOOL flag)
{
    Scroll(self).hasHorizontal = flag != NO;
    Tile(self);
}

void SetAutohides(id self, SEL, BOOL flag)
{
    Scroll(self).autohides = flag != NO;
    Tile(self);
}

NSRect ScrollDocumentVisibleRect(id self, SEL)
{
    id clip = Scroll(self).clip;
    return clip ? objc_msgSend<NSRect>(clip, Sel("documentVisibleRect")) : NSZeroRect;
}

NSSize ScrollContentSize(id self, SEL)
{
    id clip = Scroll(self).clip;
    return clip ? SizeOf(clip) : NSSize{0, 0};
}

void ScrollTile(id self, SEL) { Tile(self); }

void ScrollWheel(id self, SEL, id event)
{
    ScrollState& s = Scroll(self);
    // With nothing to scroll the event ends here; it is not passed on.
    if (s.clip == nil || Clip(s.clip).document == nil)
        return;
    // A deltaY of 2 with the initial line of 10 moves by 20 points.
    const CGFloat dy = objc_msgSend<CGFloat>(event, Sel("deltaY")) * s.verticalLine;
    const CGFloat dx = objc_msgSend<CGFloat>(event, Sel("deltaX")) * s.horizontalLine;
    NSPoint origin = objc_msgSend<NSRect>(s.clip, Sel("bounds")).origin;
    // A positive delta shows what lies above (and to the left).
    origin.x -= dx;
    // What lies above has a smaller y in a flipped clip and a larger one otherwise. From y = 50, a
    // dy of 20 leads to 30 when flipped and to 70 when not. The range is checked by
    // scrollToPoint:.
    origin.y += IsFlipped(s.clip) ? -dy : dy;
    objc_msgSend(s.clip, Sel("scrollToPoint:"), origin);
}

void ScrollDrawRect(id self, SEL, NSRect)
{
    CGContextRef port = CurrentPort();
    const ScrollState& s = Scroll(self);
    if (port == nullptr)
        return;
    const NSRect b = objc_msgSend<NSRect>(self, Sel("bounds"));
    // The scrollers' tracks.
    if (s.verticalShown)
    {
        // The vertical track has the full height of the view. When both are shown, the horizontal
        // track stops short of it, so the corner belongs to the vertical one.
        const NSRect track =
            NSMakeRect(b.origin.x + b.size.width - kScrollerWidth, b.origin.y, kScrollerWidth, b.size.height);
        FillRect(port, track, 0xFFE4E4E4);
        StrokeRect(port, track, 0xFFB0B0B0);
    }
    if (s.horizontalShown)
    {
        // The same lower edge that Tile leaves free, so the two must change together.
        const CGFloat y = IsFlipped(self) ? b.origin.y + b.size.height - kScrollerWidth : b.origin.y;
        const NSRect track =
            NSMakeRect(b.origin.x, y, b.size.width - (s.verticalShown ? kScrollerWidth : 0), kScrollerWidth);
        FillRect(port, track, 0xFFE4E4E4);
        StrokeRect(port, track, 0xFFB0B0B0);
    }
}

void ScrollDealloc(id self, SEL)
{
    if (ScrollState* s = ScrollSlot(self))
    {
        Release(s->clip);
        delete s;
        ScrollSlot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().scrollView);
}

} // namespace

void MakeScrollViewClasses(Classes& c)
{
    // The view class must exist by now, as both classes derive from it. The runtime accepts new
    // instance variables only before objc_registerClassPair, and the offset is read after it.
    c.clipView = NewClass(c.view, "NSClipView");
    class_addIvar(c.clipView, "_clipState", sizeof(void*), 3, "^v");
    AddMethod(c.clipView, "documentView", objc_imp(ClipDocument), "@@:");
    AddMethod(c.clipView, "setDocumentView:", objc_imp(ClipSetDocument), "v@:@");
    AddMethod(c.clipView, "scrollToPoint:", objc_imp(ClipScrollToPoint), "v@:{_NSPoint=ff}");
    AddMethod(c.clipView, "documentVisibleRect", objc_imp(ClipDocumentVisibleRect),
              "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    // ClipSetDocument registers this selector with the notification center, so the two spellings
    // must match.
    AddMethod(c.clipView, "_documentFrameChanged:", objc_imp(ClipDocumentFrameChanged), "v@:@");
    AddMethod(c.clipView, "dealloc", objc_imp(ClipDealloc), "v@:");
    objc_registerClassPair(c.clipView);
    gClipOffset = IvarOffset(c.clipView, "_clipState");

    c.scrollView = NewClass(c.view, "NSScrollView");
    class_addIvar(c.scrollView, "_scrollState", sizeof(void*), 3, "^v");
    AddMethod(c.scrollView, "initWithFrame:", objc_imp(ScrollInitWithFrame), "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.scrollView, "contentView", objc_imp(ScrollContentView), "@@:");
    AddMethod(c.scrollView, "setContentView:", objc_imp(ScrollSetContentView), "v@:@");
    AddMethod(c.scrollView, "documentView", objc_imp(ScrollDocument), "@@:");
    AddMethod(c.scrollView, "setDocumentView:", objc_imp(ScrollSetDocument), "v@:@");
    AddMethod(c.scrollView, "hasVerticalScroller", objc_imp(HasVertical), "c@:");
    AddMethod(c.scrollView, "setHasVerticalScroller:", objc_imp(SetHasVertical), "v@:c");
    AddMethod(c.scrollView, "hasHorizontalScroller", objc_imp(HasHorizontal), "c@:");
    AddMethod(c.scrollView, "setHasHorizontalScroller:", objc_imp(SetHasHorizontal), "v@:c");
    AddMethod(c.scrollView, "autohidesScrollers", objc_imp(Autohides), "c@:");
    AddMethod(c.scrollView, "setAutohidesScrollers:", objc_imp(SetAutohides), "v@:c");
    // The "f" tells the runtime that a float is returned, so these type strings have to change
    // along with CGFloat.
    AddMethod(c.scrollView, "verticalLineScroll", objc_imp(VerticalLine), "f@:");
    AddMethod(c.scrollView, "setVerticalLineScroll:", objc_imp(SetVerticalLine), "v@:f");
    AddMethod(c.scrollView, "horizontalLineScroll", objc_imp(HorizontalLine), "f@:");
    AddMethod(c.scrollView, "setHorizontalLineScroll:", objc_imp(SetHorizontalLine), "v@:f");
    AddMethod(c.scrollView, "documentVisibleRect", objc_imp(ScrollDocumentVisibleRect),
              "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    AddMethod(c.scrollView, "contentSize", objc_imp(ScrollContentSize), "{_NSSize=ff}@:");
    AddMethod(c.scrollView, "tile", objc_imp(ScrollTile), "v@:");
    AddMethod(c.scrollView, "scrollWheel:", objc_imp(ScrollWheel), "v@:@");
    AddLayoutOnResize<Tile>(c.scrollView);
    AddMethod(c.scrollView, "drawRect:", objc_imp(ScrollDrawRect), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.scrollView, "dealloc", objc_imp(ScrollDealloc), "v@:");
    objc_registerClassPair(c.scrollView);
    gScrollOffset = IvarOffset(c.scrollView, "_scrollState");
}

} // namespace OrvexAppKit
