/*
 * Forwards widget operations to a native view and falls back on stored members while there is
 * none. Position and size are read again from the view on each query, so their members hold the
 * last known values and still answer after the view is gone. The enabled, visible and opacity
 * setters compare first and notify last, so setting an unchanged value is silent. The iterator in
 * the second half walks a view's subviews by index and wraps the one it stops at as a widget.
 */
#include "gui/osx/CWidgetRoot.h"

#include <algorithm>

#include "gui/ICursor.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/OSXGUIUtils.h"

namespace Orvex::GUI {

CWidgetRoot::CWidgetRoot() = default;

CWidgetRoot::~CWidgetRoot()
{
    m_objectDeletedEvent.Notify();
    m_view = nullptr;
    // The cursor is this widget's own clone from SetCursor, so it is deleted; the view is only
    // forgotten.
    delete m_cursor;
    m_cursor = nullptr;
}

void CWidgetRoot::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // Stored before the listeners are told, so a handler that asks IsEnabled gets the new value,
    // and one that sets the same value again returns at the check above.
    m_enabled = enabled;
    EnableView(m_view, enabled);
    m_enabledChangedEvent.Notify();
}

void* CWidgetRoot::GetNativeWindow() { return GetViewWindow(m_view); }

void CWidgetRoot::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    ShowView(m_view, visible);
    m_visibleChangedEvent.Notify();
}

// Without a view the answer is true whatever m_visible holds.
bool CWidgetRoot::IsShown() const { return m_view == nullptr || IsViewShown(m_view); }

void CWidgetRoot::SetPosition(Core::C2DPoint const& position)
{
    m_position = position;
    if (m_view != nullptr && GetPosition() != position)
        SetViewPosition(m_view, position);
    // GetPosition in the condition overwrites m_position with the view's old place, so the new one
    // is stored again. With the view at (10, 10) and a request for (30, 40), m_position goes
    // 30,40, then 10,10, then 30,40.
    m_position = position;
}

void CWidgetRoot::MoveBy(Core::C2DPoint const& offset)
{
    if (m_view == nullptr)
    {
        m_position += offset;
        return;
    }
    // m_position is left stale here; the next GetPosition refreshes it from the view.
    MoveViewBy(m_view, offset); // nothing for a zero offset
}

Core::C2DPoint CWidgetRoot::GetPosition()
{
    if (m_view != nullptr)
        m_position = GetViewPosition(m_view);
    return m_position;
}

Core::C2DPoint CWidgetRoot::GetScreenPosition()
{
    if (m_view == nullptr)
        return m_position;
    return GetViewScreenPosition(m_view);
}

Core::C2DPoint CWidgetRoot::GetNativePositionInWindow()
{
    if (m_view == nullptr)
        return GetScreenPosition();
    return GetPosition();
}

Core::C2DSize CWidgetRoot::GetSizeImpl() const
{
    if (m_view != nullptr)
        m_size = GetViewSize(m_view);
    return m_size;
}

void CWidgetRoot::SetSizeImpl(Core::C2DSize const& size)
{
    // The comparison below asks the view directly: GetSizeImpl would overwrite this value with the
    // old size.
    m_size = size;
    if (m_view != nullptr && GetViewSize(m_view) != size)
        SetViewSize(m_view, size);
}

Core::C2DSize CWidgetRoot::GetClientSize()
{
    if (m_view != nullptr)
        return GetViewSize(m_view);
    return m_size;
}

Core::C2DRectangle CWidgetRoot::GetRectangle()
{
    Core::C2DSize const size = GetClientSize();
    return Core::C2DRectangle(0, 0, size.width, size.height);
}

void CWidgetRoot::Destroy()
{
    RemoveView(m_view);
    m_view = nullptr;
}

bool CWidgetRoot::HitTest(Core::C2DPoint const& point) { return HitTestView(m_view, point); }

bool CWidgetRoot::IsTransparent() const { return !IsViewOpaque(m_view); }

void CWidgetRoot::BringToFront() { BringViewToFront(m_view); }

