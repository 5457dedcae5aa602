#pragma once

#include "core/C2DPoint.h"
#include "core/C2DRectangle.h"
#include "core/C2DSize.h"
#include "core/CCharString.h"
#include "gui/osx/NativeCoordinates.h"
#include "platform/appkit/AppKit.h"

// The native view and window utilities: each takes a native object as an untyped pointer,
// checks its class, and does one thing to it. A nil or foreign object gives the neutral answer
// of a message to nothing (false, nil, zero geometry, the empty title) and setters do nothing.
// Framework coordinates are integers with the origin at the top-left: a view's position is
// relative to its superview's top-left corner, window, mouse and screen positions to the
// top-left corner of the main screen (the first of NSScreen's screens). All [main-thread].

namespace Orvex::GUI {

class CWidgetBase;
class CWindowBase;

// Class checks: the object when it is of that class or a subclass, else nil.

id AsNSView(id object);
id AsNSWindow(id object);
id AsNSEvent(id object);
id AsNSCursor(id object);
id AsNSFont(id object);

// Conversions. The reference height H is the height of the reference object's frame; the
// plain functions flip always (windows and screens) and only change the number type for a nil
// reference; the view functions do not flip for a nil or flipped view.

NSPoint PointToNative(id reference, Core::C2DPoint const& p);
NSPoint ViewPointToNative(id view, Core::C2DPoint const& p);
Core::C2DPoint PointFromNative(id reference, NSPoint q);
Core::C2DPoint ViewPointFromNative(id view, NSPoint q);
NSRect RectangleToNative(id reference, Core::C2DRectangle const& r);
NSRect ViewRectangleToNative(id view, Core::C2DRectangle const& r);
/// RectangleFromNative (H, n) with the view's frame height.
Core::C2DRectangle ViewRectangleFromNative(id view, NSRect n);

// Framework objects behind native objects.

/// Names of the instance variables that point from native objects back to framework objects.
inline constexpr char kWindowBaseMember[] = "m_GUIWindowBaseMember";
inline constexpr char kWidgetBaseMember[] = "m_GUIWidgetBaseMember";
inline constexpr char kWidgetMember[] = "m_GUIWidgetMember";

/// The CWindowBase in the window's "m_GUIWindowBaseMember", or null.
CWindowBase* GetWindowBase(id window);
void SetWindowBase(id window, CWindowBase* base);
/// The widget in the view's "m_GUIWidgetBaseMember", else the adapter that adopted the view,
/// else null.
CWidgetBase* GetWidgetBase(id view);
void SetWidgetBase(id view, CWidgetBase* base);

// Views.

id GetViewWindow(id view);
/// Nil for a window's content view, else the superview.
id GetParentView(id view);
bool IsViewOpaque(id view);
/// False when the view or an ancestor is hidden.
bool IsViewShown(id view);
void ShowView(id view, bool visible);
/// setEnabled: for views that answer it; others are left alone.
void EnableView(id view, bool enabled);
/// The view is its window's first responder and that window is key.
bool IsViewFocused(id view);
/// Makes the view first responder, then its window key.
void FocusView(id view);
/// Above all siblings, keeping the frame.
void BringViewToFront(id view);
/// Directly above the sibling, keeping the frame.
void PlaceViewAbove(id view, id sibling);
/// Below all its siblings, keeping the frame.
void SendViewToBack(id view);
void RemoveView(id view);
void InvalidateView(id view);
/// The rectangle is in the view's coordinates.
void InvalidateViewRectangle(id view, Core::C2DRectangle const& r);
/// True when something of the view answers hitTest: at the point of the view's coordinates.
bool HitTestView(id view, Core::C2DPoint const& p);
Core::C2DSize GetViewSize(id view);
/// (0, 0) with the rounded frame size.
Core::C2DRectangle GetViewRectangle(id view);
/// The view's top-left corner in its superview; (0, 0) for a window's content view.
Core::C2DPoint GetViewPosition(id view);
/// Moves the view's top-left corner there; nothing for a window's content view.
void SetViewPosition(id view, Core::C2DPoint const& p);
/// Moves by the offset (right and down); nothing for a zero offset.
void MoveViewBy(id view, Core::C2DPoint const& offset);
/// A window's content view resizes its window by the difference. Other views keep their
/// top-left corner when they answer NO to "mvkExtShouldNotMoveWhileResize" and their AppKit
/// origin otherwise; the subviews of a foreign, non-flipped view keep their distance from its
/// top.
void SetViewSize(id view, Core::C2DSize const& s);
/// Moves the view into the parent at the same top-left offset; nothing when the parent already
/// holds it, or is null or no view.
void SetViewParent(id view, id parent);
/// p: from the view's coordinates to the screen's.
void ViewPointToScreen(id view, Core::C2DPoint& p);
Core::C2DPoint GetViewScreenPosition(id view);
/// p: from the screen's coordinates to the view's. The view, or nil (p left) when the view or
/// its window is missing.
id ScreenPointToView(id view, Core::C2DPoint& p);

// Windows.

bool IsKeyWindow(id window);
bool IsWindowVisible(id window);
id GetParentWindow(id window);
void MakeKeyWindow(id window);
void BringWindowToFront(id window);
/// At the screen-saver level, key and in front.
void ShowWindowOnTop(id window);
void ShowWindow(id window, bool visible);
/// Leaves its parent window, then closes.
void CloseWindow(id window);
/// UTF-8; null gives the empty title.
void SetWindowTitle(id window, char const* title);
void GetWindowTitle(id window, Core::CCharString& title);
void SetWindowAlpha(id window, float alpha);
/// The alpha value is exactly 1.
bool IsWindowOpaque(id window);
/// The rounded frame size, title bar included.
Core::C2DSize GetWindowSize(id window);
/// Sets the frame size, keeping the top edge.
void SetWindowSize(id window, Core::C2DSize const& s);
/// The content rectangle of the frame: AppKit's origin (bottom-left based, truncated) and the
/// rounded size.
Core::C2DRectangle GetWindowContentRectangle(id window);
Core::C2DSize GetWindowClientSize(id window);
/// Moves the frame's top-left corner to the screen point.
void SetWindowPosition(id window, Core::C2DPoint const& p);
/// Moves by the offset (right and down), also by a zero one.
void MoveWindowBy(id window, Core::C2DPoint const& offset);
/// p: from the window frame's coordinates (top-left origin) to the screen's.
void WindowPointToScreen(id window, Core::C2DPoint& p);
/// The top-left corner of the window frame on the screen.
Core::C2DPoint GetWindowScreenPosition(id window);
/// p: from the screen's coordinates to the window frame's.
void ScreenPointToWindow(id window, Core::C2DPoint& p);

// Events.

/// The state of one modifier (EModifier) in the NSEvent's flags; false for nil.
bool IsNSEventModifierDown(int modifier, id event);
/// The key code (EKeyCode) of the NSEvent; kKeyNone for nil.
int GetNSEventKeyCode(id event);

// Screens and the mouse.

/// The first NSScreen.
id GetMainScreen();
NSRect GetMainScreenFrame();
/// The mouse in top-left screen coordinates.
Core::C2DPoint GetMouseScreenPosition();

} // namespace Orvex::GUI
