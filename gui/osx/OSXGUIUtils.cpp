/*
 * Gives the toolkit free functions over AppKit views, windows, events and screens that take
 * untyped objects and speak in framework coordinates. Each family first narrows its argument with
 * a class check that turns a wrong object into nil; since messages to nil do nothing or give zero,
 * explicit checks stand mainly where a structure is read or zero would mislead. Conversions pick a
 * reference object here and leave the arithmetic to NativeCoordinates. Points passed by reference
 * are converted in place, from view to window to screen or back, with whole pixels at each step.
 */
#include "gui/osx/OSXGUIUtils.h"

#include "gui/layout/SaturatedInt.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/NativeKeys.h"
#include "gui/osx/OSXSystemServices.h"
#include "gui/osx/RuntimeClasses.h"
#include "platform/foundation/Foundation.h"

namespace Orvex::GUI {

namespace {

SEL Sel(char const* name) { return sel_registerName(name); }

// These selectors are registered during static initialisation. Static initialisers in other files
// must not call the functions here, as the constants may still be null then.
SEL const kFrame = Sel("frame");
SEL const kIsFlipped = Sel("isFlipped");
SEL const kWindow = Sel("window");
SEL const kSuperview = Sel("superview");
SEL const kContentView = Sel("contentView");
SEL const kSubviews = Sel("subviews");
SEL const kCount = Sel("count");
SEL const kObjectAtIndex = Sel("objectAtIndex:");
SEL const kCopy = Sel("copy");
SEL const kRetain = Sel("retain");
SEL const kRelease = Sel("release");
SEL const kSetFrame = Sel("setFrame:");
SEL const kSetFrameOrigin = Sel("setFrameOrigin:");
SEL const kSetFrameSize = Sel("setFrameSize:");
SEL const kSetNeedsDisplay = Sel("setNeedsDisplay:");
SEL const kSetNeedsDisplayInRect = Sel("setNeedsDisplayInRect:");
SEL const kShouldNotMoveWhileResize = Sel("mvkExtShouldNotMoveWhileResize");
SEL const kSetEnabled = Sel("setEnabled:");
SEL const kMakeKeyAndOrderFront = Sel("makeKeyAndOrderFront:");

id Cast(id object, char const* className) { return ObjCDynamicCast(object, GetClassByName(className)); }

NSRect Frame(id object) { return objc_msgSend<NSRect>(object, kFrame); }

bool IsFlipped(id view) { return objc_msgSend<BOOL>(view, kIsFlipped) == YES; }

id Superview(id view) { return objc_msgSend<id>(view, kSuperview); }

/// The object whose frame height a plain conversion flips against: a view, window or screen.
id Reference(id object)
{
    if (object == nil)
        return nil;
    // Does not ask whether a view is flipped, so a flipped view passed as reference is flipped
    // against all the same; the View variants use FlippingView instead.
    if (AsNSView(object) || AsNSWindow(object) || Cast(object, "NSScreen"))
        return object;
    return nil;
}

// A content view is placed by its window, and its superview is AppKit's own frame view. The
// position and parent functions therefore treat it as a root.
bool IsContentView(id view)
{
    id window = objc_msgSend<id>(view, kWindow);
    return window != nil && objc_msgSend<id>(window, kContentView) == view;
}

/// A view that flips: a view that is there and not flipped.
id FlippingView(id view)
{
    id v = AsNSView(view);
    return v != nil && !IsFlipped(v) ? v : nil;
}

void Redraw(id view) { objc_msgSend(view, kSetNeedsDisplay, YES); }

/// Takes the view out of its superview and gives it to place, holding a retain meanwhile.
template <typename Place>
void Reinsert(id view, Place place)
{
    // The superview may hold the last reference, and removal would then free the view before place
    // could insert it again.
    objc_msgSend<id>(view, kRetain);
    objc_msgSend(view, Sel("removeFromSuperview"));
    place();
    objc_msgSend(view, kRelease);
}

} // namespace

// Class checks.

id AsNSView(id object) { return Cast(object, "NSView"); }
id AsNSWindow(id object) { return Cast(object, "NSWindow"); }
id AsNSEvent(id object) { return Cast(object, "NSEvent"); }
id AsNSCursor(id object) { return Cast(object, "NSCursor"); }
id AsNSFont(id object) { return Cast(object, "NSFont"); }

// Conversions.

NSPoint PointToNative(id reference, Core::C2DPoint const& p)
{
    id r = Reference(reference);
    return r ? FlipPointToNative(Frame(r).size.height, p) : PlainPointToNative(p);
}

NSPoint ViewPointToNative(id view, Core::C2DPoint const& p)
{
    // In an unflipped view 100 high, (5, 10) becomes (5, 89); in a flipped one it stays (5, 10).
    id v = FlippingView(view);
    return v ? FlipPointToNative(Frame(v).size.height, p) : PlainPointToNative(p);
}

Core::C2DPoint PointFromNative(id reference, NSPoint q)
{
    id r = Reference(reference);
    return r ? FlipPointFromNative(Frame(r).size.height, q) : PlainPointFromNative(q);
}

Core::C2DPoint ViewPointFromNative(id view, NSPoint q)
{
    id v = FlippingView(view);
    return v ? FlipPointFromNative(Frame(v).size.height, q) : PlainPointFromNative(q);
}

NSRect RectangleToNative(id reference, Core::C2DRectangle const& r)
{
    id ref = Reference(reference);
    return ref ? FlipRectangleToNative(Frame(ref).size.height, r) : PlainRectangleToNative(r);
}

NSRect ViewRectangleToNative(id view, Core::C2DRectangle const& r)
{
    id v = FlippingView(view);
    return v ? FlipRectangleToNative(Frame(v).size.height, r) : PlainRectangleToNative(r);
}

Core::C2DRectangle ViewRectangleFromNative(id view, NSRect n)
{
    id v = FlippingView(view);
    return v ? RectangleFromNative(Frame(v).size.height, n) : PlainRectangleFromNative(n);
}

// Framework objects behind native objects.

CWindowBase* GetWindowBase(id window)
{
    return static_cast<CWindowBase*>(GetPointerVariable(AsNSWindow(window), kWindowBaseMember));
}

// The instance variable holds an untyped pointer that GetWindowBase casts straight back to
// CWindowBase. It must be stored as exactly that type, because a pointer to one of the virtual
// bases could have another address.
void SetWindowBase(id window, CWindowBase* base) { SetPointerVariable(AsNSWindow(window), kWindowBaseMember, base); }

CWidgetBase* GetWidgetBase(id view)
{
    id v = AsNSView(view);
    // The view's own variable comes first; the lookup then covers foreign views that a widget has
    // adopted.
    if (auto* own = static_cast<CWidgetBase*>(GetPointerVariable(v, kWidgetBaseMember)))
        return own;
    return FindWidgetForNativeView(v);
}

void SetWidgetBase(id view, CWidgetBase* base) { SetPointerVariable(AsNSView(view), kWidgetBaseMember, base); }

// Views.

id GetViewWindow(id view) { return objc_msgSend<id>(AsNSView(view), kWindow); }

id GetParentView(id view)
{
    id v = AsNSView(view);
    // A walk up the parents thus ends at the content view and never reaches the window's frame
    // view.
    return v == nil || IsContentView(v) ? nil : Superview(v);
}

bool IsViewOpaque(id view) { return objc_msgSend<BOOL>(AsNSView(view), Sel("isOpaque")) == YES; }

bool IsViewShown(id view)
{
    id v = AsNSView(view);
    // The nil check matters: a message to nil answers NO, which would read as shown.
    return v != nil && objc_msgSend<BOOL>(v, Sel("isHiddenOrHasHiddenAncestor")) == NO;
}

void ShowView(id view, bool visible) { objc_msgSend(AsNSView(view), Sel("setHidden:"), visible ? NO : YES); }

void EnableView(id view, bool enabled)
{
    id v = AsNSView(view);
    // Only some views, such as controls, have setEnabled:, and sending it to one without it would
    // raise an exception.
    if (v != nil && class_respondsToSelector(object_getClass(v), kSetEnabled) == YES)
        objc_msgSend(v, kSetEnabled, enabled ? YES : NO);
}

bool IsViewFocused(id view)
{
    id v = AsNSView(view);
    id window = objc_msgSend<id>(v, kWindow);
    // Being first responder is not enough: each window has its own, and only the key window's
    // receives the keys.
    return v != nil && window != nil && objc_msgSend<id>(window, Sel("firstResponder")) == v &&
           objc_msgSend<BOOL>(window, Sel("isKeyWindow")) == YES;
}

void FocusView(id view)
{
    id v = AsNSView(view);
    id window = objc_msgSend<id>(v, kWindow);
    if (window == nil)
        return;
    objc_msgSend<BOOL>(window, Sel("makeFirstResponder:"), v);
    // Gives the window key status without ordering it to the front.
    objc_msgSend(window, Sel("makeKeyWindow"));
}

void BringViewToFront(id view) { PlaceViewAbove(view, nil); }

// A nil sibling, or one that is not a view, puts the view above all the others in its superview,
// which is how BringViewToFront uses it.
void PlaceViewAbove(id view, id sibling)
{
    id v = AsNSView(view);
    id superview = Superview(v);
    if (superview == nil)
        return;
    Reinsert(v, [&] {
        objc_msgSend(superview, Sel("addSubview:positioned:relativeTo:"), v, NSInteger(NSWindowAbove),
                     AsNSView(sibling));
    });
}

void SendViewToBack(id view)
{
    id v = AsNSView(view);
    id superview = Superview(v);
    if (superview == nil)
        return;
    Reinsert(v, [&] {
        objc_msgSend(superview, Sel("addSubview:positioned:relativeTo:"), v, NSInteger(NSWindowBelow), id(nil));
    });
}

void RemoveView(id view)
{
    id v = AsNSView(view);
    if (v == nil)
        return;
    // References autoreleased during the removal end with this scope rather than with the run
    // loop's pool.
    CAutoreleasePoolScope pool;
    objc_msgSend(v, Sel("removeFromSuperview"));
}

void InvalidateView(id view) { Redraw(AsNSView(view)); }

void InvalidateViewRectangle(id view, Core::C2DRectangle const& r)
{
    id v = AsNSView(view);
    if (v != nil)
        objc_msgSend(v, kSetNeedsDisplayInRect, ViewRectangleToNative(v, r));
}

bool HitTestView(id view, Core::C2DPoint const& p)
{
    id v = AsNSView(view);
    if (v == nil)
        return false;
    // hitTest: takes a point in the superview's coordinates (the frame's; without a superview
    // the same space).
    NSPoint const local = ViewPointToNative(v, p);
    NSPoint const outer = objc_msgSend<NSPoint>(v, Sel("convertPoint:toView:"), local, Superview(v));
    // The answer may be a descendant, so a point over a child view counts as a hit too.
    return objc_msgSend<id>(v, Sel("hitTest:"), outer) != nil;
}

Core::C2DSize GetViewSize(id view)
{
    id v = AsNSView(view);
    return v ? RoundedSize(Frame(v).size) : Core::C2DSize();
}

Core::C2DRectangle GetViewRectangle(id view) { return Core::C2DRectangle(Core::C2DPoint(0, 0), GetViewSize(view)); }

Core::C2DPoint GetViewPosition(id view)
{
    id v = AsNSView(view);
    if (v == nil || IsContentView(v))
        return Core::C2DPoint(0, 0);
    // With an unflipped superview 100 high, a frame 20 high at native y 70 has its top at 99 - 70
    // - 19 = 10.
    Core::C2DRectangle const r = ViewRectangleFromNative(Superview(v), Frame(v));
    return Core::C2DPoint(r.x, r.y);
}

void SetViewPosition(id view, Core::C2DPoint const& p)
{
    id v = AsNSView(view);
    if (v == nil || IsContentView(v))
        return;
    // The flip needs the height, because the native origin is the bottom-left corner. The rounded
    // size is written back with the position, so a height of 20.4 becomes 20.
    Core::C2DSize const size = RoundedSize(Frame(v).size);
    objc_msgSend(v, kSetFrame, ViewRectangleToNative(Superview(v), Core::C2DRectangle(p, size)));
    Redraw(v);
}

void MoveViewBy(id view, Core::C2DPoint const& offset)
{
    id v = AsNSView(view);
    if (v == nil || (offset.x == 0 && offset.y == 0))
        return;
    // Down is -y where the holder is not flipped, as the conversions against the superview
    // have it; a window's content view sits in the window's unflipped frame.
    bool const flips = FlippingView(Superview(v)) != nil || IsContentView(v);
    NSPoint const origin = Frame(v).origin;
    CGFloat const dy = static_cast<CGFloat>(offset.y);
    // Works on the native origin without a round trip through integers, so fractions survive. An
    // offset of 5 down takes y from 70 to 65 under an unflipped holder and to 75 under a flipped
    // one.
    objc_msgSend(v, kSetFrameOrigin,
                 NSMakePoint(origin.x + static_cast<CGFloat>(offset.x), flips ? origin.y - dy : origin.y + dy));
    Redraw(v);
}

void SetViewSize(id view, Core::C2DSize const& s)
{
    id v = AsNSView(view);
    if (v != nil)
    {
        // Read before anything is resized: the old height is needed below for the window's growth
        // and for the shift of the children.
        NSRect const frame = Frame(v);
        CGFloat const newTop = TopRow(static_cast<CGFloat>(s.height));
        CGFloat const oldTop = TopRow(frame.size.height);
        id window = objc_msgSend<id>(v, kWindow);
        if (window != nil && objc_msgSend<id>(window, kContentView) == v)
        {
            // The window grows by the difference and keeps its top edge; AppKit sizes the view.
            Core::C2DSize const outer = GetWindowSize(window);
            // A content view 300 high in a window 322 high, asked for 350, gives a window of 350 +
            // 322 - 300 = 372.
            SetWindowSize(window, Core::C2DSize(Layout::SaturatedInt(double(s.width) + outer.width - frame.size.width),
                                                Layout::SaturatedInt(double(s.height) + outer.height - frame.size.height)));
        }
        else
        {
            id superview = Superview(v);
            // The position is taken from the old frame, so the target keeps the top-left corner
            // while the height changes.
            NSRect const target = ViewRectangleToNative(superview, Core::C2DRectangle(GetViewPosition(v), s));
            // Only a view that implements this query and answers NO gets the new origin. Any other
            // view just changes size, so under an unflipped superview its bottom edge stays and
            // its top edge moves.
            bool const keepsTopLeft = class_respondsToSelector(object_getClass(v), kShouldNotMoveWhileResize) == YES &&
                                      objc_msgSend<BOOL>(v, kShouldNotMoveWhileResize) == NO;
            if (keepsTopLeft)
                objc_msgSend(v, kSetFrame, target);
            else
                objc_msgSend(v, kSetFrameSize, target.size);
        }
        if (!IsFlipped(v) && GetWidgetBase(v) == nullptr)
        {
            // A foreign view does not move its children: keep their distance from its top.
            CGFloat const dy = static_cast<CGFloat>(static_cast<int>(newTop - oldTop));
            // The loop walks a copy, as the live array might change while children are moved. The
            // copy is owned here and released after the loop.
            id subviews = objc_msgSend<id>(objc_msgSend<id>(v, kSubviews), kCopy);
            NSUInteger const count = objc_msgSend<NSUInteger>(subviews, kCount);
            for (NSUInteger i = 0; i < count; ++i)
            {
                id child = objc_msgSend<id>(subviews, kObjectAtIndex, i);
                NSPoint const origin = Frame(child).origin;
                objc_msgSend(child, kSetFrameOrigin, NSMakePoint(origin.x, origin.y + dy));
                Redraw(child);
            }
            objc_msgSend(subviews, kRelease);
        }
    }
    Redraw(v);
}

void SetViewParent(id view, id parent)
{
    id v = AsNSView(view);
    id p = AsNSView(parent);
    // No parent (or one that is no view) leaves the view where it is: taken out, the view
    // would be freed with its last reference.
    if (v == nil || p == nil)
        return;
    // Read before the move, since it is relative to the old superview. Setting it again afterwards
    // puts the view at the same distance from the new parent's top-left corner, whatever that
    // parent's height.
    Core::C2DPoint const position = GetViewPosition(v);
    // A view already in this parent keeps its place in the stacking order.
    if (Superview(v) == p)
        return;
    Reinsert(v, [&] { objc_msgSend(p, Sel("addSubview:"), v); });
    SetViewPosition(v, position);
    Redraw(v);
    Redraw(p);
}

void ViewPointToScreen(id view, Core::C2DPoint& p)
{
    id v = AsNSView(view);
    if (v == nil)
        return;
    id window = objc_msgSend<id>(v, kWindow);
    // A nil target view means the window's base coordinates.
    NSPoint const base = objc_msgSend<NSPoint>(v, Sel("convertPoint:toView:"), ViewPointToNative(v, p), nil);
    // Flipped back to framework coordinates because WindowPointToScreen expects them and does its
    // own flip.
    p = PointFromNative(window, base);
    WindowPointToScreen(window, p);
}

Core::C2DPoint GetViewScreenPosition(id view)
{
    Core::C2DPoint p(0, 0);
    ViewPointToScreen(view, p);
    return p;
}

id ScreenPointToView(id view, Core::C2DPoint& p)
{
    id v = AsNSView(view);
    id window = objc_msgSend<id>(v, kWindow);
    // Without a window p stays as it was, and the nil result tells the caller that nothing was
    // converted.
    if (window == nil)
        return nil;
    ScreenPointToWindow(window, p);
    NSPoint const local = objc_msgSend<NSPoint>(v, Sel("convertPoint:fromView:"), PointToNative(window, p), nil);
    p = ViewPointFromNative(v, local);
    return v;
}

// Windows.

bool IsKeyWindow(id window) { return objc_msgSend<BOOL>(AsNSWindow(window), Sel("isKeyWindow")) == YES; }

bool IsWindowVisible(id window) { return objc_msgSend<BOOL>(AsNSWindow(window), Sel("isVisible")) == YES; }

id GetParentWindow(id window) { return objc_msgSend<id>(AsNSWindow(window), Sel("parentWindow")); }

void MakeKeyWindow(id window) { objc_msgSend(AsNSWindow(window), Sel("makeKeyWindow")); }

void BringWindowToFront(id window) { objc_msgSend(AsNSWindow(window), kMakeKeyAndOrderFront, nil); }

void ShowWindowOnTop(id window)
{
    id w = AsNSWindow(window);
    // The level stays with the window after this call, so it keeps floating above normal windows;
    // BringWindowToFront works within the current level.
    objc_msgSend(w, Sel("setLevel:"), NSInteger(CGWindowLevelForKey(kCGScreenSaverWindowLevelKey)));
    objc_msgSend(w, kMakeKeyAndOrderFront, nil);
}

void ShowWindow(id window, bool visible)
{
    // Neither message touches key status on request: orderFront: shows the window without making
    // it key, and orderOut: hides it without closing it.
    objc_msgSend(AsNSWindow(window), Sel(visible ? "orderFront:" : "orderOut:"), nil);
}

void CloseWindow(id window)
{
    id w = AsNSWindow(window);
    if (w == nil)
        return;
    CAutoreleasePoolScope pool;
    // Detached first, so the parent does not keep a closed window among its children.
    if (id parent = objc_msgSend<id>(w, Sel("parentWindow")))
        objc_msgSend(parent, Sel("removeChildWindow:"), w);
    // Closing may free the window, so w must not be used after this.
    objc_msgSend(w, Sel("close"));
}

void SetWindowTitle(id window, char const* title)
{
    id w = AsNSWindow(window);
    if (w == nil)
        return;
    CAutoreleasePoolScope pool;
    // stringWithUTF8String: must not receive a null pointer, so a null title becomes the empty
    // one. The string is autoreleased and goes with the pool.
    id text = objc_msgSend<id>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), title ? title : "");
    // Malformed UTF-8 gives no string, and a window takes no nil title.
    if (text == nil)
        text = objc_msgSend<id>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), "");
    objc_msgSend(w, Sel("setTitle:"), text);
}

