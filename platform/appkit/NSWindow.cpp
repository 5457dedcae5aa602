// NSWindow and NSPanel: frame and content view, ordering and key state, the first responder,
// closing, parent and child windows, and the delivery of events to views. The state lives
// behind the "_windowState" instance variable.

#include <algorithm>
#include <cmath>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Builds NSWindow and NSPanel at run time by binding plain C++ functions to selectors, with one
// WindowState per window behind a pointer-sized instance variable. MakeWindowClasses has to run
// before a window is made, because it sets the offset through which that state is found. Later
// size changes pass through SetFrameValue, which resizes the content view and posts the
// notification. Events enter at WindowSendEvent, which picks a target by hit test, pressed view or
// first responder and sends it the matching message. The key window is shared by all windows
// through KeyWindow(), so ordering out, making key and deallocation each update it.
struct WindowState
{
    NSRect frame{};
    NSUInteger styleMask = 0;
    id contentView = nil; // retained
    id title = nil;       // retained
    CGFloat alpha = 1;
    NSInteger level = NSNormalWindowLevel;
    NSInteger number = 0;
    // Changed by orderFront: and orderOut:, and so by close as well, which sends orderOut:.
    bool visible = false;
    // While true, close gives up one reference to the window; an owner that releases the window
    // itself has to turn this off first.
    bool releasedWhenClosed = true;
    bool autorecalculatesKeyViewLoop = false;
    // Kept in step with the parent's children list: WindowSetParent fills both sides and Unparent
    // clears both. As neither side retains, WindowDealloc has to cut both kinds of link.
    id parent = nil;                 // not retained
    std::vector<id> children;        // not retained
    id firstResponder = nil;         // not retained; nil stands for the window itself
    id buttons[3] = {nil, nil, nil}; // retained, made on first use
    id pressedView = nil;            // retained from a press to its release
};

// Zero until MakeWindowClasses has registered the class and asked for the real offset. Subclasses
// such as NSPanel inherit the variable, so one offset serves them too.
ptrdiff_t gStateOffset = 0;

// Gives the raw pointer, so that dealloc can test it for null and clear it; the methods use State
// instead.
WindowState*& Slot(id window) { return IvarAt<WindowState*>(window, gStateOffset); }

WindowState& State(id window) { return StateAt<WindowState>(window, gStateOffset); }

// The title bar lies at the top and the origin at the bottom left, so only the height changes. A
// frame lower than the title bar gives height 0, not a negative one, and FrameRectFor then does
// not give the same frame back.
NSRect ContentRectFor(NSRect frame, NSUInteger style)
{
    if (style & NSTitledWindowMask)
        frame.size.height = std::max<CGFloat>(0, frame.size.height - OrvexTitleBarHeight);
    return frame;
}

NSRect FrameRectFor(NSRect content, NSUInteger style)
{
    if (style & NSTitledWindowMask)
        content.size.height += OrvexTitleBarHeight;
    return content;
}

// Shared by setFrame:display: and setContentSize:. A pure move stores the frame and stops, so
// neither the content view nor observers hear of it. The new frame is stored before any message
// goes out, so code that runs in response already reads the new size.
void SetFrameValue(id self, NSRect frame)
{
    WindowState& s = State(self);
    const bool resized = !NSEqualSizes(s.frame.size, frame.size);
    s.frame = frame;
    if (!resized)
        return;
    if (s.contentView != nil)
    {
        // setFrameSize: may run code that replaces the content view, which would otherwise free
        // the view in the middle of its own method.
        Held content(s.contentView);
        objc_msgSend(s.contentView, Sel("setFrameSize:"), ContentRectFor(frame, s.styleMask).size);
    }
    Post(NSWindowDidResizeNotification, self);
}

// Takes the window out of its parent's list and clears its own link together; one side left behind
// would be a dangling pointer once either window is freed. Does nothing for a window without a
// parent.
void Unparent(id window)
{
    WindowState& s = State(window);
    if (s.parent == nil)
        return;
    auto& siblings = State(s.parent).children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    s.parent = nil;
}

// The new view is retained before the old one is released, and the field is changed in between, so
// code run by the final release finds the new value in the state. Passing nil ends the press.
void SetPressedView(WindowState& s, id view)
{
    if (view == s.pressedView)
        return;
    Retain(view);
    id old = s.pressedView;
    s.pressedView = view;
    Release(old);
}

// Methods.

