#pragma once
// What a test or the host does in place of a user and a display: the screens, events made
// field by field, the user's mouse, keys and wheel, window snapshots, and the script that
// answers modal runs and requests. Points are screen coordinates (bottom-left origin of the
// main screen, as NSEvent mouseLocation). Every user action posts its event to NSApp and
// dispatches what is queued before it returns, inside its own autorelease pool (during a modal
// run, as that run dispatches); nothing is timed (a click count is what the caller says).

#include "platform/appkit/AppKit.h"
#include "platform/coregraphics/CoreGraphics.h"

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

/// What one step of a modal script does: a user action (the functions below, with the step's
/// fields as their arguments), letting time pass, or ending the run as a panel's buttons do.
enum : int
{
    OrvexStepKeyDown = 1,  ///< characters, charactersIgnoringModifiers, keyCode
    OrvexStepKeyUp,        ///< the same
    OrvexStepPress,        ///< screen, button, clickCount
    OrvexStepDrag,         ///< screen
    OrvexStepRelease,      ///< screen
    OrvexStepClick,        ///< screen, button, clickCount
    OrvexStepMoveMouse,    ///< screen
    OrvexStepScroll,       ///< screen, deltaY
    OrvexStepSetModifiers, ///< modifierFlags
    OrvexStepWait,         ///< seconds: runs the loop in the modal mode that long
    OrvexStepStop,         ///< [NSApp stopModal]
    OrvexStepAbort,        ///< [NSApp abortModal]
};

/// The longest wait one step may ask for, in seconds.
const double OrvexModalMaxWaitSeconds = 10;

/// One step of a modal script; what its kind does not use is ignored. Texts are copied.
struct OrvexModalStep
{
    int kind = 0;
    const char* characters = nullptr;
    const char* charactersIgnoringModifiers = nullptr;
    unsigned short keyCode = 0;
    NSPoint screen{0, 0};
    int button = 0; ///< OrvexLeftButton, OrvexRightButton or OrvexOtherButton
    NSInteger clickCount = 1;
    CGFloat deltaY = 0;
    NSUInteger modifierFlags = 0;
    double seconds = 0; ///< 0 to OrvexModalMaxWaitSeconds
};

/// The modal requests that take a scripted answer instead of a user's.
enum : int
{
    OrvexRequestAlert = 1,
    OrvexRequestOpenPanel,
    OrvexRequestSavePanel,
    OrvexRequestPopUpMenu,
};

/// How deep a pop-up answer may go into sub-menus.
const size_t OrvexMaxSubmenuDepth = 4;

/// The answer to one modal request.
struct OrvexModalAnswer
{
    int request = 0; ///< one of the requests above
    /// Alert: the code of the button pressed (1000 for the first); open and save panels: 1 for
    /// OK, 0 for Cancel; pop-up menu: the index of the chosen item, -1 for none.
    NSInteger response = 0;
    /// Panels answered with OK: the chosen path (copied when added).
    const char* path = nullptr;
    /// How long the user takes, 0 to OrvexModalMaxWaitSeconds: the request runs the loop in its
    /// mode (modal panel, or event tracking for menus) that long before it answers.
    double seconds = 0;
    /// Pop-up menus: the item chosen in the sub-menu of the item at response, then in its
    /// sub-menu, and so on; -1 ends the list.
    NSInteger submenuItems[OrvexMaxSubmenuDepth] = {-1, -1, -1, -1};
};

