#pragma once

#include "core/CColor.h"
#include "core/ICommand.h"
#include "core/TIArgCommand.h"
#include "platform/foundation/CoreFoundation.h"
#include "platform/objc/runtime.h"

// The small system services of the native layer: autorelease pools that also set Cocoa up,
// system cursors, colours and their conversion, text conversion, modal message boxes, and the
// run-time callback classes through which AppKit calls framework objects. All [main-thread]
// unless said otherwise.

struct NSString;

namespace Orvex::GUI {

// Pools.

/// Sets the application up (NSApplicationLoad), then opens an autorelease pool; the caller
/// closes it with EndAutoreleasePool.
id BeginAutoreleasePool();
/// Releases the pool and what it holds; nothing for nil.
void EndAutoreleasePool(id pool);

/// One autorelease pool for the life of a scope (BeginAutoreleasePool, EndAutoreleasePool).
class CAutoreleasePoolScope
{
public:
    CAutoreleasePoolScope() : pool(BeginAutoreleasePool()) {}
    ~CAutoreleasePoolScope() { EndAutoreleasePool(pool); }
    CAutoreleasePoolScope(CAutoreleasePoolScope const&) = delete;
    CAutoreleasePoolScope& operator=(CAutoreleasePoolScope const&) = delete;

private:
    id pool;
};

// Cursors. The framework's system cursor ids: 1 pointing hand, 2 crosshair, 4 resize up, 5 and 6
// resize left-right, 7 resize up-down, 10 operation not allowed, 12 I-beam, 13 open hand; every
// other id is the arrow.

/// The NSCursor of the id (not retained).
id GetSystemCursor(int cursorId);
/// The NSCursor of the id, retained for the caller.
id RetainSystemCursor(int cursorId);
id GetCurrentCursor();
/// Makes the cursor current (set) unless it already is or is no NSCursor.
void MakeCursorCurrent(id cursor);

// Colours. A byte b is b / 255 on the native side.

/// 0 the text colour, 1 and 2 the text background colour, any other index black.
Graphics::CColor GetSystemColorRGB(int index);
/// The colour in calibrated RGB (else device RGB), each component c as trunc(c * 255) in
/// single precision; black for a colour with neither form (a pattern) or nil.
Graphics::CColor ColorFromNative(id color);
/// A retained calibrated-RGB NSColor (the caller releases it), alpha 1.
id ColorToNative(Graphics::CColor const& color);

// Text.

/// A retained NSString of the UTF-8 text (the caller releases it); null text gives the empty
/// string, malformed UTF-8 gives nil.
NSString* StringToNative(char const* text);

// Message boxes: application-modal alerts with the title as headline and the text below it. The
// parent is not used; the answer is not reported. Null or malformed UTF-8 texts show as empty.

/// Alert styles.
enum EAlertStyle : int
{
    kWarningAlert = 0,
    kInformationalAlert = 1,
    kCriticalAlert = 2,
};
void ShowAlert(void* parent, char const* text, char const* title, int style);
void ShowCriticalAlert(void* parent, char const* text, char const* title);
void ShowWarningAlert(void* parent, char const* text, char const* title);
void ShowInformationalAlert(void* parent, char const* text, char const* title);

// Run-time callback objects, each class made once per bundle.

/// A new target whose "onAction:" executes the command (borrowed; none: nothing). Owned by the
/// caller, who releases it; nil when it cannot be made.
id CreateActionTarget(Core::ICommand* command);
/// A new target whose "menuItemSelected:" executes the command (borrowed) with the index of the
/// sender in the menu (not retained), as indexOfItem: gives it (-1 for an item not in the menu);
/// nothing while either is missing. Owned by the caller, who releases it.
id CreateMenuItemTarget(Core::TIArgCommand<int>* command, id menu);
/// Replaces the menu a menu item target looks items up in (not retained).
void SetMenuItemTargetMenu(id target, id menu);
/// The bundle's class of that name (prefixed by MakeRuntimeClassName), derived from the class
/// named superclassName (NSObject when null): looked up, or made, given its methods and variables
/// by build and registered for disposal at unload on first use. Nil when it cannot be made.
Class GetCallbackClass(char const* name, char const* superclassName, void (*build)(Class));
/// The subclass of the view class that answers YES to isFlipped, made on first use; nil for a
/// nil class.
Class GetFlippedViewClass(Class base);

/// [loop-thread] The callback of every run-loop timer of the toolkit: runs the ICommand that is
/// the timer's info, when there is one. Runs on the thread of the timer's run loop.
void RunLoopTimerCallback(CFRunLoopTimerRef timer, void* info);

} // namespace Orvex::GUI