id WindowInit(id self, SEL, NSRect content, NSUInteger style, NSUInteger, BOOL)
{
    SharedApplication();
    WindowState& s = State(self);
    // The style has to be known before the frame is derived: content is what the caller gives,
    // while the state stores the outer frame, title bar included.
    s.styleMask = style;
    s.frame = FrameRectFor(content, style);
    s.number = NextWindowNumber();
    WindowList().push_back(self);
    id view = objc_msgSend<id>(objc_getClass("NSView"), Sel("alloc"));
    view = objc_msgSend<id>(view, Sel("initWithFrame:"), NSRect{{0, 0}, content.size});
    // The reference from alloc becomes the window's own, so there is no further retain;
    // WindowSetContentView or WindowDealloc releases it.
    s.contentView = view;
    SetViewWindowAsContent(view, self);
    return self;
}

id WindowPlainInit(id self, SEL)
{
    // Goes through the selector and not straight to WindowInit, so a subclass that overrides the
    // long initializer is still called.
    return objc_msgSend<id>(self, Sel("initWithContentRect:styleMask:backing:defer:"), NSZeroRect,
                            NSUInteger(NSBorderlessWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
}

NSRect ClassContentRect(id, SEL, NSRect frame, NSUInteger style) { return ContentRectFor(frame, style); }
NSRect ClassFrameRect(id, SEL, NSRect content, NSUInteger style) { return FrameRectFor(content, style); }
NSRect WindowContentRect(id self, SEL, NSRect frame) { return ContentRectFor(frame, State(self).styleMask); }
NSRect WindowFrameRect(id self, SEL, NSRect content) { return FrameRectFor(content, State(self).styleMask); }

NSRect WindowFrame(id self, SEL) { return State(self).frame; }

NSUInteger WindowStyleMask(id self, SEL) { return State(self).styleMask; }

void WindowSetFrameDisplay(id self, SEL, NSRect frame, BOOL) { SetFrameValue(self, frame); }

// Only the position changes, so this can bypass SetFrameValue: there is no content to resize and
// no resize notification to post.
void WindowSetFrameOrigin(id self, SEL, NSPoint origin) { State(self).frame.origin = origin; }

// Keeps the top edge in place and lets the bottom edge move. For a borderless window at y 100 with
// height 200 the top is 300; a content height of 150 then gives y 150.
void WindowSetContentSize(id self, SEL, NSSize size)
{
    WindowState& s = State(self);
    const CGFloat top = s.frame.origin.y + s.frame.size.height;
    NSRect frame = FrameRectFor(NSRect{s.frame.origin, size}, s.styleMask);
    frame.origin.y = top - frame.size.height;
    SetFrameValue(self, frame);
}

id WindowContentView(id self, SEL) { return State(self).contentView; }

// Swaps the content view and its link to the window. Setting the current view again changes
// nothing, and nil leaves the window without content, which event delivery allows for.
void WindowSetContentView(id self, SEL, id view)
{
    WindowState& s = State(self);
    if (view == s.contentView)
        return;
    Held hold(self);
    id old = s.contentView;
    // The field is emptied before the old view is detached, so code that runs meanwhile does not
    // find a view that is on its way out. The old reference lives on in the local until the last
    // line.
    s.contentView = nil;
    if (old != nil)
        SetViewWindowAsContent(old, nil);
    if (view != nil)
    {
        // Retained before removeFromSuperview, since the superview may hold the only other
        // reference.
        Retain(view);
        if (SuperviewOf(view) != nil)
            objc_msgSend(view, Sel("removeFromSuperview"));
        s.contentView = view;
        // The view fills the content area, with its origin at 0, 0, whatever frame it had before.
        // It gets this size before it is attached to the window.
        objc_msgSend(view, Sel("setFrame:"), NSRect{{0, 0}, ContentRectFor(s.frame, s.styleMask).size});
        SetViewWindowAsContent(view, self);
    }
    Release(old);
}

BOOL WindowIsVisible(id self, SEL) { return State(self).visible ? YES : NO; }

void WindowOrderFront(id self, SEL, id)
{
    State(self).visible = true;
    OrderWindowFront(self);
}

// The key window is cleared before resignKeyWindow is sent, so the window already answers NO to
// isKeyWindow there. No other window is made key in its place.
void WindowOrderOut(id self, SEL, id)
{
    State(self).visible = false;
    if (KeyWindow() == self)
    {
        KeyWindow() = nil;
        objc_msgSend(self, Sel("resignKeyWindow"));
    }
}

BOOL WindowIsKey(id self, SEL) { return KeyWindow() == self ? YES : NO; }

// Does nothing when the window is key already or refuses. The question is sent as a message, so
// NSPanel's answer and those of other subclasses count. Visibility plays no part.
void WindowMakeKey(id self, SEL)
{
    if (KeyWindow() == self || !objc_msgSend<BOOL>(self, Sel("canBecomeKeyWindow")))
        return;
    Held hold(self);
    id old = KeyWindow();
    // Changed before either window is told: in both resignKeyWindow and becomeKeyWindow, the new
    // window is already the key one.
    KeyWindow() = self;
    if (old != nil)
    {
        Held holdOld(old);
        objc_msgSend(old, Sel("resignKeyWindow"));
    }
    objc_msgSend(self, Sel("becomeKeyWindow"));
}

void WindowMakeKeyAndOrderFront(id self, SEL, id sender)
{
    objc_msgSend(self, Sel("orderFront:"), sender);
    objc_msgSend(self, Sel("makeKeyWindow"));
}

void DoNothing(id, SEL) {}

// Borderless windows refuse key state here; NSPanel replaces this method and accepts with any
// style.
BOOL WindowCanBecomeKey(id self, SEL) { return State(self).styleMask & NSTitledWindowMask ? YES : NO; }

BOOL Yes(id, SEL) { return YES; }

NSInteger WindowLevel(id self, SEL) { return State(self).level; }
void WindowSetLevel(id self, SEL, NSInteger level) { State(self).level = level; }
NSInteger WindowNumber(id self, SEL) { return State(self).number; }
CGFloat WindowAlpha(id self, SEL) { return State(self).alpha; }
void WindowSetAlpha(id self, SEL, CGFloat alpha) { State(self).alpha = alpha; }

id WindowFirstResponder(id self, SEL)
{
    id responder = State(self).firstResponder;
    return responder ? responder : self;
}

// Moves the focus in two steps, either of which can fail. If the current responder will not
// resign, nothing changes. If the new one will not accept, the old one has resigned already, so
// the window itself is left as first responder and the result is still NO.
BOOL WindowMakeFirstResponder(id self, SEL, id responder)
{
    WindowState& s = State(self);
    if (responder == nil)
        responder = self;
    id current = s.firstResponder ? s.firstResponder : self;
    if (responder == current)
        return YES;
    // Neither responder is retained by the state, and the messages below may drop the last outside
    // reference to one of them.
    Held holdCurrent(current);
    Held holdNew(responder);
    if (current != self && !objc_msgSend<BOOL>(current, Sel("resignFirstResponder")))
        return NO;
    // From here until the new view has accepted, the window counts as first responder, so
    // firstResponder asked inside becomeFirstResponder gives the window.
    s.firstResponder = nil;
    if (responder == self)
        return YES;
    if (!objc_msgSend<BOOL>(responder, Sel("acceptsFirstResponder")) ||
        !objc_msgSend<BOOL>(responder, Sel("becomeFirstResponder")))
        return NO;
    s.firstResponder = responder;
    return YES;
}

// Observers are told while the window is still visible and still has its parent. The hold keeps
// the object alive past the release at the end, so deallocation can begin no earlier than the
// return from this function.
void WindowClose(id self, SEL)
{
    Held hold(self);
    Post(NSWindowWillCloseNotification, self);
    objc_msgSend(self, Sel("orderOut:"), nil);
    Unparent(self);
    if (State(self).releasedWhenClosed)
        Release(self);
}

// The frame of a title-bar button of standardWindowButton:, measured from the top-left corner
// of the title bar.
NSRect StandardButtonFrame(NSInteger kind) { return NSMakeRect(7 + 20 * CGFloat(kind), 3, 14, 16); }

// Both style bits are needed: a closable window without a title bar has nowhere to show the
// button.
bool HasCloseButton(id window)
{
    const NSUInteger style = State(window).styleMask;
    return (style & NSTitledWindowMask) && (style & NSClosableWindowMask);
}

// The close button of a titled, closable window: as AppKit's, it closes the window; other
// windows ignore it.
void WindowPerformClose(id self, SEL, id)
{
    if (HasCloseButton(self))
        objc_msgSend(self, Sel("close"));
}

// Whether a point in base coordinates lies on the close button.
bool IsOnCloseButton(id window, NSPoint base)
{
    if (!HasCloseButton(window))
        return false;
    // The button is measured downwards from the top, while base coordinates grow upwards, hence
    // the subtraction. In a window 300 high the button covers x from 7 up to but not including 21,
    // and y above 281 up to and including 297.
    const NSRect button = StandardButtonFrame(NSWindowCloseButton);
    const CGFloat top = State(window).frame.size.height;
    return base.x >= button.origin.x && base.x < button.origin.x + button.size.width &&
           base.y <= top - button.origin.y && base.y > top - button.origin.y - button.size.height;
}

void WindowSetReleasedWhenClosed(id self, SEL, BOOL flag) { State(self).releasedWhenClosed = flag != NO; }
BOOL WindowIsReleasedWhenClosed(id self, SEL) { return State(self).releasedWhenClosed ? YES : NO; }

id WindowParent(id self, SEL) { return State(self).parent; }

// Leaves the old parent first, so a window is never in two lists. Setting the same parent again
// moves the window to the end of that parent's list. Nil only detaches, and a window cannot become
// its own parent.
void WindowSetParent(id self, SEL, id parent)
{
    if (parent == self)
        return;
    Unparent(self);
    if (parent != nil)
    {
        State(self).parent = parent;
        State(parent).children.push_back(self);
    }
}

// The ordering argument is ignored; the child goes to the end of the list.
void WindowAddChild(id self, SEL, id child, NSInteger) { WindowSetParent(child, nullptr, self); }

void WindowRemoveChild(id self, SEL, id child)
{
    // Without the parent test, a window could detach a child that belongs to another one.
    if (child != nil && State(child).parent == self)
        Unparent(child);
}

// Returns a new array, so the caller can add or remove children while walking through it.
id WindowChildren(id self, SEL)
{
    const auto& children = State(self).children;
    return objc_msgSend<id>(objc_getClass("NSArray"), Sel("arrayWithObjects:count:"), children.data(),
                            NSUInteger(children.size()));
}

// Base coordinates start at the lower-left corner of the frame, not of the screen. With the frame
// at 100, 50, the base point 10, 20 becomes 110, 70; WindowScreenToBase undoes this.
NSPoint WindowBaseToScreen(id self, SEL, NSPoint p)
{
    const NSRect f = State(self).frame;
    return NSMakePoint(p.x + f.origin.x, p.y + f.origin.y);
}

NSPoint WindowScreenToBase(id self, SEL, NSPoint p)
{
    const NSRect f = State(self).frame;
    return NSMakePoint(p.x - f.origin.x, p.y - f.origin.y);
}

// The range test also guards the index into the three-element array. The button is made once and
// then handed out again, still owned by the window. It is a plain view that is not put into a view
// tree here; clicks on the close button are found by IsOnCloseButton instead.
id WindowStandardButton(id self, SEL, NSInteger kind)
{
    WindowState& s = State(self);
    if (!(s.styleMask & NSTitledWindowMask) || kind < NSWindowCloseButton || kind > NSWindowZoomButton)
        return nil;
    id& button = s.buttons[kind];
    if (button == nil)
    {
        button = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSView"), Sel("alloc")), Sel("initWithFrame:"),
                                  StandardButtonFrame(kind));
    }
    return button;
}

// Rounds down so that the window lies at a whole offset from the screen's origin: a 401 wide
// window on a 1440 wide screen gets 519, not 519.5.
void WindowCenter(id self, SEL)
{
    WindowState& s = State(self);
    const NSRect screen = MainScreenFrame();
    s.frame.origin.x = screen.origin.x + std::floor((screen.size.width - s.frame.size.width) / 2);
    s.frame.origin.y = screen.origin.y + std::floor((screen.size.height - s.frame.size.height) / 2);
}

id WindowTitle(id self, SEL)
{
    id title = State(self).title;
    return title ? title : reinterpret_cast<id>(const_cast<OrvexCFString*>(CFSTR("")));
}

void WindowSetTitle(id self, SEL, id title)
{
    WindowState& s = State(self);
    // Copied before the old title is released, as the caller may pass the current title back.
    // Copying nil gives nil, which WindowTitle turns into an empty string.
    id copy = objc_msgSend<id>(title, Sel("copy"));
    Release(s.title);
    s.title = copy;
}

void WindowSetAutorecalculates(id self, SEL, BOOL flag) { State(self).autorecalculatesKeyViewLoop = flag != NO; }
BOOL WindowAutorecalculates(id self, SEL) { return State(self).autorecalculatesKeyViewLoop ? YES : NO; }

void WindowSendEventMethod(id self, SEL, id event) { WindowSendEvent(self, event); }

void WindowDealloc(id self, SEL)
{
    // The state stays in place while the view tree is taken apart: views still ask for it.
    if (WindowState* s = Slot(self))
    {
        if (KeyWindow() == self)
            KeyWindow() = nil;
        RemoveWindow(self);
        Unparent(self);
        // Children are not retained and may outlive this window, so their links to it have to be
        // cleared.
        for (id child : s->children)
            State(child).parent = nil;
        s->children.clear();
        s->firstResponder = nil;
        SetPressedView(*s, nil);
        if (id content = s->contentView)
        {
            // Emptied first, so that views asking for the content view during the teardown get
            // nil, not a view about to be released.
            s->contentView = nil;
            SetViewWindowAsContent(content, nil);
            Release(content);
        }
        for (id button : s->buttons)
            Release(button);
        Release(s->title);
        // Cleared only after the releases above, because each of them may run code that still
        // reads the state.
        Slot(self) = nullptr;
        delete s;
    }
    ForgetWindowDrawing(self);
    ForgetWindowDefaultButton(self);
    // Names the class that defines this dealloc, not the object's own class: for a panel, going up
    // from NSPanel would lead straight back here.
    SuperDealloc(self, TheClasses().window);
}

} // namespace

