#pragma once
// Native views and windows for the native-layer tests: made through the AppKit stand-in, with
// run-time subclasses that count what the code under test sends them.

#include <map>
#include <string>
#include <vector>

#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"

namespace NativeViews {

inline SEL S(char const* name) { return sel_registerName(name); }

/// What a test view does beyond counting.
enum Kind
{
    kPlainView,     ///< a foreign view: no widget selectors
    kKeepsTopLeft,  ///< a widget view answering NO to "mvkExtShouldNotMoveWhileResize"
    kKeepsOrigin,   ///< a widget view answering YES to it
    kWidgetView,    ///< has the widget variable "m_GUIWidgetBaseMember"
    kFocusableView, ///< accepts first responder
    kFlippedView,   ///< isFlipped YES
    kEnablableView, ///< answers setEnabled: (counted, the flag kept in LastEnabled)
};

/// How often each frame and redraw message reached a counting view or window since Reset.
std::map<std::string, int>& Sent();
int SentCount(char const* selector);
/// The rectangle of the last setNeedsDisplayInRect: and the flag of the last setEnabled:.
NSRect& LastRect();
BOOL& LastEnabled();

/// A counting NSView subclass instance of that kind (retain count 1). Counted: setFrame:,
/// setFrameOrigin:, setFrameSize:, setNeedsDisplay:, setNeedsDisplayInRect:.
id NewView(NSRect frame, Kind kind = kPlainView);
/// A titled NSWindow subclass instance with the variable "m_GUIWindowBaseMember", released when
/// closed. Counted: setFrameOrigin:, setFrame:display:.
id NewWindow(NSRect content, NSUInteger style = NSTitledWindowMask);

NSRect Frame(id object);
void AddSubview(id parent, id child);
std::vector<id> Subviews(id view);

/// Opens a pool, sets one 1280 by 800 screen, and empties the counts; closes what it made.
class Fixture
{
public:
    Fixture();
    ~Fixture();
    /// A window closed (and so released) at the end of the test.
    id Window(NSRect content, NSUInteger style = NSTitledWindowMask);
    /// A view kept until the end of the test (a superview holds its own retain).
    id View(NSRect frame, Kind kind = kPlainView);

private:
    id pool;
    std::vector<id> windows;
    std::vector<id> views;
};

} // namespace NativeViews
