#pragma once
// The headless AppKit subset: responders, views, windows and panels, screens, events, tracking
// areas and the application with its event dispatch. Registered in the runtime when the
// library loads and used through messages ("platform/objc/message.h"); main thread only.
// Test and host helpers that act as the user are in "platform/appkit/AppKitTesting.h".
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
//
// Not here (later): drawing, setNeedsDisplay:, modal runs, controls, menus, panels of files,
// alerts, cursors, colours, OpenGL. An unknown selector aborts naming it.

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
