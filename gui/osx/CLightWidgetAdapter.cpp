/*
 * Hosts a tree of light widgets inside one native view and turns the view's events into calls on
 * single widgets. For button and hover events the capture, or else FindLightWidgetAt, picks the
 * receiver, and Deliver shifts the positions into its coordinates; key events go to the focus.
 * CInputManager holds focus and capture for both routing targets, while CMouseTarget remembers the
 * hovered widget. Handlers may delete widgets or the adapter itself, which is why CWatch and
 * CDeletionWatch objects surround many of the calls. Size and enabled state travel both ways
 * between root and view.
 */
#include "gui/osx/CLightWidgetAdapter.h"

#include <memory>

#include "core/I2DGraphics.h"
#include "gui/CTranslatedMouseEvent.h"
#include "gui/IEnableEvent.h"
#include "gui/ILightWidget.h"
#include "gui/IMouseEvent.h"
#include "gui/IMouseWheelEvent.h"
#include "gui/ISizeEvent.h"

namespace Orvex::GUI {

namespace {

// The edges are excluded on all four sides: with x 10 and width 20, 11 and 29 are inside while 10
// and 30 are not. Two children that touch leave their common edge to what lies behind them.
bool StrictlyInside(Core::C2DPoint const& p, Core::C2DRectangle const& r)
{
    return p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height;
}

/// The event as w sees it: positions relative to w's top-left corner.
Private::CTranslatedMouseEvent Translated(IMouseEvent const& event, ILightWidget* w)
{
    // For a widget at (30, 40) in the window the translation is (-30, -40), so an event at (35,
    // 50) is seen at (5, 10).
    Private::CTranslatedMouseEvent translated(&event);
    translated.translation = w->GetPositionInWindow();
    translated.translation.Negate();
    return translated;
}

void Deliver(ILightWidget* w, void (IMouseTarget::*handler)(IMouseEvent const&), IMouseEvent const& event)
{
    Private::CTranslatedMouseEvent const translated = Translated(event, w);
    (w->GetMouseTarget()->*handler)(translated);
}

void DeliverLeave(ILightWidget* w, IMouseEvent const& event)
{
    Private::CTranslatedMouseEvent const translated = Translated(event, w);
    w->GetMouseTarget()->OnMouseLeave(translated);
}

bool HitsItself(ILightWidget* w, IMouseEvent const& event) { return w->HitTest(Translated(event, w).GetPosition()); }

/// held is w or lies below it.
bool IsAtOrBelow(ILightWidget* held, ILightWidget* w)
{
    // Walks up from held, so the parent links between held and w must still be intact when this is
    // called. A null held runs no step and gives false.
    for (ILightWidget* it = held; it != nullptr; it = it->GetParent())
        if (it == w)
            return true;
    return false;
}

} // namespace

ILightWidget* FindLightWidgetAt(ILightWidget* widget, Core::C2DPoint const& point)
{
    if (widget == nullptr || !widget->IsShown())
        return nullptr;
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> it(widget->CreateChildrenIterator());
    for (it->Last(); !it->IsDone(); it->Previous())
    {
        ILightWidget& child = it->GetCurrentMutable();
        if (!child.IsShown())
            continue;
        Core::C2DRectangle const r(child.GetPosition(), child.GetSize());
        if (!StrictlyInside(point, r))
            continue;
        // A child at (30, 40) sees the point (35, 50) as (5, 10). When nothing in its subtree
        // takes the mouse, the loop goes on to the siblings behind it.
        Core::C2DPoint local = point;
        local += Core::C2DPoint(-r.x, -r.y);
        if (ILightWidget* found = FindLightWidgetAt(&child, local))
            return found;
    }
    // Tested after the children and for this widget alone: a disabled widget, or one that refuses
    // the mouse, can still have a descendant that is found, whereas a hidden one ends the search
    // of its subtree at the top.
    if (widget->IsEnabled() && widget->AcceptsMouse() && widget->HitTest(point))
        return widget;
    return nullptr;
}

// The adapter

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, bool owned)
    : CWidgetEventsTarget(&NativeEventsHandler()), m_root(root, owned ? 1 : 0), m_inputManager(this),
      m_mouseTarget(root, &m_inputManager), m_keyboardTarget(&m_inputManager),
      m_resizeCommand(this, &CLightWidgetAdapter::OnRootResized),
      m_enableCommand(this, &CLightWidgetAdapter::OnRootEnabled)
{
    SetOffscreenMode(2);
    root->AttachToHost(this, &m_inputManager);
    root->GetEnabledChangedEvent().Connect(&m_enableCommand);
    root->GetGraphics()->GetSizeChangedEvent().ConnectRef(m_resizeCommand);
    // The commands report later changes only, so the present size and enabled state are taken over
    // by hand.
    SetSizeImpl(root->GetGraphics()->GetSize());
    SetEnabled(root->IsEnabled());
}

