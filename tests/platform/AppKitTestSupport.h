#pragma once
// Run-time subclasses of the AppKit stand-in that record what reaches them, made the way the
// native layer makes its classes (objc_allocateClassPair, class_createInstance, initWithFrame:).

#include <string>
#include <vector>

#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"

namespace AppKitRecorders {

inline SEL S(const char* name) { return sel_registerName(name); }

/// Every recorded call as "name:selector", in order.
std::vector<std::string>& Log();
/// The entries of the log that end with one of the selectors.
std::vector<std::string> Only(std::initializer_list<const char*> selectors);

/// What a recording view does beyond recording, per instance.
enum Behaviour : uintptr_t
{
    kPlain = 0,
    kAcceptsFirstResponder = 1, ///< answers YES to acceptsFirstResponder
    kTransparent = 2,           ///< hitTest: answers nil for itself (its subviews still hit)
    kRemovesItselfOnPress = 4,  ///< mouseDown: removes it from its superview and releases it once
    kFlipped = 8,               ///< isFlipped YES
    kRefusesResign = 16,        ///< resignFirstResponder NO
    kRefusesBecome = 32,        ///< becomeFirstResponder NO
    kClosesOnKeyDown = 64,      ///< (windows) keyDown: closes the window, as Escape does
};

/// A recording NSView subclass instance (retain count 1); mouse, key and scroll methods log
/// and then run NSView's (so that the event climbs the responder chain); so do
/// becomeFirstResponder and resignFirstResponder, unless the behaviour says NO.
id NewView(const char* name, NSRect frame, uintptr_t behaviour = kPlain);
/// A titled recording NSWindow subclass instance whose keyDown:, becomeKeyWindow,
/// resignKeyWindow and dealloc log before running NSWindow's.
id NewWindow(const char* name, NSRect contentRect, NSUInteger styleMask = NSTitledWindowMask | NSClosableWindowMask,
             uintptr_t behaviour = kPlain);
/// An NSObject that logs mouseEntered:, mouseExited:, mouseMoved: and cursorUpdate:.
id NewTrackingOwner(const char* name);
/// The class of recording views, for class checks and swaps.
Class ViewClass();

/// Pops an autorelease pool and clears the log around each test; sets an 800-high screen.
class Fixture
{
public:
    Fixture();
    ~Fixture();

private:
    id m_pool;
};

} // namespace AppKitRecorders