/// What a modal request was given and how it was answered; texts valid until the records are
/// cleared. Texts a request does not have are "".
struct OrvexModalRecord
{
    int request = 0;
    const char* asker = "";     ///< the class that asked: "NSAlert", "NSOpenPanel", ...
    const char* title = "";     ///< panels
    const char* directory = ""; ///< panels
    const char* file = "";      ///< panels
    const char* types = "";     ///< panels: the allowed types, comma-separated
    const char* headline = "";  ///< alerts: the message text
    const char* text = "";      ///< alerts: the informative text
    const char* buttons = "";   ///< alerts: the button titles, comma-separated
    NSInteger style = 0;        ///< alerts
    /// Pop-up menus: the menu shown, one line per item: "---" for a separator, else a state
    /// mark ("[x] " on, "[-] " mixed, "" off), the title, " (disabled)" when it cannot be
    /// chosen and " >" when it has a sub-menu.
    const char* menu = "";
    bool answered = false; ///< a scripted answer was taken
    NSInteger response = 0;
    const char* path = ""; ///< panels: the path answered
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

// The user at the controls. Each acts through the user functions above, at the middle of what
// it names (the part of a view that is seen), in the view's window.

/// A left click at the middle of the view; nothing (a line on stderr) outside a window.
ORVEX_APPKIT_EXPORT void OrvexUserClickView(NSView* view);
/// Clicks the pop-up button and picks the item at index in the menu it shows (-1 dismisses
/// it), as if that answer came first in the modal script; an answer the click does not use is
/// taken back, with a message.
ORVEX_APPKIT_EXPORT void OrvexUserPickPopUpItem(NSPopUpButton* popUp, NSInteger index);
/// Clicks the label of the tab view's item at index.
ORVEX_APPKIT_EXPORT void OrvexUserPickTab(NSTabView* tabView, NSInteger index);
/// Types the UTF-8 text into the key window, one key down and up per character ("\r" is
/// Return, "\x7f" Delete).
ORVEX_APPKIT_EXPORT void OrvexUserTypeText(const char* text);
/// The key window's first responder lets go (as when the user moves to a part that takes no
/// keys): a field being edited ends its editing.
ORVEX_APPKIT_EXPORT void OrvexUserLeaveField(void);
/// The tool tip the user would see at the screen point: the front-most tool-tip rectangle of
/// the view under the point or of its ancestors, whose owner is asked for the text now. Null
/// for none; the text is valid until the next call.
ORVEX_APPKIT_EXPORT const char* OrvexUserToolTipAt(NSPoint screen);

/// One tool-tip rectangle of a window's views as OrvexWindowListToolTips lists it.
struct OrvexToolTipRecord
{
    NSRect screen;    ///< the part of the rectangle that is seen, in screen coordinates
    NSView* view;     ///< the view that keeps it (not retained)
    NSInteger tag;    ///< as addToolTipRect:owner:userData: gave it
    const char* text; ///< the owner's text at the middle of the seen part
};
/// The tool tips the user can meet in the window: every rectangle of its shown views (back to
/// front, each view's in the order they were added) with a seen part whose owner gives a text
/// there now. Fills up to capacity records and returns how many there are; texts are valid until
/// the next call.
ORVEX_APPKIT_EXPORT size_t OrvexWindowListToolTips(NSWindow* window, OrvexToolTipRecord* records, size_t capacity);

/// The name of a system cursor ("arrow", "IBeam", "pointingHand", ...); null for others.
ORVEX_APPKIT_EXPORT const char* OrvexCursorName(NSCursor* cursor);
/// With true, every NSOpenGLPixelFormat initWithAttributes: is refused (a machine without GL).
ORVEX_APPKIT_EXPORT void OrvexOpenGLRefusePixelFormats(bool refuse);

// Window snapshots. Each renders the window's whole content (the window's display) first.

/// The window's backing bitmap context after a full display, top row first in memory; not
/// retained for the caller and valid until the window's content size changes or the window
/// goes. NULL, with a line on stderr, for a nil window or an empty content size.
ORVEX_APPKIT_EXPORT CGContextRef OrvexWindowRender(NSWindow* window);
/// The window's backing bitmap context as the displays so far left it (no display here); NULL
/// before the first display. Valid as OrvexWindowRender's.
ORVEX_APPKIT_EXPORT CGContextRef OrvexWindowBacking(NSWindow* window);
/// Renders the window and writes its content as a PNG file (see OrvexCGBitmapContextWritePNG).
ORVEX_APPKIT_EXPORT bool OrvexWindowWritePNG(NSWindow* window, const char* path);

// The modal script: steps that modal runs play in order (each run takes them from the front
// until it ends; what is left stays for the next run) and answers that modal requests take in
// order. Main thread only. A request or run that finds no script, or a step or answer it cannot
// use, records a message (also written to stderr) and ends at once with its cancel answer.

/// Appends a step; false, with a line on stderr, for an unknown kind or button, or a wait
/// outside 0 to OrvexModalMaxWaitSeconds.
ORVEX_APPKIT_EXPORT bool OrvexModalScriptAddStep(const OrvexModalStep* step);
/// Appends an answer; false, with a line on stderr, for an unknown request, a wait outside 0 to
/// OrvexModalMaxWaitSeconds or sub-menu items on another request than a pop-up menu.
ORVEX_APPKIT_EXPORT bool OrvexModalScriptAddAnswer(const OrvexModalAnswer* answer);
/// Sets the answer that requests of the answer's kind take whenever the script holds no answer of
/// its own for them (none left, or the next is for another kind), without a message; it stays
/// until the script is cleared. False, with a line on stderr, as OrvexModalScriptAddAnswer.
ORVEX_APPKIT_EXPORT bool OrvexModalScriptSetStandingAnswer(const OrvexModalAnswer* answer);
/// Forgets the steps and answers left, and the standing answers.
ORVEX_APPKIT_EXPORT void OrvexModalScriptClear(void);
ORVEX_APPKIT_EXPORT size_t OrvexModalScriptStepsLeft(void);
ORVEX_APPKIT_EXPORT size_t OrvexModalScriptAnswersLeft(void);
/// What a modal request calls for its answer: true with the first answer when it answers this
/// request (its path valid until the next call); otherwise false with the cancel answer
/// (response -1 for a pop-up menu, 0 else), a message naming asker, and the answers kept.
ORVEX_APPKIT_EXPORT bool OrvexModalTakeAnswer(int request, const char* asker, OrvexModalAnswer* answer);

/// The modal requests made so far (alerts, panels, pop-up menus), oldest first.
ORVEX_APPKIT_EXPORT size_t OrvexModalRequestCount(void);
/// False for an index beyond the records.
ORVEX_APPKIT_EXPORT bool OrvexModalRequestAt(size_t index, OrvexModalRecord* record);
ORVEX_APPKIT_EXPORT void OrvexModalClearRequests(void);

/// The messages recorded by modal runs and requests, oldest first; valid until cleared.
ORVEX_APPKIT_EXPORT size_t OrvexModalMessageCount(void);
ORVEX_APPKIT_EXPORT const char* OrvexModalMessageAt(size_t index);
ORVEX_APPKIT_EXPORT void OrvexModalClearMessages(void);

} // extern "C"
