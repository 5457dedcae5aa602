#pragma once
// What the AppKit files share inside the library; not part of its API.

#include <cstddef>
#include <vector>

#include "platform/appkit/AppKit.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace OrvexAppKit {

/// The kit's classes, made on first use (NSResponder first).
struct Classes
{
    Class responder;
    Class view;
    Class window;
    Class panel;
    Class screen;
    Class event;
    Class trackingArea;
    Class application;
    Class graphicsContext;
};
const Classes& TheClasses();

void MakeResponderClass(Classes& classes);
void MakeViewClass(Classes& classes);
void MakeWindowClasses(Classes& classes); // NSWindow, NSPanel
void MakeScreenClass(Classes& classes);
void MakeEventClass(Classes& classes);
void MakeTrackingAreaClass(Classes& classes);
void MakeApplicationClass(Classes& classes);
void MakeGraphicsContextClass(Classes& classes);

// What the drawing and modal files add to the classes of other files: before registration
// the ivars and methods, after it the ivar offsets; dealloc frees the state.
void AddViewDrawing(Class view);
void ViewDrawingRegistered(Class view);
void ForgetViewDrawing(id view);
void AddWindowDrawing(Class window);
void WindowDrawingRegistered(Class window);
void ForgetWindowDrawing(id window);
void AddApplicationModal(Class application);

// Helpers over the runtime and Foundation.
SEL Sel(const char* name);
Class NewClass(Class superclass, const char* name);
void AddMethod(Class cls, const char* selector, IMP imp, const char* types);
void AddClassMethod(Class cls, const char* selector, IMP imp, const char* types);
/// Offset of an instance variable of a registered class; aborts when it is missing.
ptrdiff_t IvarOffset(Class cls, const char* name);
template <typename T>
T& IvarAt(id object, ptrdiff_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
}
bool IsKindOf(id object, Class cls);
inline void Retain(id object) { objc_msgSend<id>(object, Sel("retain")); }
inline void Release(id object) { objc_msgSend(object, Sel("release")); }
/// Sends dealloc to self from the superclass of cls.
void SuperDealloc(id self, Class cls);
void Post(NSString* name, id object);

/// Holds a retain for as long as it lives: the receiver of a send that may free it.
class Held
{
public:
    explicit Held(id object) : m_object(object) { Retain(object); }
    ~Held() { Release(m_object); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    id get() const { return m_object; }

private:
    id m_object;
};

/// Retained copies of the objects, released together: a walk that handlers may change.
class Snapshot
{
public:
    Snapshot() = default;
    explicit Snapshot(std::vector<id> objects);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    void Add(id object);
    const std::vector<id>& objects() const { return m_objects; }

private:
    std::vector<id> m_objects;
};

// Views.

/// The subviews, back to front (borrowed).
const std::vector<id>& SubviewsOf(id view);
id SuperviewOf(id view);
id WindowOfView(id view);
NSRect FrameOf(id view);
bool IsFlipped(id view);
bool IsShown(id view); // not hidden, nor any ancestor
/// The tracking areas of the view (borrowed).
const std::vector<id>& TrackingAreasOf(id view);
/// Puts a view with no superview into a window as its content view (or takes it out for nil).
void SetViewWindowAsContent(id view, id window);
/// The point of the window's base coordinates in the view's own coordinates, and back.
NSPoint ViewPointFromBase(id view, NSPoint base);
NSPoint ViewPointToBase(id view, NSPoint local);
/// The part of the view's bounds that its ancestors do not cut off, in its coordinates.
NSRect VisibleRectOf(id view);
/// A rectangle of the view's coordinates in the window's base coordinates.
NSRect TrackingRectInBase(id view, NSRect rect);
NSRect ViewRectToBase(id view, NSRect rect);
NSRect ViewRectFromBase(id view, NSRect rect);
NSRect IntersectRects(NSRect a, NSRect b); // NSZeroRect when they do not overlap

// Windows.

NSRect WindowFrameOf(id window);
id ContentViewOf(id window);
bool IsWindowVisible(id window);
NSInteger WindowLevelOf(id window);
id FirstResponderOf(id window);
/// The window lets go of a responder that leaves it (a view removed with its subtree).
void ForgetResponder(id window, id view);
/// Sends a window event to the view that got the press and keeps that view (retained) until
/// the release; see NSWindow sendEvent:.
void WindowSendEvent(id window, id event);

// Events and tracking.

struct EventData;
NSUInteger EventType(id event);
NSPoint EventLocation(id event);
id EventWindow(id event);
NSUInteger EventModifiers(id event);
/// A new event like motion, of another type, for the owner of a tracking area.
id NewTrackingEvent(id motion, NSUInteger type, id area);
NSUInteger TrackingOptions(id area);
NSRect TrackingRect(id area);
id TrackingOwner(id area);
bool& TrackingInside(id area);
id& TrackingView(id area);

// The application.

id SharedApplication();
/// Every window, in order of their stacking (back to front within the list's order).
std::vector<id>& WindowList();
id& KeyWindow();
/// Brings a window to the front of its level.
void OrderWindowFront(id window);
void RemoveWindow(id window);
NSInteger NextWindowNumber();
NSPoint& MouseLocation();
NSUInteger& CurrentModifiers();
/// Updates the tracking areas of every window for a mouse event in screen coordinates.
void UpdateTracking(id event, NSPoint screen, bool dragging);
/// Sends every queued event (those a modal run does not allow are dropped), in a pool.
void DispatchQueuedEvents();
/// Whether the innermost modal run, if any, lets the event through.
bool ModalRunAllows(id event);
bool IsMainThread();

// Graphics contexts.

/// A new NSGraphicsContext (retain count 1) over port (retained).
id NewGraphicsContext(CGContextRef port);
CGContextRef PortOf(id context);
id CurrentGraphicsContext();
/// Makes context (retained) the thread's current one.
void SetCurrentGraphicsContext(id context);
id ScreenArray();
NSRect MainScreenFrame();

} // namespace OrvexAppKit