void GetWindowTitle(id window, Core::CCharString& title)
{
    id text = objc_msgSend<id>(AsNSWindow(window), Sel("title"));
    // For a nil window both messages give zero and the title is assigned a null pointer;
    // CWindowRoot::GetTitle asks only when it has a window.
    title = objc_msgSend<char const*>(text, Sel("UTF8String"));
}

void SetWindowAlpha(id window, float alpha) { objc_msgSend(AsNSWindow(window), Sel("setAlphaValue:"), CGFloat(alpha)); }

// Tests the alpha, not AppKit's isOpaque. A nil window gives 0 and so counts as not opaque.
bool IsWindowOpaque(id window) { return objc_msgSend<CGFloat>(AsNSWindow(window), Sel("alphaValue")) == 1.0f; }

Core::C2DSize GetWindowSize(id window)
{
    id w = AsNSWindow(window);
    return w ? RoundedSize(Frame(w).size) : Core::C2DSize();
}

void SetWindowSize(id window, Core::C2DSize const& s)
{
    id w = AsNSWindow(window);
    if (w == nil)
        return;
    NSRect const frame = Frame(w);
    // AppKit would keep the bottom edge, so the origin is moved instead. A frame at y 100 and 300
    // high, resized to 350, goes to 100 + 299 - 349 = 50, and its top edge stays at 400.
    CGFloat const y = frame.origin.y + TopRow(frame.size.height) - TopRow(static_cast<CGFloat>(s.height));
    objc_msgSend(w, Sel("setFrame:display:"),
                 NSMakeRect(frame.origin.x, y, static_cast<CGFloat>(s.width), static_cast<CGFloat>(s.height)), YES);
}