NSRect WindowFrameOf(id window) { return State(window).frame; }
id ContentViewOf(id window) { return State(window).contentView; }
bool IsWindowVisible(id window) { return State(window).visible; }
NSInteger WindowLevelOf(id window) { return State(window).level; }
id FirstResponderOf(id window) { return WindowFirstResponder(window, nullptr); }

// Clears the focus when the given view is the first responder or one of its ancestors: forgetting
// a box also drops the text field inside it. The responder is not asked to resign. A responder
// that is not a view is compared once, and the walk ends there.
void ForgetResponder(id window, id view)
{
    WindowState& s = State(window);
    if (s.firstResponder == nil)
        return;
    for (id v = s.firstResponder; v != nil; v = IsKindOf(v, TheClasses().view) ? SuperviewOf(v) : nil)
        if (v == view)
        {
            s.firstResponder = nil;
            return;
        }
}

// Chooses the message and the target first, then delivers at the end. Presses and scrolls go to
// the view under the mouse, drags to the view that took the press, and keys to the first
// responder. Other event types are dropped.
void WindowSendEvent(id window, id event)
{
    // A handler may close the window, which can release it; the hold keeps it valid until delivery
    // is done.
    Held holdWindow(window);
    Held holdEvent(event);
    WindowState& s = State(window);
    const NSPoint location = EventLocation(event);
    const char* message = nullptr;
    id target = nil;
    bool press = false;
    bool release = false;
    switch (EventType(event))
    {
        case NSLeftMouseDown:
        case NSRightMouseDown:
        case NSOtherMouseDown:
        {
            press = true;
            message = EventType(event) == NSLeftMouseDown    ? "mouseDown:"
                      : EventType(event) == NSRightMouseDown ? "rightMouseDown:"
                                                             : "otherMouseDown:";
            // Sent before the target is looked for, so a press makes the window key even where it
            // hits no view or hits the close button.
            objc_msgSend(window, Sel("makeKeyWindow"));
            if (EventType(event) == NSLeftMouseDown && IsOnCloseButton(window, location))
            {
                objc_msgSend(window, Sel("performClose:"), nil);
                // No pressed view is recorded for the close button, and the views do not see the
                // press.
                return;
            }
            target = s.contentView ? objc_msgSend<id>(s.contentView, Sel("hitTest:"), location) : nil;
            break;
        }
        case NSLeftMouseDragged:
        case NSRightMouseDragged:
        case NSOtherMouseDragged:
            message = EventType(event) == NSLeftMouseDragged    ? "mouseDragged:"
                      : EventType(event) == NSRightMouseDragged ? "rightMouseDragged:"
                                                                : "otherMouseDragged:";
            // Without a recorded press there is no target and the drag is dropped. With one, the
            // view keeps receiving drags even when the mouse has left its bounds.
            target = s.pressedView;
            break;
        case NSLeftMouseUp:
        case NSRightMouseUp:
        case NSOtherMouseUp:
            release = true;
            message = EventType(event) == NSLeftMouseUp    ? "mouseUp:"
                      : EventType(event) == NSRightMouseUp ? "rightMouseUp:"
                                                           : "otherMouseUp:";
            // A release whose press began elsewhere goes to the view under the mouse.
            target = s.pressedView   ? s.pressedView
                     : s.contentView ? objc_msgSend<id>(s.contentView, Sel("hitTest:"), location)
                                     : nil;
            break;
        case NSKeyDown:
        case NSKeyUp:
        case NSFlagsChanged:
            message = EventType(event) == NSKeyDown ? "keyDown:"
                      : EventType(event) == NSKeyUp ? "keyUp:"
                                                    : "flagsChanged:";
            target = FirstResponderOf(window);
            break;
        case NSScrollWheel:
            message = "scrollWheel:";
            target = s.contentView ? objc_msgSend<id>(s.contentView, Sel("hitTest:"), location) : nil;
            break;
        default:
            return;
    }
    if (target == nil)
    {
        if (release)
            SetPressedView(State(window), nil);
        return;
    }
    Held holdTarget(target);
    if (IsKindOf(target, TheClasses().view) && WindowOfView(target) != window)
        target = nil; // the pressed view left this window meanwhile
    // If the target was dropped above, the messages to nil do nothing and the pressed view becomes
    // nil.
    if (press)
    {
        // A refused focus change does not stop the press: mouseDown: is sent whatever
        // makeFirstResponder: answers.
        if (objc_msgSend<BOOL>(target, Sel("acceptsFirstResponder")))
            objc_msgSend<BOOL>(window, Sel("makeFirstResponder:"), target);
        // Recorded before the message is sent, so a mouseDown: handler that fetches further events
        // itself has its drags and release delivered to the right view.
        SetPressedView(State(window), target);
    }
    if (target != nil)
        objc_msgSend(target, Sel(message), event);
    // The press ends only after the handler has returned, so until then the state still names the
    // pressed view.
    if (release && Slot(window) != nullptr)
        SetPressedView(State(window), nil);
}