CLightWidgetAdapter::~CLightWidgetAdapter()
{
    ILightWidget* root = m_root.GetPointer();
    // The commands are members of the adapter while the events belong to the root, which outlives
    // it when not owned; a connection left behind would call into a destroyed command.
    root->GetEnabledChangedEvent().Disconnect(&m_enableCommand);
    root->GetGraphics()->GetSizeChangedEvent().Disconnect(&m_resizeCommand);
    // An owned root is deleted after the input manager is gone: it must not reach it.
    root->AttachToHost(nullptr, nullptr);
}

void CLightWidgetAdapter::OnRootResized() { SetSizeImpl(m_root.GetPointer()->GetGraphics()->GetSize()); }

void CLightWidgetAdapter::OnRootEnabled() { SetEnabled(m_root.GetPointer()->IsEnabled()); }

void CLightWidgetAdapter::SetAcceptsMouse(bool accepts)
{
    m_root.GetPointer()->SetAcceptsMouse(accepts);
    CWidget::SetAcceptsMouse(accepts);
}

void CLightWidgetAdapter::SetCursor(ICursor* cursor) { m_root.GetPointer()->SetCursor(cursor); }

// Not the counterpart of SetCursor, which hands its cursor to the root: with the mouse over a
// child, the child's cursor is returned.
ICursor* CLightWidgetAdapter::GetCursor()
{
    ILightWidget* hovered = m_mouseTarget.GetHovered();
    return hovered != nullptr ? hovered->GetCursor() : nullptr;
}

bool CLightWidgetAdapter::CreateNativeView(IWidget& parent)
{
    return CreateView(static_cast<id>(parent.GetNativeView()), objc_getClass("NSView"), "CLightWidgetAdapter");
}

bool CLightWidgetAdapter::IsMouseInside(Core::C2DPoint const& point)
{
    return AcceptsMouse() && FindLightWidgetAt(m_root.GetPointer(), point) != nullptr;
}

Graphics::I2DGraphics* CLightWidgetAdapter::GetGraphics() { return m_root.GetPointer()->GetRecursiveGraphics(); }

void CLightWidgetAdapter::OnSize(ISizeEvent const& event)
{
    m_root.GetPointer()->GetGraphics()->SetSize(event.GetSize());
    CWidgetEventsTarget::OnSize(event);
}

void CLightWidgetAdapter::OnEnable(IEnableEvent const& event)
{
    m_root.GetPointer()->SetEnabled(event.IsEnabled());
    CWidgetEventsTarget::OnEnable(event);
}

// Input manager