Core::C2DRectangle GetWindowContentRectangle(id window)
{
    id w = AsNSWindow(window);
    if (w == nil)
        return Core::C2DRectangle();
    // Converted without a flip: x and y remain AppKit's, measured from the bottom of the screen,
    // and only the size can be compared with framework values.
    return PlainRectangleFromNative(objc_msgSend<NSRect>(w, Sel("contentRectForFrameRect:"), Frame(w)));
}

Core::C2DSize GetWindowClientSize(id window)
{
    Core::C2DRectangle const r = GetWindowContentRectangle(window);
    return Core::C2DSize(r.width, r.height);
}

void SetWindowPosition(id window, Core::C2DPoint const& p)
{
    id w = AsNSWindow(window);
    if (w == nil)
        return;
    // The height is needed to find the bottom-left origin. On a screen 900 high, a window 300 high
    // placed at y 50 gets 899 - 50 - 299 = 550.
    Core::C2DSize const size = RoundedSize(Frame(w).size);
    objc_msgSend(w, Sel("setFrame:display:"), RectangleToNative(GetMainScreen(), Core::C2DRectangle(p, size)), YES);
}

void MoveWindowBy(id window, Core::C2DPoint const& offset)
{
    id w = AsNSWindow(window);
    if (w == nil)
        return;
    NSPoint const origin = Frame(w).origin;
    // Down on the screen is -y natively: an offset of 10 takes an origin of 550 to 540.
    objc_msgSend(w, kSetFrameOrigin,
                 NSMakePoint(origin.x + static_cast<CGFloat>(offset.x), origin.y - static_cast<CGFloat>(offset.y)));
}

