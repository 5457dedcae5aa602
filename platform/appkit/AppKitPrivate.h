#pragma once
// What the AppKit files share inside the library; not part of its API.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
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
    Class cell;
    Class buttonCell;
    Class textFieldCell;
    Class popUpButtonCell;
    Class control;
    Class button;
    Class popUpButton;
    Class textField;
    Class menu;
    Class menuItem;
    Class tabView;
    Class tabViewItem;
    Class clipView;
    Class scrollView;
    Class savePanel;
    Class openPanel;
    Class alert;
    Class cursor;
    Class color;
    Class pixelFormat;
    Class openGLContext;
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
void MakeCellClasses(Classes& classes);    // NSCell, NSButtonCell, NSTextFieldCell, NSPopUpButtonCell
void MakeControlClasses(Classes& classes); // NSControl, NSButton
void MakePopUpButtonClass(Classes& classes);
void MakeTextFieldClass(Classes& classes);
void MakeMenuClasses(Classes& classes); // NSMenu, NSMenuItem
void MakeTabViewClasses(Classes& classes);
void MakeScrollViewClasses(Classes& classes); // NSClipView, NSScrollView
void MakePanelClasses(Classes& classes);      // NSSavePanel, NSOpenPanel, NSAlert
void MakeCursorClass(Classes& classes);
void MakeColorClass(Classes& classes);
void MakeOpenGLClasses(Classes& classes);

