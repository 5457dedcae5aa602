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
//     - frame, - bounds ({bounds origin, frame size}), - setFrame:, - setFrameOrigin:, - setFrameSize:,
//       - setBoundsOrigin: (NSPoint: the point of its coordinates at the frame's origin; scrolls)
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
//       NO clears; more than OrvexMaxDirtyRects rectangles become their bounding box
//     - display (the view's visible part), - displayIfNeeded (the dirty parts of the view and
//       its descendants, which are then clean); nothing for a view outside a window
//     - lockFocus, - unlockFocus: focus the view in the display being drawn (CTM, clip, the
//       identity text matrix); outside a display they do nothing but say so on stderr
//     - drawRect: (NSRect) draws nothing
//     - getRectsBeingDrawn:count: (const NSRect**, NSInteger*) inside drawRect:, the rectangles
//       of the view being drawn (view coordinates, valid until drawRect: returns)
//     - addToolTipRect:owner:userData: (NSRect, id, void*) NSToolTipTag (owner not retained;
//       asked view:stringForToolTip:point:userData:, or used itself when it is a string),
//       - removeToolTip:, - removeAllToolTips; OrvexUserToolTipAt asks as AppKit does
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
//       closed), - setReleasedWhenClosed:, - isReleasedWhenClosed, - performClose: (close for
//       a titled, closable window; a left press on its close button sends it)
//     - parentWindow, - setParentWindow:, - addChildWindow:ordered:, - removeChildWindow:,
//       - childWindows (autoreleased)
//     - convertBaseToScreen:, - convertScreenToBase: ; base coordinates start at the
//       bottom-left of the window frame
//     - standardWindowButton: (NSWindowButton) a view per button of a titled window, else nil
//     - center (centred on the main screen), - title, - setTitle: (NSString*),
//       - alphaValue, - setAlphaValue:, - windowNumber, - sendEvent:
//     - setAutorecalculatesKeyViewLoop:, - autorecalculatesKeyViewLoop, - recalculateKeyViewLoop
//     - display (the whole content), - displayIfNeeded (the content view's)
//     - setDefaultButtonCell:, - defaultButtonCell (retained); - keyDown: a Return or Enter
//       that reaches the window (the first responder left it) sends performClick: to that cell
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
//   NSCell : NSObject        - initTextCell:, - controlView, - stringValue/setStringValue: (also
//     - title/setTitle:), - objectValue/setObjectValue:, - intValue, - font/setFont:,
//     - isEnabled/setEnabled:, - state/setState:, - nextState, - setNextState (on, off, then
//     mixed when - allowsMixedState), - target/setTarget: (not retained), - action/setAction:,
//     - isHighlighted, - isScrollable/setScrollable:, - performClick: (its control view's)
//   NSButtonCell : NSCell    - buttonType/setButtonType: (0, 1 and 3), - bezelStyle/setBezelStyle:
//   NSTextFieldCell : NSCell
//   NSPopUpButtonCell : NSButtonCell  - initTextCell:pullsDown:, - menu/setMenu:, the items
//     (- addItemWithTitle:, - itemAtIndex:, - lastItem, - numberOfItems, - indexOfItem:),
//     - selectItem:, - selectItemAtIndex:, - indexOfSelectedItem, - selectedItem,
//     - titleOfSelectedItem, - objectValue/setObjectValue: (the index as an NSNumber),
//     - synchronizeTitleAndSelectedItem, - pullsDown/setPullsDown:, - setAltersStateOfSelectedItem:
//     (the selected item on, the others off; YES at first), - setAutoenablesItems: (its menu's),
//     - performClickWithFrame:inView: the menu is tracked (OrvexRequestPopUpMenu answers, the
//       loop in NSEventTrackingRunLoopMode meanwhile); a choice of a top item selects it; the
//       chosen item's action goes to its target with the item as sender (the cell's action,
//       from the control view, for an item without one) before the call returns
//   NSControl : NSView       + cellClass, - initWithFrame: (makes its cell), - cell/setCell:, the
//     cell's values and - setEnabled: (controls only: a plain view does not answer it),
//     - setFont: (NSFont objects of the graphics kit only), - sendAction:to:, - performClick:
//   NSButton : NSControl     title "Button" at first; - title/setTitle:, - state/setState:,
//     - setNextState, - setButtonType:, - bezelStyle/setBezelStyle:, - setAllowsMixedState:;
//     a press is tracked from mouseDown: to mouseUp: (no nested loop: the release is its own
//     event): released inside, the button (push on/push off and switch: after its next state)
//     sends its action once; - performClick: does the same; a disabled one does nothing;
//     drawn as a bezel with its title, or a switch's box (a mark when on) and title
//   NSPopUpButton : NSButton  the NSPopUpButtonCell's item and selection methods; a press or
//     - performClick: tracks its menu; drawn as a bezel with the selected title
//   NSTextField : NSControl  editable, bordered and drawing a background at first; text and
//     background colours (NSColor; textColor and textBackgroundColor at first),
//     - isBordered/setBordered:, - isEditable/setEditable:, - drawsBackground/setDrawsBackground:,
//     - selectText: (first responder, the whole text selected: typing replaces it); as first
//       responder it takes printable keys, Delete and Return itself (others go up the chain):
//       the first change sends textDidBeginEditing:, each change textDidChange:, and Return or
//       resignFirstResponder ends it with textDidEndEditing: (each with an NSNotification of
//       NSText...Notification about the field; they do nothing of their own); Return sends
//       the action; no field editor
//   NSMenu : NSObject        - initWithTitle:, - title, - addItem:, - insertItem:atIndex:,
//     - addItemWithTitle:action:keyEquivalent:, - itemAtIndex:, - indexOfItem: (every item
//     counts; -1 when absent), - indexOfItemWithTitle:, - removeItemAtIndex:, - removeItem:,
//     - removeAllItems, - itemArray, - numberOfItems, - setSubmenu:forItem:, - supermenu,
//     - autoenablesItems/setAutoenablesItems: (YES: items follow whether their target answers
//       their action; NO: their own enabled flag)
//   NSMenuItem : NSObject    + separatorItem, - initWithTitle:action:keyEquivalent:, - title,
//     - action, - target (not retained), - state (1, 0, -1), - isEnabled, - submenu/setSubmenu:,
//     - hasSubmenu, - menu, - tag, - representedObject, - keyEquivalent, - isSeparatorItem
//   NSTabView : NSView       labels in a 24-high strip along the top; the selected item's view
//     fills a subview over - contentRect (the rest); - addTabViewItem: (the first is
//     selected), - insertTabViewItem:atIndex:, - removeTabViewItem: (the selected one gives way
//     to the next, or the one before), - selectTabViewItem:, - selectTabViewItemAtIndex:,
//     - selectedTabViewItem, - indexOfTabViewItem: (NSNotFound), - tabViewItemAtIndex:,
//     - numberOfTabViewItems, - tabViewItems, - delegate/setDelegate: (not retained; told
//     tabView:shouldSelectTabViewItem:, tabView:willSelectTabViewItem: and
//     tabView:didSelectTabViewItem: of every change, each when it answers); a press on a label
//     selects its item
//   NSTabViewItem : NSObject  - initWithIdentifier:, - identifier, - label/setLabel:,
//     - view/setView: (retained), - tabView
//   NSClipView : NSView      - documentView/setDocumentView: (its subview at (0, 0); shown
//     through the bounds origin, kept within the document), - scrollToPoint:,
//     - documentVisibleRect
//   NSScrollView : NSView    a clip view as - contentView/setContentView:, - documentView/
//     setDocumentView:, - hasVerticalScroller, - hasHorizontalScroller (15 wide, hidden while
//     the document fits when - autohidesScrollers), - verticalLineScroll/
//     horizontalLineScroll (10 at first), - documentVisibleRect, - contentSize, - tile;
//     - scrollWheel: scrolls by lines (a positive delta shows what is above)
//   NSSavePanel : NSPanel    + savePanel, - setAllowedFileTypes:, - allowedFileTypes,
//     - setTreatsFilePackagesAsDirectories:, - directory/setDirectory:, - filename (the
//     answer's path after OK, else nil), - runModalForDirectory:file:, - runModal
//   NSOpenPanel : NSSavePanel  + openPanel, - runModalForDirectory:file:types:, - runModal
//     Panels answer through OrvexRequestSavePanel/OrvexRequestOpenPanel: NSOKButton with a
//     path, else NSCancelButton; the loop runs in NSModalPanelRunLoopMode meanwhile
//   NSAlert : NSObject       - messageText/setMessageText:, - informativeText/
//     setInformativeText:, - alertStyle/setAlertStyle:, - addButtonWithTitle: (an NSButton),
//     - buttons, - runModal (OrvexRequestAlert's response; 0 without an answer)
//   NSCursor : NSObject      + arrowCursor, + IBeamCursor, + pointingHandCursor,
//     + crosshairCursor, + resizeUpCursor, + resizeLeftRightCursor, + resizeUpDownCursor,
//     + operationNotAllowedCursor, + openHandCursor, + closedHandCursor (one object each),
//     + currentCursor (the arrow at first), - set
//   NSColor : NSObject       + textColor, + textBackgroundColor (named: black and white),
//     + blackColor, + whiteColor, + colorWithCalibratedRed:green:blue:alpha:,
//     + colorWithDeviceRed:green:blue:alpha: (components cut to 0 to 1), + colorWithPatternImage:
//     (any object stands for the image: there is no NSImage here), - colorSpaceName,
//     - colorUsingColorSpaceName: (NSCalibratedRGBColorSpace or NSDeviceRGBColorSpace; nil for
//       a pattern and for other names), - redComponent, - greenComponent, - blueComponent,
//     - alphaComponent, - getRed:green:blue:alpha: (RGB colours only; 0 and a line else),
//     - patternImage
//   NSOpenGLPixelFormat : NSObject  - initWithAttributes: (const NSOpenGLPixelFormatAttribute*,
//     ended by 0): nil for an unknown attribute, for sample buffers above 0 (OSMesa has none)
//     and for every list after OrvexOpenGLRefusePixelFormats(true)
//   NSOpenGLContext : NSObject  over an OSMesa context with its own buffer: -
//     initWithFormat:shareContext: (nil without a format), - view/setView: (retained),
//     - makeCurrentContext (the buffer takes the view's size; 1 x 1 without a view),
//     + clearCurrentContext, + currentContext, - update (the size again, when current),
//     - flushBuffer (the buffer, bottom row first, into the view's visible part of its window's
//       backing, opaque; inside a display only the part being drawn), - clearDrawable (no view)
//
// Drawing. Each window has a backing bitmap of its content size (32-bit, premultiplied b, g, r,
// a, the graphics kit's 0x2002 format), remade when that size changes; the first display after
// that draws all of it. A display redraws a region of the window: the region (integral pixels) is filled with OrvexWindowBackground,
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
// Not here: other controls and cells, keyboard navigation between key views, field editors,
// context menus, images, drag and drop, other colour spaces, stereo or multisampled GL. An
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
struct NSCell : NSObject
{
};
struct NSButtonCell : NSCell
{
};
struct NSTextFieldCell : NSCell
{
};
struct NSPopUpButtonCell : NSButtonCell
{
};
struct NSControl : NSView
{
};
struct NSButton : NSControl
{
};
struct NSPopUpButton : NSButton
{
};
struct NSTextField : NSControl
{
};
struct NSMenu : NSObject
{
};
struct NSMenuItem : NSObject
{
};
struct NSTabView : NSView
{
};
struct NSTabViewItem : NSObject
{
};
struct NSClipView : NSView
{
};
struct NSScrollView : NSView
{
};
struct NSSavePanel : NSPanel
{
};
struct NSOpenPanel : NSSavePanel
{
};
struct NSAlert : NSObject
{
};
struct NSCursor : NSObject
{
};
struct NSColor : NSObject
{
};
struct NSOpenGLPixelFormat : NSObject
{
};
struct NSOpenGLContext : NSObject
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