// Fills in the classes that the rest of the code reaches through TheClasses(). NSWindow is
// registered first because NSPanel derives from it, and c.responder has to exist already.
void MakeWindowClasses(Classes& c)
{
    c.window = NewClass(c.responder, "NSWindow");
    // Instance variables can be added only before registration. The 3 is the alignment as a power
    // of two, so 8 bytes. In the type strings below the result comes first, then self and the
    // selector, then the arguments.
    class_addIvar(c.window, "_windowState", sizeof(void*), 3, "^v");
    AddMethod(c.window, "initWithContentRect:styleMask:backing:defer:", objc_imp(WindowInit),
              "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}QQc");
    AddMethod(c.window, "init", objc_imp(WindowPlainInit), "@@:");
    AddClassMethod(c.window, "contentRectForFrameRect:styleMask:", objc_imp(ClassContentRect),
                   "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}Q");
    AddClassMethod(c.window, "frameRectForContentRect:styleMask:", objc_imp(ClassFrameRect),
                   "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}Q");
    AddMethod(c.window, "contentRectForFrameRect:", objc_imp(WindowContentRect),
              "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.window, "frameRectForContentRect:", objc_imp(WindowFrameRect),
              "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.window, "frame", objc_imp(WindowFrame), "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    AddMethod(c.window, "styleMask", objc_imp(WindowStyleMask), "Q@:");
    AddMethod(c.window, "setFrame:display:", objc_imp(WindowSetFrameDisplay),
              "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}c");
    AddMethod(c.window, "setFrameOrigin:", objc_imp(WindowSetFrameOrigin), "v@:{_NSPoint=ff}");
    AddMethod(c.window, "setContentSize:", objc_imp(WindowSetContentSize), "v@:{_NSSize=ff}");
    AddMethod(c.window, "contentView", objc_imp(WindowContentView), "@@:");
    AddMethod(c.window, "setContentView:", objc_imp(WindowSetContentView), "v@:@");
    AddMethod(c.window, "isVisible", objc_imp(WindowIsVisible), "c@:");
    AddMethod(c.window, "orderFront:", objc_imp(WindowOrderFront), "v@:@");
    AddMethod(c.window, "orderOut:", objc_imp(WindowOrderOut), "v@:@");
    AddMethod(c.window, "makeKeyAndOrderFront:", objc_imp(WindowMakeKeyAndOrderFront), "v@:@");
    AddMethod(c.window, "isKeyWindow", objc_imp(WindowIsKey), "c@:");
    AddMethod(c.window, "makeKeyWindow", objc_imp(WindowMakeKey), "v@:");
    AddMethod(c.window, "becomeKeyWindow", objc_imp(DoNothing), "v@:");
    AddMethod(c.window, "resignKeyWindow", objc_imp(DoNothing), "v@:");
    AddMethod(c.window, "canBecomeKeyWindow", objc_imp(WindowCanBecomeKey), "c@:");
    AddMethod(c.window, "acceptsFirstResponder", objc_imp(Yes), "c@:");
    AddMethod(c.window, "level", objc_imp(WindowLevel), "q@:");
    AddMethod(c.window, "setLevel:", objc_imp(WindowSetLevel), "v@:q");
    AddMethod(c.window, "windowNumber", objc_imp(WindowNumber), "q@:");
    AddMethod(c.window, "alphaValue", objc_imp(WindowAlpha), "f@:");
    AddMethod(c.window, "setAlphaValue:", objc_imp(WindowSetAlpha), "v@:f");
    AddMethod(c.window, "firstResponder", objc_imp(WindowFirstResponder), "@@:");
    AddMethod(c.window, "makeFirstResponder:", objc_imp(WindowMakeFirstResponder), "c@:@");
    AddMethod(c.window, "close", objc_imp(WindowClose), "v@:");
    AddMethod(c.window, "performClose:", objc_imp(WindowPerformClose), "v@:@");
    AddMethod(c.window, "setReleasedWhenClosed:", objc_imp(WindowSetReleasedWhenClosed), "v@:c");
    AddMethod(c.window, "isReleasedWhenClosed", objc_imp(WindowIsReleasedWhenClosed), "c@:");
    AddMethod(c.window, "parentWindow", objc_imp(WindowParent), "@@:");
    AddMethod(c.window, "setParentWindow:", objc_imp(WindowSetParent), "v@:@");
    AddMethod(c.window, "addChildWindow:ordered:", objc_imp(WindowAddChild), "v@:@q");
    AddMethod(c.window, "removeChildWindow:", objc_imp(WindowRemoveChild), "v@:@");
    AddMethod(c.window, "childWindows", objc_imp(WindowChildren), "@@:");
    AddMethod(c.window, "convertBaseToScreen:", objc_imp(WindowBaseToScreen), "{_NSPoint=ff}@:{_NSPoint=ff}");
    AddMethod(c.window, "convertScreenToBase:", objc_imp(WindowScreenToBase), "{_NSPoint=ff}@:{_NSPoint=ff}");
    AddMethod(c.window, "standardWindowButton:", objc_imp(WindowStandardButton), "@@:q");
    AddMethod(c.window, "center", objc_imp(WindowCenter), "v@:");
    AddMethod(c.window, "title", objc_imp(WindowTitle), "@@:");
    AddMethod(c.window, "setTitle:", objc_imp(WindowSetTitle), "v@:@");
    AddMethod(c.window, "setAutorecalculatesKeyViewLoop:", objc_imp(WindowSetAutorecalculates), "v@:c");
    AddMethod(c.window, "autorecalculatesKeyViewLoop", objc_imp(WindowAutorecalculates), "c@:");
    AddMethod(c.window, "recalculateKeyViewLoop", objc_imp(DoNothing), "v@:");
    AddMethod(c.window, "sendEvent:", objc_imp(WindowSendEventMethod), "v@:@");
    AddMethod(c.window, "dealloc", objc_imp(WindowDealloc), "v@:");
    AddWindowDrawing(c.window);
    AddWindowDefaultButton(c.window);
    objc_registerClassPair(c.window);
    // Read after registration, when the layout of the class is final. State and Slot depend on it.
    gStateOffset = IvarOffset(c.window, "_windowState");
    WindowDrawingRegistered(c.window);
    WindowDefaultButtonRegistered(c.window);

    c.panel = NewClass(c.window, "NSPanel");
    // The only difference from NSWindow made here: a panel may become key even when borderless.
    AddMethod(c.panel, "canBecomeKeyWindow", objc_imp(Yes), "c@:");
    objc_registerClassPair(c.panel);
}

} // namespace OrvexAppKit
