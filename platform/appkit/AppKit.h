#pragma once
// The headless AppKit subset: responders, views, windows and panels, screens, events, tracking
// areas, the application with its event dispatch and modal runs, and drawing into window
// backing bitmaps through the graphics kit. Registered in the runtime when the library loads
// and used through messages ("platform/objc/message.h"); main thread only, except where a
// method says [any-thread]. Test and host helpers that act as the user, script modal runs and
// take window snapshots are in "platform/appkit/AppKitTesting.h".
//
//   NSResponder : NSObject   - nextResponder, - setNextResponder: (not retained)
//     - mouseDown: mouseDragged: mouseUp: rightMouseDown: rightMouseDragged: rightMouseUp:
//       otherMouseDown: otherMouseDragged: otherMouseUp: mouseMoved: mouseEntered: mouseExited:
//       cursorUpdate: keyDown: keyUp: flagsChanged: scrollWheel: (NSEvent*)
//         pass the event to the next responder (retained during the call); the last drops it
//     - acceptsFirstResponder NO, - becomeFirstResponder YES, - resignFirstResponder YES
//   NSView : NSResponder     frames are floats with a bottom-left origin unless isFlipped
//     - initWithFrame: (NSRect), - init (a zero frame)
//     - frame, - bounds ({0, 0, frame size}), - setFrame:, - setFrameOrigin:, - setFrameSize:
//         post NSViewFrameDidChangeNotification (object: the view) synchronously when the frame
//         changed and - postsFrameChangedNotifications (default YES);
//         - setPostsFrameChangedNotifications: YES posts once if the frame changed meanwhile
//     - isFlipped NO, - isOpaque NO, - isHidden, - setHidden: (sends viewDidHide/viewDidUnhide
//       to the view and its shown descendants when what is shown changes),
//       - isHiddenOrHasHiddenAncestor, - alphaValue, - setAlphaValue: (CGFloat)
//     - superview, - window, - subviews (the view's own array, back to front),
//       - addSubview:, - addSubview:positioned:relativeTo: (NSWindowAbove/NSWindowBelow, a nil
//       or foreign relative view meaning all siblings), - removeFromSuperview,
//       - isDescendantOf: ; a superview retains its subviews and is their next responder;
//       a view that changes window gets viewDidMoveToWindow, parents before children;
//       subviews are never resized with their superview
//     - hitTest: (NSPoint in the superview's coordinates) the front-most shown view under the
//       point, sending hitTest: to every subview (front to back); x and y in [min, max)
//     - convertPoint:fromView: / convertPoint:toView: (NSPoint, NSView* or nil = the window's
//       base coordinates), flip-aware at every level
//     - acceptsFirstResponder NO, - canBecomeKeyView (accepts first responder and is shown),
//       - acceptsFirstMouse: NO
//     - addTrackingArea:, - removeTrackingArea:, - trackingAreas, - updateTrackingAreas
//     - dealloc releases the subviews (and tracking areas)
//     Drawing (main thread, into the window's backing bitmap; see "Drawing" below):
//     - setNeedsDisplay: (BOOL), - setNeedsDisplayInRect: (NSRect, view coordinates),
//       - needsDisplay: [any-thread] the dirty region, under one lock; YES marks the bounds,
//       NO clears; more than OrvexMaxDirtyRects pieces become their bounding box
//     - display (the view's visible part), - displayIfNeeded (the dirty parts of the view and
//       its descendants, which are then clean); nothing for a view outside a window
//     - lockFocus, - unlockFocus: focus the view in the display being drawn (CTM, clip, the
//       identity text matrix); outside a display they do nothing but say so on stderr
//     - drawRect: (NSRect) draws nothing
//     - getRectsBeingDrawn:count: (const NSRect**, NSInteger*) inside drawRect:, the pieces
//       of the view being drawn (view coordinates, valid until drawRect: returns)
//   NSWindow : NSResponder   frames in screen coordinates (bottom-left origin, never flipped)
//     - initWithContentRect:styleMask:backing:defer: (NSRect, NSUInteger, NSUInteger, BOOL)
//         titled masks add a title bar of OrvexTitleBarHeight above the content; the content
//         view is a new NSView filling the content rectangle; released when closed by default
//     + contentRectForFrameRect:styleMask:, + frameRectForContentRect:styleMask:,
//       - contentRectForFrameRect:, - frameRectForContentRect:
//     - frame, - setFrame:display:, - setFrameOrigin:, - setContentSize: (keeps the top edge)
//         a size change resizes the content view, then posts NSWindowDidResizeNotification once
//     - contentView, - setContentView: (retained; resized to the content rectangle)
//     - isVisible, - orderFront:, - orderOut:, - makeKeyAndOrderFront:, - level, - setLevel:
//     - isKeyWindow, - makeKeyWindow (sends resignKeyWindow to the old key window and
//       becomeKeyWindow to this one, when canBecomeKeyWindow), - becomeKeyWindow,
//       - resignKeyWindow, - canBecomeKeyWindow (YES when titled; NSPanel YES)
//     - firstResponder (the window when nothing else), - makeFirstResponder: (resign the
//       old one, then acceptsFirstResponder and becomeFirstResponder of the new one)
//     - close (posts NSWindowWillCloseNotification, orders out, releases when released when
//       closed), - setReleasedWhenClosed:, - isReleasedWhenClosed
//     - parentWindow, - setParentWindow:, - addChildWindow:ordered:, - removeChildWindow:,
//       - childWindows (autoreleased)
//     - convertBaseToScreen:, - convertScreenToBase: ; base coordinates start at the
//       bottom-left of the window frame
//     - standardWindowButton: (NSWindowButton) a view per button of a titled window, else nil
//     - center (centred on the main screen), - title, - setTitle: (NSString*),
//       - alphaValue, - setAlphaValue:, - windowNumber, - sendEvent:
//     - setAutorecalculatesKeyViewLoop:, - autorecalculatesKeyViewLoop, - recalculateKeyViewLoop
//     - display (the whole content), - displayIfNeeded (the content view's)
//   NSPanel : NSWindow
//   NSScreen : NSObject      + screens (the list set by OrvexSetScreens; the first is main),
//                            + mainScreen, - frame, - visibleFrame (the frame)
//   NSEvent : NSObject       - type, - modifierFlags, - clickCount, - locationInWindow,
//                            - window, - windowNumber, - characters,
//                            - charactersIgnoringModifiers, - keyCode, - isARepeat, - deltaX,
//                            - deltaY, - deltaZ, - buttonNumber, - timestamp, - trackingArea,
//                            - userData; + mouseLocation (screen), + modifierFlags
//   NSTrackingArea : NSObject  - initWithRect:options:owner:userInfo: (owner not retained),
//                            - rect, - options, - owner, - userInfo
//   NSApplication : NSResponder  + sharedApplication (also NSApp), - keyWindow, - windows
//     (autoreleased), - windowWithWindowNumber:, - postEvent:atStart:,
//     - nextEventMatchingMask:untilDate:inMode:dequeue: (autoreleased), - currentEvent,
//     - sendEvent: : a mouse-down goes to the view that the window's content view hit-tests
//       (made first responder when it accepts) and the drags and up to that view; keys and
//       flags to the key window's first responder; the wheel to the view under the mouse;
//       every mouse event also drives the tracking areas of the windows.
//     - runModalForWindow: (NSWindow*) NSInteger: makes the window key and front, then runs
//       a nested loop in NSModalPanelRunLoopMode that dispatches queued events (mouse and key
//       events of other windows than the modal one and its child windows are dropped) and
//       plays the modal script of "AppKitTesting.h" until stopModal, abortModal or
//       stopModalWithCode: ends it; the result is the code of that call. Without a script,
//       or when the script runs out first, the run ends with NSRunAbortedResponse and
//       records a message (OrvexModalMessageAt): nothing waits for a user.
//     - stopModal (NSRunStoppedResponse), - abortModal (NSRunAbortedResponse),
//       - stopModalWithCode: (NSInteger): end the innermost modal run once the current event
//       or script step is done; outside a modal run they say so on stderr
//   NSGraphicsContext : NSObject  the context of the display being drawn
//     + currentContext (nil outside a display), + setCurrentContext:,
//     + saveGraphicsState, + restoreGraphicsState (the current context and its state),
//     - saveGraphicsState, - restoreGraphicsState, - graphicsPort (void*: its CGContextRef)
//
// Drawing. Each window has a backing bitmap of its content size (32-bit, premultiplied b, g, r,
// a, the graphics kit's 0x2002 format), remade when that size changes. A display redraws a
// region of the window: the region (integral pixels) is filled with OrvexWindowBackground,
// then the content view's tree is drawn parents first, siblings back to front, skipping hidden
// views. Each view gets lockFocus, drawRect: with the bounding box of its part of the region,
// and unlockFocus, as messages; while it draws, the current graphics context's port is a view
// context of the graphics kit over the backing (no bitmap context: CGBitmapContextGetData is
// NULL) with a CTM from the view's bounds (bottom-left origin unless flipped), a clip to the
// view's visible part of the region and the identity text matrix. A view whose alpha is below
// 1 is drawn with its subviews into a transparency layer composited at that alpha. Only
// setNeedsDisplay: and setNeedsDisplayInRect: make views dirty (frame changes and hiding do
// not), and nothing displays on its own: the caller, or the snapshot of "AppKitTesting.h".
//
// Not here (later): controls, menus, panels of files, alerts, cursors, colours, OpenGL. An
// unknown selector aborts naming it.