// What the drawing and modal files add to the classes of other files: before registration
// the ivars and methods, after it the ivar offsets; dealloc frees the state.
void AddViewDrawing(Class view);
void ViewDrawingRegistered(Class view);
void ForgetViewDrawing(id view);
void AddWindowDrawing(Class window);
void WindowDrawingRegistered(Class window);
void ForgetWindowDrawing(id window);
void AddApplicationModal(Class application);
void AddViewToolTips(Class view);
void ViewToolTipsRegistered(Class view);
void ForgetViewToolTips(id view);
void AddWindowDefaultButton(Class window);
void WindowDefaultButtonRegistered(Class window);
void ForgetWindowDefaultButton(id window);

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
/// The state of a class behind its instance variable at offset, made on first use.
template <typename T>
T& StateAt(id object, ptrdiff_t offset)
{
    T*& state = IvarAt<T*>(object, offset);
    if (state == nullptr)
        state = new T;
    return *state;
}
/// Frees what StateAt made (dealloc).
template <typename T>
void FreeStateAt(id object, ptrdiff_t offset)
{
    delete IvarAt<T*>(object, offset);
    IvarAt<T*>(object, offset) = nullptr;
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
NSRect ViewRectToBase(id view, NSRect rect);
NSRect ViewRectFromBase(id view, NSRect rect);
NSRect IntersectRects(NSRect a, NSRect b); // NSZeroRect when they do not overlap

/// setFrame: and setFrameSize: for a direct subclass of NSView that lays itself out again
/// (layout) after NSView has taken the new frame.
template <void (*Layout)(id)>
void SetFrameThenLayout(id self, SEL cmd, NSRect frame)
{
    objc_super super{self, TheClasses().view};
    objc_msgSendSuper(&super, cmd, frame);
    Layout(self);
}
template <void (*Layout)(id)>
void SetFrameSizeThenLayout(id self, SEL cmd, NSSize size)
{
    objc_super super{self, TheClasses().view};
    objc_msgSendSuper(&super, cmd, size);
    Layout(self);
}
template <void (*Layout)(id)>
void AddLayoutOnResize(Class cls)
{
    AddMethod(cls, "setFrame:", objc_imp(SetFrameThenLayout<Layout>), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(cls, "setFrameSize:", objc_imp(SetFrameSizeThenLayout<Layout>), "v@:{_NSSize=ff}");
}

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

// Strings and actions.

/// A new NSString (retain count 1) of the UTF-8 text; the empty string for null or bad text.
id NewString(const char* text);
/// The UTF-8 text of an NSString; "" for nil.
const char* TextOf(id string);
/// Holds value in slot, retained, letting go of what was there.
void AssignRetained(id& slot, id value);
/// Holds a copy of the string in slot (the empty string for nil), letting go of what was there.
void AssignCopied(id& slot, id string);
/// Sends action to target with sender as its argument, or, for a nil target, to the first
/// responder up the key window's chain that answers it; false, with a line on stderr, when
/// nothing answers.
bool SendAction(SEL action, id target, id sender);
/// The state of a button cell after a click: on and off alternate, with mixed after off when
/// the cell allows it.
NSInteger NextState(NSInteger state, bool allowsMixed);

// Modal requests (ModalRuns.cpp): what a request was given, for the testing header's record.
struct RequestRecord
{
    int request = 0;
    std::string asker, title, directory, file, types, headline, text, buttons, menu;
    NSInteger style = 0;
};
/// An answer that holds its own texts.
struct AnswerCopy
{
    int request = 0;
    NSInteger response = 0;
    bool hasPath = false;
    std::string path;
    double seconds = 0;
    std::vector<NSInteger> submenuItems;
};
/// Records the request, takes its answer (as OrvexModalTakeAnswer does) and runs the loop in
/// mode for the answer's seconds; false with the cancel answer when the script had none.
bool AnswerRequest(const RequestRecord& record, CFStringRef mode, AnswerCopy& answer);
/// Puts an answer in front of the script's answers (the user functions that pick), and takes
/// it back when nothing used it (false then).
void AnswerNext(const OrvexModalAnswer& answer);
bool TakeBackFirstAnswer();
/// Records a message of the modal script (also on stderr).
void RecordMessage(const std::string& message);

// Menus (NSMenu.cpp).

/// Lets the user pick from the menu through the script's pop-up answer, in the event-tracking
/// mode; the chosen item (nil when dismissed or when nothing could be chosen) and its index in
/// the menu shown (-1 when the choice was in a sub-menu or none).
id TrackMenu(id menu, const char* asker, NSInteger& topIndex);
/// Whether the item can be chosen now (its menu's autoenabling or its own flag).
bool IsItemEnabled(id item);

// Cells (NSCell.cpp): one state for every kind of cell; the controls read it to draw.

struct CellState
{
    id controlView = nil;
    id stringValue = nil; // retained NSString: the title of buttons
    id objectValue = nil; // retained
    id font = nil;        // retained NSFont
    id textColor = nil;   // retained NSColor
    id background = nil;  // retained NSColor
    id target = nil;      // not retained
    SEL action = nullptr;
    NSInteger state = 0;
    NSUInteger buttonType = 0;
    NSUInteger bezelStyle = 0;
    bool enabled = true;
    bool allowsMixedState = false;
    bool highlighted = false;
    bool scrollable = false;
    bool bordered = false;
    bool editable = false;
    bool drawsBackground = false;
    // Pop-up cells.
    id menu = nil;         // retained
    id selectedItem = nil; // not retained: an item of the menu
    bool pullsDown = false;
    bool altersState = true;
};
CellState& Cell(id cell);
/// Shows the pop-up cell's menu (TrackMenu); a choice in it selects a top item and sends the
/// chosen item's action (the cell's when the item has none) before this returns.
void TrackPopUpCell(id cell, const char* asker);

// Controls (NSControl.cpp): what a control keeps beside its cell.
struct ControlState
{
    id cell = nil;            // retained
    bool tracking = false;    // a press on it is held
    bool editing = false;     // text fields: the text changed since editing began
    bool allSelected = false; // text fields: typing replaces the whole text
};
ControlState& Control(id control);
/// The control's cell, made of its class's cellClass on first use.
CellState& CellOf(id control);
/// The label of a tab view's item in the tab view's coordinates; zero for no such item.
NSRect TabLabelRect(id tabView, NSInteger index);
/// Whether the event's window location lies in the view's bounds.
bool EventInside(id view, id event);

// Control looks (ControlLook.cpp), drawn in the focused view's coordinates.

CGContextRef CurrentPort();
void FillRect(CGContextRef port, NSRect rect, uint32_t colour);
void StrokeRect(CGContextRef port, NSRect rect, uint32_t colour);
/// Draws text in the font (nil: the system font) inside box, vertically centred, left-aligned
/// or centred, upright in a view flipped or not.
void DrawLabel(CGContextRef port, id view, NSRect box, const char* text, id font, uint32_t colour, bool centred);
/// The width of the text in the font (nil: the system font).
CGFloat LabelWidth(const char* text, id font);
/// The RGB of an NSColor as 0xAARRGGBB; fallback for nil or a colour without RGB.
uint32_t ColourOf(id color, uint32_t fallback);

// Window backing pixels (Display.cpp), for OpenGL's flushBuffer.

/// The window's backing pixels (0xAARRGGBB, top row first), made when needed; null when the
/// window has no content size.
uint32_t* BackingPixels(id window, size_t& width, size_t& height);
/// While the display being drawn draws the view: its part of the region in base coordinates.
bool RectsBeingDrawn(id view, std::vector<NSRect>& rects);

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
