#pragma once

#include "core/ICommand.h"
#include "core/TIArgCommand.h"
#include "platform/foundation/CoreFoundation.h"
#include "platform/objc/runtime.h"

// The small system services of the native layer: autorelease pools that also set Cocoa up,
// text conversion, and the run-time callback classes through which AppKit calls framework
// objects. All [main-thread] unless said otherwise.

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

// Text.

/// A retained NSString of the UTF-8 text (the caller releases it); null text gives the empty
/// string, malformed UTF-8 gives nil.
NSString* StringToNative(char const* text);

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
/// The subclass of the view class that answers YES to isFlipped, made on first use; nil for a
/// nil class.
Class GetFlippedViewClass(Class base);

/// [loop-thread] The callback of every run-loop timer of the toolkit: runs the ICommand that is
/// the timer's info, when there is one. Runs on the thread of the timer's run loop.
void RunLoopTimerCallback(CFRunLoopTimerRef timer, void* info);

} // namespace Orvex::GUI
