// Drawing: the dirty regions of views, the display of a region of a window into its backing
// bitmap (the views' lockFocus, drawRect: and unlockFocus, the focus stack and the rectangles
// being drawn), and window snapshots. Dirty regions are [any-thread] under one lock; the rest
// runs on the main thread.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/appkit/AppKitPrivate.h"
#include "platform/appkit/AppKitTesting.h"
#include "platform/coregraphics/CoreText.h"

namespace OrvexAppKit {
namespace {

// Rectangles.

bool IsFinite(NSRect r)
{
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

NSRect Standardized(NSRect r)
{
    const CGRect cg = CGRectMake(r.origin.x, r.origin.y, r.size.width, r.size.height);
    return NSMakeRect(CGRectGetMinX(cg), CGRectGetMinY(cg), CGRectGetMaxX(cg) - CGRectGetMinX(cg),
                      CGRectGetMaxY(cg) - CGRectGetMinY(cg));
}

bool IsEmptyRect(NSRect r) { return !(r.size.width > 0 && r.size.height > 0); }

bool Contains(NSRect outer, NSRect inner)
{
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
}

NSRect UnionOf(NSRect a, NSRect b)
{
    const CGFloat x0 = std::min(a.origin.x, b.origin.x);
    const CGFloat y0 = std::min(a.origin.y, b.origin.y);
    const CGFloat x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const CGFloat y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return NSMakeRect(x0, y0, x1 - x0, y1 - y0);
}

NSRect BoundingBox(const std::vector<NSRect>& rects)
{
    NSRect box = rects.empty() ? NSZeroRect : rects.front();
    for (const NSRect& r : rects)
        box = UnionOf(box, r);
    return box;
}

NSRect Integral(NSRect r)
{
    const CGFloat x0 = std::floor(r.origin.x);
    const CGFloat y0 = std::floor(r.origin.y);
    return NSMakeRect(x0, y0, std::ceil(r.origin.x + r.size.width) - x0, std::ceil(r.origin.y + r.size.height) - y0);
}

/// Adds a rectangle to a list: nothing when one there holds it, those it holds go, and more
/// than OrvexMaxDirtyRects rectangles become their bounding box.
void AddRect(std::vector<NSRect>& rects, NSRect r)
{
    if (IsEmptyRect(r))
        return;
    for (const NSRect& rect : rects)
        if (Contains(rect, r))
            return;
    rects.erase(std::remove_if(rects.begin(), rects.end(), [&](const NSRect& rect) { return Contains(r, rect); }),
                rects.end());
    rects.push_back(r);
    if (rects.size() > OrvexMaxDirtyRects)
        rects.assign(1, BoundingBox(rects));
}

std::vector<CGRect> ToCG(const std::vector<NSRect>& rects)
{
    std::vector<CGRect> out;
    out.reserve(rects.size());
    for (const NSRect& r : rects)
        out.push_back(CGRectMake(r.origin.x, r.origin.y, r.size.width, r.size.height));
    return out;
}

// Dirty regions.

struct Dirty
{
    bool all = false;          // the whole bounds, whatever they are when displayed
    std::vector<NSRect> rects; // view coordinates
};

std::mutex& DirtyLock()
{
    static std::mutex* lock = new std::mutex; // never destroyed: views may outlive statics
    return *lock;
}

ptrdiff_t gDirtyOffset = 0;

Dirty*& DirtySlot(id view) { return IvarAt<Dirty*>(view, gDirtyOffset); } // under DirtyLock

Dirty TakeDirty(id view)
{
    std::lock_guard<std::mutex> guard(DirtyLock());
    Dirty taken;
    if (Dirty* d = DirtySlot(view))
        std::swap(taken, *d);
    return taken;
}

// The window's backing bitmap.

struct Backing
{
    std::vector<uint32_t> pixels;
    CGContextRef context = nullptr;
    size_t width = 0;
    size_t height = 0;
    bool drawnWhole = false;                     // since it was made, a display drew all of it
    CGFloat refusedWidth = 0, refusedHeight = 0; // the last size over the cap, told once
};

ptrdiff_t gBackingOffset = 0;

/// The longest side of a window backing: a larger content has no backing (and draws nothing).
constexpr CGFloat kMaxBackingSide = 16384;

Backing*& BackingSlot(id window) { return IvarAt<Backing*>(window, gBackingOffset); }

NSSize ContentSizeOf(id window)
{
    return objc_msgSend<NSRect>(window, Sel("contentRectForFrameRect:"), WindowFrameOf(window)).size;
}

/// The backing of the window's content size, remade (not yet drawn whole) when the size changed;
/// a null context for an empty size or one over the cap (refused with a message, once per size).
Backing& BackingOf(id window)
{
    Backing*& slot = BackingSlot(window);
    if (slot == nullptr)
        slot = new Backing;
    Backing& b = *slot;
    const NSSize size = ContentSizeOf(window);
    const bool over = size.width > kMaxBackingSide || size.height > kMaxBackingSide;
    if (over)
    {
        if (b.context != nullptr || b.refusedWidth != size.width || b.refusedHeight != size.height)
            std::fprintf(
                stderr, "AppKit: a window backing of %.0f x %.0f pixels is over the cap of %.0f a side: none is made\n",
                double(size.width), double(size.height), double(kMaxBackingSide));
        b.refusedWidth = size.width;
        b.refusedHeight = size.height;
    }
    const size_t width = !over && size.width >= 1 ? size_t(std::lround(size.width)) : 0;
    const size_t height = !over && size.height >= 1 ? size_t(std::lround(size.height)) : 0;
    if (b.context != nullptr && width == b.width && height == b.height)
        return b;
    CGContextRelease(b.context);
    b.context = nullptr;
    // Freed, not kept: a window that was once large does not hold its pixels after it shrinks.
    b.pixels = std::vector<uint32_t>();
    b.width = width;
    b.height = height;
    b.drawnWhole = false;
    if (width == 0 || height == 0)
        return b;
    b.pixels.assign(width * height, 0);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    b.context = CGBitmapContextCreate(b.pixels.data(), width, height, 8, width * 4, space, 0x2002);
    CGColorSpaceRelease(space);
    return b;
}

void PaintBackground(Backing& b, NSRect r)
{
    const size_t x0 = size_t(r.origin.x);
    const size_t x1 = size_t(r.origin.x + r.size.width);
    const size_t y0 = size_t(r.origin.y);
    const size_t y1 = size_t(r.origin.y + r.size.height);
    for (size_t y = y0; y < y1; ++y) // y up from the bottom row; memory row 0 is the top
        std::fill_n(b.pixels.data() + (b.height - 1 - y) * b.width + x0, x1 - x0, OrvexWindowBackground);
}

// The display being drawn.

struct Focus
{
    id view;
    std::vector<NSRect> local; // the rects being drawn, view coordinates
    CGPoint origin;            // the top-left corner of its bounds in the backing's device space
};

struct Pass
{
    id window = nil;
    id context = nil; // NSGraphicsContext over port
    CGContextRef port = nullptr;
    CGFloat height = 0;         // the backing's
    std::vector<NSRect> region; // base coordinates, integral
    id pending = nil;           // the view the pass is about to focus, and its rects
    std::vector<NSRect> pendingRects;
    std::vector<Focus> focus;
};

Pass* gPass = nullptr;

NSRect VisibleInBase(id view) { return ViewRectToBase(view, VisibleRectOf(view)); }

/// The view's part of the region, in base coordinates.
std::vector<NSRect> RectsOf(const Pass& pass, id view)
{
    std::vector<NSRect> rects;
    const NSRect visible = VisibleInBase(view);
    if (IsEmptyRect(visible))
        return rects;
    for (const NSRect& r : pass.region)
        AddRect(rects, IntersectRects(r, visible));
    return rects;
}

/// The CTM of a view being drawn: its coordinates into base coordinates, which are the
/// backing's device space.
CGAffineTransform BaseFromView(id view)
{
    const NSPoint o = ViewPointToBase(view, NSMakePoint(0, 0));
    const NSPoint x = ViewPointToBase(view, NSMakePoint(1, 0));
    const NSPoint y = ViewPointToBase(view, NSMakePoint(0, 1));
    return CGAffineTransformMake(x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y);
}

/// Where the top-left corner of the view's bounds lies in the backing's device space (y down
/// from the top row), as the record of drawn lines takes it.
CGPoint DeviceOriginOf(const Pass& pass, id view)
{
    const NSRect bounds = objc_msgSend<NSRect>(view, Sel("bounds"));
    const bool flipped = objc_msgSend<BOOL>(view, Sel("isFlipped")) != NO;
    const NSPoint corner =
        ViewPointToBase(view, NSMakePoint(bounds.origin.x, bounds.origin.y + (flipped ? 0 : bounds.size.height)));
    return CGPointMake(corner.x, pass.height - corner.y);
}

/// Tells the record of drawn lines the view now focused, after a focus ended.
void TellFocusedOrigin(const Pass& pass)
{
    OrvexCTSetViewOrigin(pass.focus.empty() ? CGPointMake(0, 0) : pass.focus.back().origin);
}

const char* ClassNameOf(id object) { return class_getName(object_getClass(object)); }

void DrawOwn(Pass& pass, id view, const std::vector<NSRect>& rects)
{
    Held hold(view);
    const size_t depth = pass.focus.size();
    pass.pending = view;
    pass.pendingRects = rects;
    objc_msgSend(view, Sel("lockFocus"));
    pass.pending = nil;
    if (pass.focus.size() == depth + 1 && pass.focus.back().view == view)
    {
        objc_msgSend(view, Sel("drawRect:"), BoundingBox(pass.focus.back().local));
        objc_msgSend(view, Sel("unlockFocus"));
    }
    else
        std::fprintf(stderr,
                     "AppKit: lockFocus of a %s did not focus it (NSView's lockFocus did not run): "
                     "drawRect: not sent\n",
                     ClassNameOf(view));
    // Focus left behind by the view's methods ends with its turn.
    if (pass.focus.size() > depth)
    {
        std::fprintf(stderr, "AppKit: a %s left %zu lockFocus without unlockFocus; undone\n", ClassNameOf(view),
                     pass.focus.size() - depth);
        while (pass.focus.size() > depth)
        {
            pass.focus.pop_back();
            CGContextRestoreGState(pass.port);
        }
        TellFocusedOrigin(pass);
    }
}

void DrawTree(Pass& pass, id view)
{
    if (objc_msgSend<BOOL>(view, Sel("isHidden")))
        return;
    const std::vector<NSRect> rects = RectsOf(pass, view);
    if (rects.empty())
        return; // subviews are cut at this view's bounds
    const CGFloat alpha = objc_msgSend<CGFloat>(view, Sel("alphaValue"));
    const bool layer = alpha < 1;
    if (layer)
    {
        CGContextSaveGState(pass.port);
        const std::vector<CGRect> clip = ToCG(rects);
        CGContextClipToRects(pass.port, clip.data(), clip.size());
        CGContextSetAlpha(pass.port, alpha);
        CGContextBeginTransparencyLayer(pass.port, nullptr);
    }
    DrawOwn(pass, view, rects);
    Snapshot subviews(SubviewsOf(view));
    for (id sub : subviews.objects())
        if (SuperviewOf(sub) == view && WindowOfView(sub) == pass.window)
            DrawTree(pass, sub);
    if (layer)
    {
        CGContextEndTransparencyLayer(pass.port);
        CGContextRestoreGState(pass.port);
    }
}

bool CanDisplay(const char* what)
{
    if (!IsMainThread())
    {
        std::fprintf(stderr, "AppKit: %s off the main thread: ignored (only the view's own thread displays)\n", what);
        return false;
    }
    if (gPass != nullptr)
    {
        std::fprintf(stderr, "AppKit: %s while a display is being drawn: ignored\n", what);
        return false;
    }
    return true;
}

/// Redraws the region (base coordinates) of the window, or all of it.
void Redraw(id window, const std::vector<NSRect>& region, bool all)
{
    Backing& b = BackingOf(window);
    if (b.context == nullptr)
        return;
    const NSRect whole = NSMakeRect(0, 0, CGFloat(b.width), CGFloat(b.height));
    Pass pass;
    // A backing not yet drawn whole (new, or only written by OpenGL) is drawn whole first.
    if (all || !b.drawnWhole)
    {
        pass.region.push_back(whole);
        b.drawnWhole = true;
    }
    else
        for (const NSRect& r : region)
            AddRect(pass.region, IntersectRects(Integral(r), whole));
    if (pass.region.empty())
        return;

    Held hold(window);
    for (const NSRect& r : pass.region)
        PaintBackground(b, r);
    pass.window = window;
    pass.height = CGFloat(b.height);
    pass.port = OrvexCGViewContextCreate(b.context);
    pass.context = NewGraphicsContext(pass.port);
    id previous = CurrentGraphicsContext();
    Retain(previous);
    SetCurrentGraphicsContext(pass.context);
    gPass = &pass;
    CGContextSaveGState(pass.port);
    if (id content = ContentViewOf(window))
    {
        Held holdContent(content);
        DrawTree(pass, content);
    }
    CGContextRestoreGState(pass.port);
    gPass = nullptr;
    SetCurrentGraphicsContext(previous);
    Release(previous);
    Release(pass.context);
    CGContextRelease(pass.port);
}

/// The subtree of the view with hidden parts left out (their dirty regions wait).
void ShownSubtree(id view, std::vector<id>& out)
{
    if (objc_msgSend<BOOL>(view, Sel("isHidden")))
        return;
    out.push_back(view);
    for (id sub : SubviewsOf(view))
        ShownSubtree(sub, out);
}

// Methods.

void ViewSetNeedsDisplay(id self, SEL, BOOL flag)
{
    std::lock_guard<std::mutex> guard(DirtyLock());
    Dirty*& d = DirtySlot(self);
    if (d == nullptr)
        d = new Dirty;
    d->all = flag != NO;
    d->rects.clear();
}

void ViewSetNeedsDisplayInRect(id self, SEL, NSRect rect)
{
    rect = Standardized(rect);
    if (!IsFinite(rect) || IsEmptyRect(rect))
        return;
    std::lock_guard<std::mutex> guard(DirtyLock());
    Dirty*& d = DirtySlot(self);
    if (d == nullptr)
        d = new Dirty;
    if (!d->all)
        AddRect(d->rects, rect);
}

BOOL ViewNeedsDisplay(id self, SEL)
{
    std::lock_guard<std::mutex> guard(DirtyLock());
    const Dirty* d = DirtySlot(self);
    return d != nullptr && (d->all || !d->rects.empty()) ? YES : NO;
}

void ViewDisplay(id self, SEL)
{
    if (!CanDisplay("display"))
        return;
    id window = WindowOfView(self);
    if (window == nil)
        return;
    std::vector<id> views;
    ShownSubtree(self, views);
    for (id view : views)
        TakeDirty(view);
    if (IsShown(self))
        Redraw(window, {VisibleInBase(self)}, false);
}

void ViewDisplayIfNeeded(id self, SEL)
{
    if (!CanDisplay("displayIfNeeded"))
        return;
    id window = WindowOfView(self);
    if (window == nil || !IsShown(self))
        return;
    std::vector<id> views;
    ShownSubtree(self, views);
    std::vector<NSRect> region;
    for (id view : views)
    {
        const Dirty dirty = TakeDirty(view);
        if (!dirty.all && dirty.rects.empty())
            continue;
        const NSRect visible = VisibleInBase(view);
        if (dirty.all)
            AddRect(region, visible);
        const NSRect bounds = objc_msgSend<NSRect>(view, Sel("bounds"));
        for (const NSRect& r : dirty.rects)
            AddRect(region, IntersectRects(ViewRectToBase(view, IntersectRects(r, bounds)), visible));
    }
    if (!region.empty())
        Redraw(window, region, false);
}

void ViewLockFocus(id self, SEL)
{
    if (gPass == nullptr || WindowOfView(self) != gPass->window)
    {
        std::fprintf(stderr, "AppKit: lockFocus of a %s outside a display of its window: nothing focused\n",
                     ClassNameOf(self));
        return;
    }
    Pass& pass = *gPass;
    const std::vector<NSRect> rects = pass.pending == self ? pass.pendingRects : RectsOf(pass, self);
    Focus focus{self, {}, DeviceOriginOf(pass, self)};
    for (const NSRect& r : rects)
        focus.local.push_back(ViewRectFromBase(self, r));
    CGContextSaveGState(pass.port);
    // From whatever CTM is in force (a lockFocus inside another view's drawRect:) to this view's.
    const CGAffineTransform to = BaseFromView(self);
    CGContextConcatCTM(pass.port, CGAffineTransformConcat(to, CGAffineTransformInvert(CGContextGetCTM(pass.port))));
    const std::vector<CGRect> clip = ToCG(focus.local);
    CGContextClipToRects(pass.port, clip.data(), clip.size());
    CGContextSetTextMatrix(pass.port, CGAffineTransformIdentity);
    SetCurrentGraphicsContext(pass.context);
    OrvexCTSetViewOrigin(focus.origin);
    pass.focus.push_back(std::move(focus));
}

void ViewUnlockFocus(id self, SEL)
{
    if (gPass == nullptr || gPass->focus.empty() || gPass->focus.back().view != self)
    {
        std::fprintf(stderr, "AppKit: unlockFocus of a %s that is not the focused view: ignored\n", ClassNameOf(self));
        return;
    }
    gPass->focus.pop_back();
    CGContextRestoreGState(gPass->port);
    TellFocusedOrigin(*gPass);
}

void ViewDrawRect(id, SEL, NSRect) {}

void ViewGetRectsBeingDrawn(id self, SEL, const NSRect** rects, NSInteger* count)
{
    const bool drawing = gPass != nullptr && !gPass->focus.empty() && gPass->focus.back().view == self;
    if (!drawing)
        std::fprintf(stderr, "AppKit: getRectsBeingDrawn:count: of a %s outside its drawRect:: none\n",
                     ClassNameOf(self));
    if (rects != nullptr)
        *rects = drawing ? gPass->focus.back().local.data() : nullptr;
    if (count != nullptr)
        *count = drawing ? NSInteger(gPass->focus.back().local.size()) : 0;
}

void WindowDisplay(id self, SEL)
{
    if (!CanDisplay("display"))
        return;
    if (id content = ContentViewOf(self))
    {
        std::vector<id> views;
        ShownSubtree(content, views);
        for (id view : views)
            TakeDirty(view);
    }
    Redraw(self, {}, true);
}

void WindowDisplayIfNeeded(id self, SEL)
{
    if (!CanDisplay("displayIfNeeded"))
        return;
    if (id content = ContentViewOf(self))
        objc_msgSend(content, Sel("displayIfNeeded"));
}

} // namespace

uint32_t* BackingPixels(id window, size_t& width, size_t& height)
{
    Backing& b = BackingOf(window);
    width = b.width;
    height = b.height;
    return b.context ? b.pixels.data() : nullptr;
}

bool RectsBeingDrawn(id view, std::vector<NSRect>& rects)
{
    if (gPass == nullptr || gPass->focus.empty() || gPass->focus.back().view != view)
        return false;
    rects.clear();
    for (const NSRect& local : gPass->focus.back().local)
        rects.push_back(ViewRectToBase(view, local));
    return true;
}

void AddViewDrawing(Class view)
{
    class_addIvar(view, "_viewDirty", sizeof(void*), 3, "^v");
    AddMethod(view, "setNeedsDisplay:", objc_imp(ViewSetNeedsDisplay), "v@:c");
    AddMethod(view, "setNeedsDisplayInRect:", objc_imp(ViewSetNeedsDisplayInRect),
              "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(view, "needsDisplay", objc_imp(ViewNeedsDisplay), "c@:");
    AddMethod(view, "display", objc_imp(ViewDisplay), "v@:");
    AddMethod(view, "displayIfNeeded", objc_imp(ViewDisplayIfNeeded), "v@:");
    AddMethod(view, "lockFocus", objc_imp(ViewLockFocus), "v@:");
    AddMethod(view, "unlockFocus", objc_imp(ViewUnlockFocus), "v@:");
    AddMethod(view, "drawRect:", objc_imp(ViewDrawRect), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(view, "getRectsBeingDrawn:count:", objc_imp(ViewGetRectsBeingDrawn),
              "v@:^^{_NSRect={_NSPoint=ff}{_NSSize=ff}}^q");
}

void ViewDrawingRegistered(Class view) { gDirtyOffset = IvarOffset(view, "_viewDirty"); }

void ForgetViewDrawing(id view)
{
    std::lock_guard<std::mutex> guard(DirtyLock());
    delete DirtySlot(view);
    DirtySlot(view) = nullptr;
}

void AddWindowDrawing(Class window)
{
    class_addIvar(window, "_windowBacking", sizeof(void*), 3, "^v");
    AddMethod(window, "display", objc_imp(WindowDisplay), "v@:");
    AddMethod(window, "displayIfNeeded", objc_imp(WindowDisplayIfNeeded), "v@:");
}

void WindowDrawingRegistered(Class window) { gBackingOffset = IvarOffset(window, "_windowBacking"); }

void ForgetWindowDrawing(id window)
{
    if (Backing* b = BackingSlot(window))
    {
        CGContextRelease(b->context);
        delete b;
        BackingSlot(window) = nullptr;
    }
}

} // namespace OrvexAppKit

using namespace OrvexAppKit;

extern "C" {

CGContextRef OrvexWindowRender(NSWindow* window)
{
    if (window == nil)
    {
        std::fprintf(stderr, "AppKit: OrvexWindowRender of nil\n");
        return nullptr;
    }
    objc_msgSend(window, Sel("display"));
    Backing* b = BackingSlot(window);
    if (b == nullptr || b->context == nullptr)
    {
        std::fprintf(stderr, "AppKit: OrvexWindowRender: the window has no content to render (empty content size)\n");
        return nullptr;
    }
    return b->context;
}

CGContextRef OrvexWindowBacking(NSWindow* window)
{
    Backing* b = window ? BackingSlot(window) : nullptr;
    return b ? b->context : nullptr;
}

bool OrvexWindowWritePNG(NSWindow* window, const char* path)
{
    CGContextRef backing = OrvexWindowRender(window);
    return backing != nullptr && OrvexCGBitmapContextWritePNG(backing, path);
}

} // extern "C"
