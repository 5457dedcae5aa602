#pragma once
// What a test or the host does in place of a user and a display: the screens, events made
// field by field, and the user's mouse, keys and wheel. Points are screen coordinates
// (bottom-left origin of the main screen, as NSEvent mouseLocation). Every user action posts
// its event to NSApp and dispatches what is queued before it returns, inside its own
// autorelease pool; nothing is timed (a click count is what the caller says).

#include "platform/appkit/AppKit.h"

/// The fields of an event; what a type does not use is ignored.
struct OrvexEventFields
{
    NSUInteger type = 0; ///< 1 to 27
    NSPoint locationInWindow{0, 0};
    NSUInteger modifierFlags = 0;
    id window = nil; ///< not retained by the event (as AppKit's windowNumber)
    NSInteger clickCount = 0;
    const char* characters = nullptr;                  ///< UTF-8; key events
    const char* charactersIgnoringModifiers = nullptr; ///< UTF-8; characters when null
    unsigned short keyCode = 0;
    BOOL isARepeat = NO;
    CGFloat deltaX = 0;
    CGFloat deltaY = 0;
};

/// Mouse buttons of the user actions.
enum : int
{
    OrvexLeftButton = 0,
    OrvexRightButton = 1,
    OrvexOtherButton = 2,
};

extern "C" {

/// Replaces the screens with these frames (the first is the main screen); an empty list brings
/// back OrvexDefaultScreenFrame alone.
ORVEX_APPKIT_EXPORT void OrvexSetScreens(const NSRect* frames, NSUInteger count);

/// A new event (retain count 1); nil, with a line on stderr, for a type outside 1 to 27 or
/// characters that are not UTF-8.
ORVEX_APPKIT_EXPORT NSEvent* OrvexCreateEvent(const OrvexEventFields* fields);

/// The window that a screen point falls in: the front-most visible one, by level and then
/// by order; nil for none.
ORVEX_APPKIT_EXPORT NSWindow* OrvexWindowAtScreenPoint(NSPoint screen);

// The user. A press goes to the window under the point, and its drags and release to the
// window that got the press; the mouse location follows every action.

ORVEX_APPKIT_EXPORT void OrvexUserMoveMouse(NSPoint screen);
ORVEX_APPKIT_EXPORT void OrvexUserPress(NSPoint screen, int button, NSInteger clickCount);
/// Drags with the button pressed last; a plain move when no button is down.
ORVEX_APPKIT_EXPORT void OrvexUserDrag(NSPoint screen);
/// Releases the button pressed last, with the click count of the press.
ORVEX_APPKIT_EXPORT void OrvexUserRelease(NSPoint screen);
/// A press and a release at the point with that click count.
ORVEX_APPKIT_EXPORT void OrvexUserClick(NSPoint screen, int button, NSInteger clickCount);
/// A key down (to the key window); charactersIgnoringModifiers null means the same text.
ORVEX_APPKIT_EXPORT void OrvexUserKeyDown(const char* characters, const char* charactersIgnoringModifiers,
                                          unsigned short keyCode);
ORVEX_APPKIT_EXPORT void OrvexUserKeyUp(const char* characters, const char* charactersIgnoringModifiers,
                                        unsigned short keyCode);
/// Sets the modifier keys held down: a flags-changed event to the key window when they change.
/// Later events carry these flags.
ORVEX_APPKIT_EXPORT void OrvexUserSetModifiers(NSUInteger modifierFlags);
/// A scroll-wheel event at the point (to the view under it).
ORVEX_APPKIT_EXPORT void OrvexUserScroll(NSPoint screen, CGFloat deltaY);

} // extern "C"