#include <cstddef>
#include <cstdint>

#include "platform/foundation/Foundation.h"

#define ORVEX_APPKIT_EXPORT __attribute__((visibility("default")))

typedef float CGFloat;

struct _NSPoint
{
    CGFloat x;
    CGFloat y;
};
struct _NSSize
{
    CGFloat width;
    CGFloat height;
};
struct _NSRect
{
    _NSPoint origin;
    _NSSize size;
};
typedef _NSPoint NSPoint;
typedef _NSSize NSSize;
typedef _NSRect NSRect;

inline NSPoint NSMakePoint(CGFloat x, CGFloat y) { return NSPoint{x, y}; }
inline NSSize NSMakeSize(CGFloat width, CGFloat height) { return NSSize{width, height}; }
inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return NSRect{{x, y}, {width, height}};
}
inline bool NSEqualPoints(NSPoint a, NSPoint b) { return a.x == b.x && a.y == b.y; }
inline bool NSEqualSizes(NSSize a, NSSize b) { return a.width == b.width && a.height == b.height; }
inline bool NSEqualRects(NSRect a, NSRect b)
{
    return NSEqualPoints(a.origin, b.origin) && NSEqualSizes(a.size, b.size);
}
/// The point lies in [x, x + width) × [y, y + height).
inline bool NSPointInRect(NSPoint p, NSRect r)
{
    return p.x >= r.origin.x && p.x < r.origin.x + r.size.width && p.y >= r.origin.y &&
           p.y < r.origin.y + r.size.height;
}
const NSRect NSZeroRect = {{0, 0}, {0, 0}};

