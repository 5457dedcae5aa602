// NSApplication: the shared application, its windows, key window and event queue, the
// dispatch of events to windows, and the tracking areas that mouse events drive. The state
// lives behind the "_appState" instance variable of the one application object.

#include <algorithm>
#include <cstdio>
#include <deque>

#include "platform/appkit/AppKitPrivate.h"

extern "C" {
// Keeps one lazily created application object and moves events through it: they are queued,
// matched against a mask, sent to the application, then passed to tracking areas and to the
// event's window. The application's lists and pointers sit in one heap AppState, which both the
// Objective-C methods and the C++ helpers reach through State(). MakeApplicationClass has to run
// before anything else here, because it supplies the class to instantiate and the offset at which
// the state pointer is stored.
id NSApp = nil;
}

namespace OrvexAppKit {
namespace {

struct AppState
{
    // Since nothing here retains a window, it must be taken out with RemoveWindow before it is
    // freed, or the loops over this list would message a dead object.
    std::vector<id> windows; // not retained, back to front
    id keyWindow = nil;      // not retained
    // Each entry owns one retain, taken in AppPostEvent and handed to the autorelease pool when
    // TakeMatching removes the entry.
    std::deque<id> queue;    // retained events
    id currentEvent = nil;   // retained
    NSInteger nextNumber = 1;
    NSPoint mouse{0, 0};
    NSUInteger modifiers = 0;
};

// Stays 0 until MakeApplicationClass has registered the class. Storing the state at offset 0 would
// overwrite the object's class pointer.
ptrdiff_t gStateOffset = 0;

AppState& State()
{
    // SharedApplication normally fills this slot itself. The null test covers an application
    // object that was put into NSApp by other means.
    AppState*& state = IvarAt<AppState*>(SharedApplication(), gStateOffset);
    if (state == nullptr)
        state = new AppState;
    return *state;
}

id ClassShared(id, SEL) { return SharedApplication(); }

id AppKeyWindow(id, SEL) { return State().keyWindow; }

id AppWindows(id, SEL)
{
    const auto& windows = State().windows;
    // The array is a copy of the list at this moment, back to front, so a caller can go on using
    // it while windows are reordered.
    return objc_msgSend<id>(objc_getClass("NSArray"), Sel("arrayWithObjects:count:"), windows.data(),
                            NSUInteger(windows.size()));
}

id AppWindowWithNumber(id, SEL, NSInteger number)
{
    for (id window : State().windows)
        if (objc_msgSend<NSInteger>(window, Sel("windowNumber")) == number)
            return window;
    return nil;
}

// An event posted at the start overtakes everything queued: with A and B waiting, C posted at the
// start gives C, A, B. A nil event is ignored.
void AppPostEvent(id, SEL, id event, BOOL atStart)
{
    if (event == nil)
        return;
    Retain(event);
    if (atStart)
        State().queue.push_front(event);
    else
        State().queue.push_back(event);
}

// Returns the oldest event that fits the mask, autoreleased, or nil. Events that don't fit keep
// their place in the queue.
id TakeMatching(NSUInteger mask, bool dequeue)
{
    auto& queue = State().queue;
    for (auto it = queue.begin(); it != queue.end(); ++it)
    {
        const NSUInteger type = EventType(*it);
        // The mask has 64 bits, so a type of 64 or above has no bit to test. Such an event passes
        // every mask, and the short circuit avoids an out-of-range shift.
        if (type < 64 && (mask & NSEventMaskFromType(type)) == 0)
            continue;
        id event = *it;
        if (dequeue)
            queue.erase(it); // the queue's retain goes to the pool
        else
            Retain(event);
        return objc_msgSend<id>(event, Sel("autorelease"));
    }
    return nil;
}

// Looks in the queue first, so an event already waiting is returned even when the date has passed.
// A nil date means one look without waiting.
id AppNextEvent(id, SEL, NSUInteger mask, id untilDate, id mode, BOOL dequeue)
{
    for (;;)
    {
        if (id event = TakeMatching(mask, dequeue != NO))
            return event;
        const double left = untilDate ? objc_msgSend<double>(untilDate, Sel("timeIntervalSinceNow")) : 0;
        // Reached only after the queue was searched, so an event that arrives during the last
        // slice is still found.
        if (left <= 0)
            return nil;
        // Timers and perform requests of the mode run while nothing is queued.
        CFRunLoopRunInMode(mode ? reinterpret_cast<CFStringRef>(mode) : kCFRunLoopDefaultMode, std::min(left, 0.01),
                           true);
    }
}

id AppCurrentEvent(id, SEL) { return State().currentEvent; }

// Records the current event, updates tracking, then forwards to the window, so enter and exit
// messages go out before the window handles the same event.
void AppSendEvent(id, SEL, id event)
{
    if (event == nil)
        return;
    Held hold(event);
    AppState& s = State();
    // Retaining before releasing keeps the event alive when it is already the current one, as in a
    // nested send.
    Retain(event);
    Release(s.currentEvent);
    s.currentEvent = event;

    const NSUInteger type = EventType(event);
    id window = EventWindow(event);
    NSPoint screen = EventLocation(event);
    // Event locations are relative to the window if there is one; tracking compares in screen
    // coordinates. Without a window the location is used as it is.
    if (window != nil)
        screen = objc_msgSend<NSPoint>(window, Sel("convertBaseToScreen:"), screen);
    // Two ranges are needed because the other-button types are numbered apart from the left and
    // right ones. Presses and releases count here too, not just movement.
    const bool motion = (type >= NSLeftMouseDown && type <= NSRightMouseDragged) ||
                        (type >= NSOtherMouseDown && type <= NSOtherMouseDragged);
    if (motion)
    {
        const bool dragging = type == NSLeftMouseDragged || type == NSRightMouseDragged || type == NSOtherMouseDragged;
        UpdateTracking(event, screen, dragging);
    }
    // Plain moves reach views only through their tracking areas; the window is not sent them.
    if (window != nil && type != NSMouseMoved)
        objc_msgSend(window, Sel("sendEvent:"), event);
}

// Tracking areas.

struct AreaCall
{
    id area;
    const char* message;
    NSUInteger type;
};

// The activity options are alternatives: one that holds is enough. The active-in-active-app option
// is treated like always, without a test of the application's state.
bool IsActive(id area, id view, id window)
{
    const NSUInteger options = TrackingOptions(area);
    if (options & (NSTrackingActiveInActiveApp | NSTrackingActiveAlways))
        return true;
    if ((options & NSTrackingActiveInKeyWindow) && State().keyWindow == window)
        return true;
    return (options & NSTrackingActiveWhenFirstResponder) && FirstResponderOf(window) == view;
}

// Depth first, a view's own areas before those of its subviews. UpdateTracking queues its calls in
// this order.
void CollectAreas(id view, std::vector<id>& out)
{
    for (id area : TrackingAreasOf(view))
        out.push_back(area);
    for (id sub : SubviewsOf(view))
        CollectAreas(sub, out);
}

} // namespace

id SharedApplication()
{
    if (NSApp == nil)
    {
        NSApp = class_createInstance(TheClasses().application, 0); // lives as long as the process
        // The state is stored directly because State() calls back into this function.
        IvarAt<AppState*>(NSApp, gStateOffset) = new AppState;
    }
    return NSApp;
}

// Drains the queue, including events that handlers post meanwhile. The local pool frees the
// autoreleased events at the end rather than leaving them to the caller's pool.
void DispatchQueuedEvents()
{
    id pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
    id app = SharedApplication();
    while (id next = TakeMatching(NSAnyEventMask, true))
    {
        if (ModalRunAllows(next))
            objc_msgSend(app, Sel("sendEvent:"), next);
        else
            std::fprintf(stderr, "AppKit: an event of type %lu for another window than the modal one: dropped\n",
                         EventType(next));
    }
    Release(pool);
}

std::vector<id>& WindowList() { return State().windows; }
id& KeyWindow() { return State().keyWindow; }
NSPoint& MouseLocation() { return State().mouse; }
NSUInteger& CurrentModifiers() { return State().modifiers; }
// Numbers start at 1 and are not reused when a window goes away.
NSInteger NextWindowNumber() { return State().nextNumber++; }

// Removing the window first keeps it in the list once: ordering A front in A, B, C gives B, C, A.
// A window not yet listed is simply added.
void OrderWindowFront(id window)
{
    auto& windows = State().windows;
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    windows.push_back(window);
}

void RemoveWindow(id window)
{
    auto& windows = State().windows;
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

// Works in two passes: the first compares each area's stored inside flag with the new position and
// collects calls, the second sends them. Handlers may change windows and views, so none runs while
// the hierarchy is being walked.
void UpdateTracking(id event, NSPoint screen, bool dragging)
{
    id target = EventWindow(event);
    const NSUInteger type = EventType(event);
    const bool moving = type == NSMouseMoved || dragging; // presses and releases only enter or leave
    std::vector<AreaCall> exits, entries, moves;
    Snapshot held;
    for (id window : std::vector<id>(State().windows))
    {
        id content = ContentViewOf(window);
        if (content == nil)
            continue;
        std::vector<id> areas;
        CollectAreas(content, areas);
        const NSRect frame = WindowFrameOf(window);
        // Turns the screen point into window coordinates: a mouse at (150, 120) over a frame with
        // origin (100, 100) gives (50, 20).
        const NSPoint base = NSMakePoint(screen.x - frame.origin.x, screen.y - frame.origin.y);
        for (id area : areas)
        {
            const NSUInteger options = TrackingOptions(area);
            if (dragging && !(options & NSTrackingEnabledDuringMouseDrag))
                continue; // frozen until the drag ends
            id view = TrackingView(area);
            bool inside = false;
            // Areas of windows other than the event's fail this test and count as outside, which
            // is how the window the mouse has left gets its exit messages.
            if (window == target && IsWindowVisible(window) && view != nil && IsShown(view) &&
                IsActive(area, view, window))
            {
                const NSRect rect = options & NSTrackingInVisibleRect ? VisibleRectOf(view) : TrackingRect(area);
                inside = NSPointInRect(base, ViewRectToBase(view, rect));
            }
            const bool was = TrackingInside(area);
            if (inside != was)
            {
                // Stored even when the area asks for no enter or exit messages, since the cursor
                // update and the next comparison depend on it.
                TrackingInside(area) = inside;
                if (options & NSTrackingMouseEnteredAndExited)
                    (inside ? entries : exits)
                        .push_back(
                            {area, inside ? "mouseEntered:" : "mouseExited:", inside ? NSMouseEntered : NSMouseExited});
                if (inside && (options & NSTrackingCursorUpdate))
                    entries.push_back({area, "cursorUpdate:", NSCursorUpdate});
            }
            // Not tied to a change, so a move that enters an area sends both mouseEntered: and
            // mouseMoved:.
            if (inside && moving && (options & NSTrackingMouseMoved))
                moves.push_back({area, "mouseMoved:", NSMouseMoved});
            held.Add(area);
        }
    }
    // Leaving comes before arriving, and arriving before moving within.
    for (const auto* list : {&exits, &entries, &moves})
        for (const AreaCall& call : *list)
        {
            id owner = TrackingOwner(call.area);
            // Read again just before sending, because an earlier handler in this loop may have
            // cleared the owner or the view.
            if (owner == nil || TrackingView(call.area) == nil)
                continue;
            Held holdOwner(owner);
            id tracking = NewTrackingEvent(event, call.type, call.area);
            objc_msgSend(owner, Sel(call.message), tracking);
            Release(tracking);
        }
}

void MakeApplicationClass(Classes& c)
{
    c.application = NewClass(c.responder, "NSApplication");
    // Instance variables can be added only before the class pair is registered; the 3 is the
    // alignment as a power of two, 8 bytes.
    class_addIvar(c.application, "_appState", sizeof(void*), 3, "^v");
    AddClassMethod(c.application, "sharedApplication", objc_imp(ClassShared), "@@:");
    AddMethod(c.application, "keyWindow", objc_imp(AppKeyWindow), "@@:");
    AddMethod(c.application, "windows", objc_imp(AppWindows), "@@:");
    AddMethod(c.application, "windowWithWindowNumber:", objc_imp(AppWindowWithNumber), "@@:q");
    AddMethod(c.application, "postEvent:atStart:", objc_imp(AppPostEvent), "v@:@c");
    AddMethod(c.application, "nextEventMatchingMask:untilDate:inMode:dequeue:", objc_imp(AppNextEvent), "@@:Q@@c");
    AddMethod(c.application, "currentEvent", objc_imp(AppCurrentEvent), "@@:");
    AddMethod(c.application, "sendEvent:", objc_imp(AppSendEvent), "v@:@");
    AddApplicationModal(c.application);
    objc_registerClassPair(c.application);
    gStateOffset = IvarOffset(c.application, "_appState");
}

} // namespace OrvexAppKit