ILightWidget* CLightWidgetAdapter::CInputManager::SetFocus(ILightWidget* w)
{
    // Both widgets are watched because the focus handlers below may delete either. previous is
    // made before next and destroyed after it, which is the order the watch list needs.
    CWatch const previous(*this, m_focus);
    CWatch const next(*this, w);
    // Set before any handler runs: a handler that asks for the focus sees the new one, and
    // CKeyboardTarget::OnFocusGained finds w through it.
    m_focus = w;
    Private::CDummyEvent dummy;
    if (previous.Get() != nullptr && previous.Get() != w)
    {
        previous.Get()->GetKeyboardTarget()->OnFocusLost(dummy);
        // The handler deleted the adapter, took w out of the tree or focused another.
        if (next.IsHostDeleted() || next.Get() != w || m_focus != w)
            return previous.Get();
    }
    // Setting w while the view is unfocused asks the view for the focus; a null w while the view
    // has it gives it up. With a null w and an unfocused view neither branch runs.
    bool const adapterFocused = m_adapter->IsFocused();
    if (adapterFocused != (w != nullptr))
        m_adapter->SetFocus(w != nullptr); // the native focus events reach w through the routing
    else if (w != nullptr) // the adapter is focused already: w gains the focus at once
        w->GetKeyboardTarget()->OnFocusGained(dummy);
    return previous.Get();
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetMouseCapture(ILightWidget* w)
{
    ILightWidget* previous = m_capture;
    m_capture = w;
    return previous;
}

CDeletionWatch::CList& CLightWidgetAdapter::CInputManager::GetHostWatches() { return m_adapter->GetDeletionWatches(); }

CLightWidgetAdapter::CInputManager::CWatch::CWatch(CInputManager& manager, ILightWidget* widget)
    : m_manager(manager), m_host(manager.GetHostWatches()), m_widget(widget), m_next(manager.m_watches)
{
    // Pushed on the front of the list, and the destructor pops the front, so watches must end in
    // the reverse order of their creation.
    manager.m_watches = this;
}

CLightWidgetAdapter::CInputManager::CWatch::~CWatch()
{
    // Once the adapter is gone m_manager refers to a destroyed object, so the list is touched only
    // while the adapter lives.
    if (!m_host.IsDeleted())
        m_manager.m_watches = m_next;
}

void CLightWidgetAdapter::CInputManager::ForgetWidget(ILightWidget* w)
{
    // The watches are cleared too, so that a SetFocus still on the stack sees that its widget
    // left. No widget is notified of what it loses here.
    for (CWatch* watch = m_watches; watch != nullptr; watch = watch->m_next)
        if (IsAtOrBelow(watch->m_widget, w))
            watch->m_widget = nullptr;
    if (IsAtOrBelow(m_focus, w))
        m_focus = nullptr;
    if (IsAtOrBelow(m_capture, w))
        m_capture = nullptr;
    m_adapter->m_mouseTarget.ForgetWidget(w);
}

// Mouse routing

void CLightWidgetAdapter::CMouseTarget::ForgetWidget(ILightWidget* w)
{
    if (IsAtOrBelow(m_hovered, w))
        m_hovered = nullptr;
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::Hit(IMouseEvent const& event)
{
    return FindLightWidgetAt(m_root, event.GetPosition());
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::CaptureOrHit(IMouseEvent const& event)
{
    ILightWidget* capture = m_inputManager->GetMouseCapture();
    return capture != nullptr ? capture : Hit(event);
}

void CLightWidgetAdapter::CMouseTarget::ButtonDown(IMouseEvent const& event, THandler down)
{
    // While one button holds the capture, a second one pressed elsewhere goes to the same widget.
    // A press over no widget leaves the capture null.
    ILightWidget* target = CaptureOrHit(event);
    // Captured before delivery, so that the handler can change the capture and a widget deleted by
    // it is forgotten again.
    m_inputManager->SetMouseCapture(target);
    if (target != nullptr)
        Deliver(target, down, event);
}

void CLightWidgetAdapter::CMouseTarget::ButtonUp(IMouseEvent const& event, THandler up, THandler click)
{
    // The target may come from the hit test, but only a widget that held the capture gets the
    // click: a release without a captured press yields the button-up alone.
    ILightWidget* capture = m_inputManager->GetMouseCapture();
    ILightWidget* target = capture != nullptr ? capture : Hit(event);
    if (target != nullptr)
    {
        CDeletionWatch const host(m_inputManager->GetHostWatches());
        Deliver(target, up, event);
        if (host.IsDeleted())
            return;
        // The handler may have deleted its widget, which then is no longer the capture.
        if (capture != nullptr && m_inputManager->GetMouseCapture() == capture)
        {
            Deliver(capture, click, event);
            if (host.IsDeleted())
                return;
        }
    }
    // With left and right both held, releasing one keeps the capture for the other; the last
    // release ends it.
    if (!event.IsAnyButtonDown())
        m_inputManager->SetMouseCapture(nullptr);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
    ButtonDown(event, &IMouseTarget::OnLeftButtonDown);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonUp(IMouseEvent const& event)
{
    ButtonUp(event, &IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonDown(IMouseEvent const& event)
{
    ButtonDown(event, &IMouseTarget::OnRightButtonDown);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonUp(IMouseEvent const& event)
{
    ButtonUp(event, &IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftDoubleClick(IMouseEvent const& event)
{
    if (ILightWidget* target = CaptureOrHit(event))
        Deliver(target, &IMouseTarget::OnLeftDoubleClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnRightDoubleClick(IMouseEvent const& event)
{
    if (ILightWidget* target = CaptureOrHit(event))
        Deliver(target, &IMouseTarget::OnRightDoubleClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseEnter(IMouseEvent const& event)
{
    m_hovered = nullptr;
    if (ILightWidget* hit = Hit(event))
    {
        // Hovered first: a widget deleted by its handler is forgotten again.
        m_hovered = hit;
        Deliver(hit, &IMouseTarget::OnMouseEnter, event);
    }
}

// Turns moves into enter, hover and leave. Going from A to B without a capture, A gets its leave,
// the widget under the mouse is looked up again and B gets an enter; the next move over B is a
// hover.
void CLightWidgetAdapter::CMouseTarget::OnMouseHover(IMouseEvent const& event)
{
    CDeletionWatch const host(m_inputManager->GetHostWatches()); // a handler may delete the adapter
    ILightWidget* s = CaptureOrHit(event);
    // A captured widget that the mouse has just left gets its leave here and then, further down, a
    // hover in the same call, as it still follows the mouse.
    if (s != nullptr && m_inputManager->IsMouseCapture(s) && s->IsMouseOver() && !HitsItself(s, event))
    {
        m_hovered = nullptr;
        DeliverLeave(s, event);
        if (host.IsDeleted() || !m_inputManager->IsMouseCapture(s))
            return; // deleted by its handler
    }
    if (m_hovered != nullptr)
    {
        if (m_hovered == s)
        {
            Deliver(s, &IMouseTarget::OnMouseHover, event);
            return;
        }
        Private::CEvent const leave(event.GetNativeEvent());
        ILightWidget* left = m_hovered;
        m_hovered = nullptr;
        left->GetMouseTarget()->OnMouseLeave(leave);
        if (host.IsDeleted())
            return;
        // The handler may have changed the tree under the mouse, s included.
        s = CaptureOrHit(event);
    }
    if (s == nullptr)
    {
        m_hovered = nullptr;
        return;
    }
    // A captured widget keeps receiving moves outside itself but is not entered.
    if (m_inputManager->IsMouseCapture(s) && !HitsItself(s, event))
    {
        Deliver(s, &IMouseTarget::OnMouseHover, event);
        return;
    }
    m_hovered = s;
    Deliver(s, &IMouseTarget::OnMouseEnter, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseMove(IMouseEvent const& event)
{
    if (ILightWidget* hit = Hit(event))
        Deliver(hit, &IMouseTarget::OnMouseMove, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseDrag(IMouseEvent const& event)
{
    ILightWidget* capture = m_inputManager->GetMouseCapture();
    if (capture == nullptr)
        return;
    CDeletionWatch const host(m_inputManager->GetHostWatches()); // a handler may delete the adapter
    if (m_hovered == nullptr && HitsItself(capture, event))
    {
        m_hovered = capture;
        Deliver(capture, &IMouseTarget::OnMouseEnter, event);
        // The host is tested first: this object is part of the adapter, so m_inputManager may not
        // even be read once the adapter is gone.
        if (host.IsDeleted() || m_inputManager->GetMouseCapture() != capture)
            return; // deleted by its handler
    }
    Deliver(capture, &IMouseTarget::OnMouseDrag, event);
    if (host.IsDeleted() || m_inputManager->GetMouseCapture() != capture)
        return;
    if (m_hovered != nullptr && capture->IsMouseOver() && !HitsItself(capture, event))
    {
        DeliverLeave(capture, event);
        m_hovered = nullptr;
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(IEvent const& event)
{
    if (m_hovered == nullptr)
        return;
    // The member is cleared first and nothing of this object is read after the call, so no
    // deletion watch is needed here.
    ILightWidget* left = m_hovered;
    m_hovered = nullptr;
    left->GetMouseTarget()->OnMouseLeave(event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseWheel(IMouseWheelEvent const& event)
{
    if (ILightWidget* focus = m_inputManager->GetFocus())
        focus->GetMouseTarget()->OnMouseWheel(event);
}

// Keyboard routing

IKeyboardTarget* CLightWidgetAdapter::CKeyboardTarget::Focused()
{
    // Looked up anew for each event, so a focus change made by one handler applies from the next
    // event on.
    ILightWidget* focus = m_inputManager->GetFocus();
    return focus != nullptr ? focus->GetKeyboardTarget() : nullptr;
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyDown(IKeyEvent const& event)
{
    if (IKeyboardTarget* target = Focused())
        target->OnKeyDown(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyUp(IKeyEvent const& event)
{
    if (IKeyboardTarget* target = Focused())
        target->OnKeyUp(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnModifierKey(IKeyEvent const& event)
{
    if (IKeyboardTarget* target = Focused())
        target->OnModifierKey(event);
}

bool CLightWidgetAdapter::CKeyboardTarget::AcceptsKey()
{
    IKeyboardTarget* target = Focused();
    return target != nullptr && target->AcceptsKey();
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusGained(IEvent const& event)
{
    if (IKeyboardTarget* target = Focused())
        target->OnFocusGained(event);
}

// The native event is not passed on: SetFocus sends the old focus a dummy one. A view that regains
// the focus later finds no light widget focused unless one was set meanwhile.
void CLightWidgetAdapter::CKeyboardTarget::OnFocusLost(IEvent const&) { m_inputManager->SetFocus(nullptr); }

} // namespace Orvex::GUI