void CWidgetRoot::PlaceAbove(IWidget& sibling) { PlaceViewAbove(m_view, static_cast<id>(sibling.GetNativeView())); }

void CWidgetRoot::SendToBack() { SendViewToBack(m_view); }

void CWidgetRoot::SetParent(IWidget& parent)
{
    if (m_view == nullptr)
        return;
    id const parentView = static_cast<id>(parent.GetNativeView());
    if (parentView == nullptr || objc_msgSend<id>(m_view, sel_registerName("superview")) == parentView)
        return;
    // Read before the move, since the superview changes with it; both the area left and the area
    // entered need a redraw.
    id const oldParent = objc_msgSend<id>(m_view, sel_registerName("superview"));
    SetViewParent(m_view, parentView);
    InvalidateView(oldParent);
    InvalidateView(m_view);
}

// Giving up the focus acts only when this view holds it, so SetFocus(false) does not take it from
// another view.
void CWidgetRoot::SetFocus(bool focus)
{
    if (focus)
    {
        FocusView(m_view);
        return;
    }
    // Giving the focus up: the window's first responder becomes the window itself.
    if (IsViewFocused(m_view))
    {
        id const window = GetViewWindow(m_view);
        objc_msgSend<BOOL>(window, sel_registerName("makeFirstResponder:"), static_cast<id>(nullptr));
    }
}

bool CWidgetRoot::IsFocused() const { return IsViewFocused(m_view); }

void CWidgetRoot::SetOpacity(float opacity)
{
    // A request for 1.5 becomes 1.0, which equals the initial opacity, so it causes neither redraw
    // nor event.
    float const clamped = std::clamp(opacity, 0.0f, 1.0f);
    if (clamped == m_opacity)
        return;
    m_opacity = clamped;
    Invalidate();
    m_opacityChangedEvent.Notify();
}

void CWidgetRoot::Invalidate()
{
    if (m_view != nullptr && IsShown())
        InvalidateRect(GetRectangle());
}

void CWidgetRoot::SetCursor(ICursor* cursor)
{
    ICursor* const clone = cursor != nullptr ? cursor->Clone() : nullptr;
    delete m_cursor;
    m_cursor = clone;
}

IWidget* CWidgetRoot::GetParent() { return GetOrAdaptWidget(GetParentView(m_view)); }

// The iterator starts without a child, so IsDone is true until a move lands on one. The caller has
// to delete it.
Containers::I2WaysIterator<IWidget*>* CWidgetRoot::CreateChildrenIterator() { return new CWidgetIterator(*this); }

namespace {

id SubviewsOf(IWidget& widget)
{
    id view = AsNSView(static_cast<id>(widget.GetNativeView()));
    return view != nil ? objc_msgSend<id>(view, sel_registerName("subviews")) : nil;
}

int CountOf(id array) { return array != nil ? int(objc_msgSend<NSUInteger>(array, sel_registerName("count"))) : 0; }

} // namespace

// With three subviews this moves to index 2; with none it moves to -1, which leaves the iterator
// done.
void CWidgetIterator::Last() { MoveTo(CountOf(SubviewsOf(m_widget)) - 1); }

void CWidgetIterator::MoveTo(int index)
{
    // Kept even when out of range, so a walk that ran off one end can turn back: after Next from
    // the last of three children the index is 3, and Previous returns to 2.
    m_index = index;
    id subviews = SubviewsOf(m_widget);
    m_child = index >= 0 && index < CountOf(subviews)
                  ? GetOrAdaptWidget(objc_msgSend<id>(subviews, sel_registerName("objectAtIndex:"), NSUInteger(index)))
                  : nullptr;
}

bool IsInKeyWindow(IObject& object)
{
    id const window = static_cast<id>(object.GetNativeWindow());
    return window != nullptr && IsKeyWindow(window);
}

void WidgetToScreen(IWidget& widget, Core::C2DPoint& point)
{
    ViewPointToScreen(static_cast<id>(widget.GetNativeView()), point);
}

} // namespace Orvex::GUI