// Typed object pointers for signatures; each converts to id.
struct NSResponder : NSObject
{
};
struct NSView : NSResponder
{
};
struct NSWindow : NSResponder
{
};
struct NSPanel : NSWindow
{
};
struct NSScreen : NSObject
{
};
struct NSEvent : NSObject
{
};
struct NSTrackingArea : NSObject
{
};
struct NSApplication : NSResponder
{
};
struct NSGraphicsContext : NSObject
{
};

/// Event types (NSEvent type).
enum : NSUInteger
{
    NSLeftMouseDown = 1,
    NSLeftMouseUp = 2,
    NSRightMouseDown = 3,
    NSRightMouseUp = 4,
    NSMouseMoved = 5,
    NSLeftMouseDragged = 6,
    NSRightMouseDragged = 7,
    NSMouseEntered = 8,
    NSMouseExited = 9,
    NSKeyDown = 10,
    NSKeyUp = 11,
    NSFlagsChanged = 12,
    NSAppKitDefined = 13,
    NSSystemDefined = 14,
    NSApplicationDefined = 15,
    NSPeriodic = 16,
    NSCursorUpdate = 17,
    NSScrollWheel = 22,
    NSTabletPoint = 23,
    NSTabletProximity = 24,
    NSOtherMouseDown = 25,
    NSOtherMouseUp = 26,
    NSOtherMouseDragged = 27,
};
/// The mask of one event type for nextEventMatchingMask:, and of all of them.
inline NSUInteger NSEventMaskFromType(NSUInteger type) { return NSUInteger(1) << type; }
const NSUInteger NSAnyEventMask = ~NSUInteger(0);

/// Modifier flags (NSEvent modifierFlags).
enum : NSUInteger
{
    NSAlphaShiftKeyMask = 1u << 16,
    NSShiftKeyMask = 1u << 17,
    NSControlKeyMask = 1u << 18,
    NSAlternateKeyMask = 1u << 19,
    NSCommandKeyMask = 1u << 20,
};

/// Window style masks and backing.
enum : NSUInteger
{
    NSBorderlessWindowMask = 0,
    NSTitledWindowMask = 1,
    NSClosableWindowMask = 2,
    NSMiniaturizableWindowMask = 4,
    NSResizableWindowMask = 8,
    NSUtilityWindowMask = 16,
};
enum : NSUInteger
{
    NSBackingStoreRetained = 0,
    NSBackingStoreNonretained = 1,
    NSBackingStoreBuffered = 2,
};