void WindowPointToScreen(id window, Core::C2DPoint& p)
{
    id w = AsNSWindow(window);
    if (w == nil)
        return;
    // Two flips with different heights: first against the window's frame, then against the main
    // screen. For a frame 300 high at native y 550 on a screen 900 high, the point (0, 0) goes to
    // 299, then to 849 on the screen, and comes out as 899 - 849 = 50.
    NSPoint const screen = objc_msgSend<NSPoint>(w, Sel("convertBaseToScreen:"), PointToNative(w, p));
    p = PointFromNative(GetMainScreen(), screen);
}

// Converts the frame's top-left corner, so it returns the position that SetWindowPosition was
// given, in whole pixels.
Core::C2DPoint GetWindowScreenPosition(id window)
{
    Core::C2DPoint p(0, 0);
    WindowPointToScreen(window, p);
    return p;
}

void ScreenPointToWindow(id window, Core::C2DPoint& p)
{
    id w = AsNSWindow(window);
    if (w == nil)
        return;
    // The same two flips in reverse order; with a nil window p is left unchanged.
    NSPoint const base = objc_msgSend<NSPoint>(w, Sel("convertScreenToBase:"), PointToNative(GetMainScreen(), p));
    p = PointFromNative(w, base);
}

// Events.

bool IsNSEventModifierDown(int modifier, id event)
{
    id e = AsNSEvent(event);
    // These are the flags recorded in the event, not the state of the keyboard at the time of the
    // call.
    return e != nil && IsModifierDownIn(objc_msgSend<NSUInteger>(e, Sel("modifierFlags")), modifier);
}