/// Button types (setButtonType:); the others are not here.
enum : NSUInteger
{
    NSMomentaryLightButton = 0,
    NSPushOnPushOffButton = 1,
    NSSwitchButton = 3,
};
/// Bezel styles (setBezelStyle:), kept and not drawn differently.
enum : NSUInteger
{
    NSRoundedBezelStyle = 1,
};
/// Cell and menu item states.
enum : NSInteger
{
    NSMixedState = -1,
    NSOffState = 0,
    NSOnState = 1,
};
/// Results of the panels' runs and of alerts.
enum : NSInteger
{
    NSCancelButton = 0,
    NSOKButton = 1,
    NSAlertFirstButtonReturn = 1000,
    NSAlertSecondButtonReturn = 1001,
    NSAlertThirdButtonReturn = 1002,
};
/// Alert styles.
enum : NSUInteger
{
    NSWarningAlertStyle = 0,
    NSInformationalAlertStyle = 1,
    NSCriticalAlertStyle = 2,
};
typedef NSInteger NSToolTipTag;

/// Pixel format attributes (initWithAttributes:, a list ended by 0). Those followed by a
/// value take the next entry as it; the others are flags.
typedef uint32_t NSOpenGLPixelFormatAttribute;
enum : NSOpenGLPixelFormatAttribute
{
    NSOpenGLPFAAllRenderers = 1,
    NSOpenGLPFADoubleBuffer = 5,
    NSOpenGLPFAAuxBuffers = 7,   ///< value
    NSOpenGLPFAColorSize = 8,    ///< value
    NSOpenGLPFAAlphaSize = 11,   ///< value
    NSOpenGLPFADepthSize = 12,   ///< value, up to 32
    NSOpenGLPFAStencilSize = 13, ///< value, up to 8
    NSOpenGLPFAAccumSize = 14,   ///< value, up to 16
    NSOpenGLPFAMinimumPolicy = 51,
    NSOpenGLPFAMaximumPolicy = 52,
    NSOpenGLPFAOffScreen = 53,
    NSOpenGLPFASampleBuffers = 55, ///< value; above 0 refused (OSMesa has none)
    NSOpenGLPFASamples = 56,       ///< value
    NSOpenGLPFARendererID = 70,    ///< value
    NSOpenGLPFASingleRenderer = 71,
    NSOpenGLPFANoRecovery = 72,
    NSOpenGLPFAAccelerated = 73,
    NSOpenGLPFAClosestPolicy = 74,
    NSOpenGLPFABackingStore = 76,
    NSOpenGLPFAWindow = 80,
    NSOpenGLPFACompliant = 83,
    NSOpenGLPFAScreenMask = 84, ///< value
};

/// The colour every display paints before the views draw: opaque light grey (236, 236, 236),
/// as the 32-bit word 0xAARRGGBB of the backing bitmap.
const uint32_t OrvexWindowBackground = 0xFFECECECu;
/// The rectangles a view's dirty region keeps before they become their bounding box.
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
/// Colour space names (colorSpaceName, colorUsingColorSpaceName:).
ORVEX_APPKIT_EXPORT extern NSString* const NSCalibratedRGBColorSpace;
ORVEX_APPKIT_EXPORT extern NSString* const NSDeviceRGBColorSpace;
ORVEX_APPKIT_EXPORT extern NSString* const NSNamedColorSpace;
ORVEX_APPKIT_EXPORT extern NSString* const NSPatternColorSpace;

} // extern "C"