/// Ordering for addSubview:positioned:relativeTo: and addChildWindow:ordered:.
enum : NSInteger
{
    NSWindowBelow = -1,
    NSWindowOut = 0,
    NSWindowAbove = 1,
};

/// standardWindowButton: kinds.
enum : NSInteger
{
    NSWindowCloseButton = 0,
    NSWindowMiniaturizeButton = 1,
    NSWindowZoomButton = 2,
};

/// Window levels.
enum : NSInteger
{
    NSNormalWindowLevel = 0,
    NSFloatingWindowLevel = 3,
    NSModalPanelWindowLevel = 8,
    NSMainMenuWindowLevel = 24,
    NSStatusWindowLevel = 25,
    NSPopUpMenuWindowLevel = 101,
    NSScreenSaverWindowLevel = 1000,
};

/// NSTrackingArea options.
enum : NSUInteger
{
    NSTrackingMouseEnteredAndExited = 0x01,
    NSTrackingMouseMoved = 0x02,
    NSTrackingCursorUpdate = 0x04,
    NSTrackingActiveWhenFirstResponder = 0x10,
    NSTrackingActiveInKeyWindow = 0x20,
    NSTrackingActiveInActiveApp = 0x40,
    NSTrackingActiveAlways = 0x80,
    NSTrackingAssumeInside = 0x100,
    NSTrackingInVisibleRect = 0x200,
    NSTrackingEnabledDuringMouseDrag = 0x400,
};

/// Results of runModalForWindow:.
enum : NSInteger
{
    NSRunStoppedResponse = -1000,
    NSRunAbortedResponse = -1001,
    NSRunContinuesResponse = -1002,
};

/// The colour every display paints before the views draw: opaque light grey (236, 236, 236),
/// as the 32-bit word 0xAARRGGBB of the backing bitmap.
const uint32_t OrvexWindowBackground = 0xFFECECECu;
/// The pieces a view's dirty region keeps before it becomes their bounding box.
const size_t OrvexMaxDirtyRects = 32;

/// Height of the title bar of every titled window and panel, in points.
const CGFloat OrvexTitleBarHeight = 22;
/// The one screen there is until OrvexSetScreens names others.
const NSRect OrvexDefaultScreenFrame = {{0, 0}, {1280, 800}};

typedef int32_t CGWindowLevel;
typedef int32_t CGWindowLevelKey;
/// Window level keys (CGWindowLevelForKey); kCGScreenSaverWindowLevelKey is 13.
enum : CGWindowLevelKey
{
    kCGBaseWindowLevelKey = 0,
    kCGMinimumWindowLevelKey = 1,
    kCGDesktopWindowLevelKey = 2,
    kCGBackstopMenuLevelKey = 3,
    kCGNormalWindowLevelKey = 4,
    kCGFloatingWindowLevelKey = 5,
    kCGTornOffMenuWindowLevelKey = 6,
    kCGDockWindowLevelKey = 7,
    kCGMainMenuWindowLevelKey = 8,
    kCGStatusWindowLevelKey = 9,
    kCGModalPanelWindowLevelKey = 10,
    kCGPopUpMenuWindowLevelKey = 11,
    kCGDraggingWindowLevelKey = 12,
    kCGScreenSaverWindowLevelKey = 13,
    kCGMaximumWindowLevelKey = 14,
    kCGOverlayWindowLevelKey = 15,
    kCGHelpWindowLevelKey = 16,
    kCGUtilityWindowLevelKey = 17,
    kCGDesktopIconWindowLevelKey = 18,
    kCGCursorWindowLevelKey = 19,
    kCGAssistiveTechHighWindowLevelKey = 20,
};

extern "C" {

/// The application object once NSApplicationLoad or + sharedApplication made it, else nil.
ORVEX_APPKIT_EXPORT extern id NSApp;
/// Makes the shared application when there is none; YES.
ORVEX_APPKIT_EXPORT BOOL NSApplicationLoad(void);
/// The level of a window level key; the normal level (0) for an unknown key.
ORVEX_APPKIT_EXPORT CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key);

ORVEX_APPKIT_EXPORT extern NSString* const NSViewFrameDidChangeNotification;
ORVEX_APPKIT_EXPORT extern NSString* const NSWindowDidResizeNotification;
ORVEX_APPKIT_EXPORT extern NSString* const NSWindowWillCloseNotification;

} // extern "C"