int GetNSEventKeyCode(id event)
{
    id e = AsNSEvent(event);
    NSUInteger const type = objc_msgSend<NSUInteger>(e, Sel("type"));
    NSUInteger length = 0;
    unichar character = 0;
    // AppKit raises an exception when an event that is not a key event is asked for its
    // characters, so the type is checked first. A nil event has type 0 and ends as kKeyNone.
    if (type == NSKeyDown || type == NSKeyUp)
    {
        id text = objc_msgSend<id>(e, Sel("charactersIgnoringModifiers"));
        length = objc_msgSend<NSUInteger>(text, Sel("length"));
        // The length check also keeps the index in range, as a dead key may give an empty text.
        if (length == 1)
            character = objc_msgSend<unichar>(text, Sel("characterAtIndex:"), NSUInteger(0));
    }
    return KeyCodeFor(type, objc_msgSend<NSUInteger>(e, Sel("modifierFlags")), length, character);
}

// Screens and the mouse.

id GetMainScreen()
{
    // The first screen is the one whose bottom-left corner is the origin of AppKit's global
    // coordinates, which is why the flips use it. NSScreen's mainScreen follows the key window and
    // would give changing results.
    return objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSScreen"), Sel("screens")), Sel("firstObject"));
}

NSRect GetMainScreenFrame()
{
    id screen = GetMainScreen();
    // Checked so that no structure is read from a message to nil when there is no screen.
    return screen ? Frame(screen) : NSZeroRect;
}

Core::C2DPoint GetMouseScreenPosition()
{
    // A class method, so the position is the current one and needs no event.
    return PointFromNative(GetMainScreen(), objc_msgSend<NSPoint>(objc_getClass("NSEvent"), Sel("mouseLocation")));
}

} // namespace Orvex::GUI
