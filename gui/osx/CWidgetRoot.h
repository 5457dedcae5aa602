#pragma once

#include "core/CEventProvider.h"
#include "platform/objc/runtime.h"
#include "core/TArgEventProvider.h"
#include "gui/CDeletionWatch.h"
#include "gui/IEvent.h"
#include "gui/IWidget.h"
#include "gui/IWindowProc.h"

namespace Orvex::GUI {

class ICursor;

namespace Private {

/// A plain event that only carries a native call.
class CEvent : public IEvent
{
public:
    explicit CEvent(INativeEvent* nativeEvent) : m_nativeEvent(nativeEvent) {}
    INativeEvent* GetNativeEvent() const override { return m_nativeEvent; }

private:
    INativeEvent* m_nativeEvent;
};

} // namespace Private

/// The root of the native widgets: keeps the widget's state while no view exists and reads it
/// back from the view once one does. [main-thread]
class CWidgetRoot : public virtual IWidget, public IWindowProc
{
public:
    CWidgetRoot();
    ~CWidgetRoot() override;
    CWidgetRoot(CWidgetRoot const&) = delete;
    CWidgetRoot& operator=(CWidgetRoot const&) = delete;

    // IEnable
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
    void SetEnabled(bool enabled) override;

    // I2DSize
    Core::C2DSize GetSize() const override { return GetSizeImpl(); }
    Core::IEventProvider& GetSizeChangedEvent() override { return GetSizeChangedEventImpl(); }
    void SetSize(Core::C2DSize const& size) override { SetSizeImpl(size); }

    // IObject
    void* GetNativeWindow() override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_visible; }
    bool IsShown() const override;
    Core::IEventProvider& GetVisibleChangedEvent() override { return m_visibleChangedEvent; }
    void SetPosition(Core::C2DPoint const& position) override;
    void MoveBy(Core::C2DPoint const& offset) override;
    Core::C2DPoint GetPosition() override;
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool IsFocused() const override;
    Core::IEventProvider& GetFocusChangedEvent() override { return m_focusChangedEvent; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_opacityChangedEvent; }
    Core::TIArgEventProvider<IEvent const&>& GetEventNotifier() override { return m_eventNotifier; }

    // IWidgetBase
    void SetAutoFocus(bool autoFocus) override { m_autoFocus = autoFocus; }
    bool IsAutoFocus() const override { return m_autoFocus; }
    bool IsMouseOver() const override { return m_mouseOver; }
    bool HitTest(Core::C2DPoint const& point) override;
    Core::TIArgEventProvider<Core::C2DPoint const&>& GetMouseMoveEvent() override { return m_mouseMoveEvent; }
    Core::IEventProvider& GetMouseOverChangedEvent() override { return m_mouseOverChangedEvent; }
    void SetAcceptsMouse(bool accepts) override { m_acceptsMouse = accepts; }
    bool AcceptsMouse() const override { return m_acceptsMouse; }
    void Invalidate() override;
    /// Clones the new cursor before letting the held one go, so the held one may be passed.
    void SetCursor(ICursor* cursor) override;
    ICursor* GetCursor() override { return m_cursor; }
    Core::C2DPoint GetPositionInWindow() override { return GetNativePositionInWindow(); }

    // IWidget
    void* GetNativeView() override { return m_view; }
    /// The widget of the superview, adopting a foreign one; null for a window's content view
    /// or a view without a superview.
    IWidget* GetParent() override;
    Containers::I2WaysIterator<IWidget*>* CreateChildrenIterator() override;
    void PlaceAbove(IWidget& sibling) override;
    void SendToBack() override;
    void SetParent(IWidget& parent) override;
    Core::C2DPoint GetNativePositionInWindow() override;
    Core::C2DPoint GetScreenPosition() override;

    // ISystemObject
    void Destroy() override;
    Core::IEventProvider& GetDestroyEvent() override { return m_destroyEvent; }
    bool IsCreated() const override { return m_view != nullptr; }
    Core::C2DSize GetClientSize() override;
    Core::C2DRectangle GetRectangle() override;

    virtual void SetSizeImpl(Core::C2DSize const& size);
    virtual Core::C2DSize GetSizeImpl() const;
    virtual Core::IEventProvider& GetSizeChangedEventImpl() { return m_sizeChangedEvent; }
    /// Notified first in the destructor, while the widget can still be queried.
    virtual Core::IEventProvider& GetObjectDeletedEvent() { return m_objectDeletedEvent; }
    /// Marks the deletion watches of the widget when it goes: a handler may delete it.
    CDeletionWatch::CList& GetDeletionWatches() { return m_watches; }

protected:
    /// The view, borrowed from the derived class that creates and releases it.
    id View() const { return m_view; }
    void SetView(id view) { m_view = view; }
    void SetMouseOver(bool over) { m_mouseOver = over; }
    /// The flags as the view reports them, without touching the view or notifying.
    void StoreEnabled(bool enabled) { m_enabled = enabled; }
    void StoreVisible(bool visible) { m_visible = visible; }

    Core::CEventProvider m_mouseOverChangedEvent;
    Core::CEventProvider m_objectDeletedEvent;
    Core::CEventProvider m_destroyEvent;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_focusChangedEvent;
    Core::TArgEventProvider<Core::C2DPoint const&> m_mouseMoveEvent;
    Core::TArgEventProvider<IEvent const&> m_eventNotifier;
    Core::CEventProvider m_opacityChangedEvent;
    Core::CEventProvider m_enabledChangedEvent;
    Core::CEventProvider m_visibleChangedEvent;

private:
    CDeletionWatch::CList m_watches;
    id m_view = nullptr;
    ICursor* m_cursor = nullptr;
    bool m_mouseOver = false;
    bool m_enabled = true;
    mutable Core::C2DSize m_size;
    bool m_visible = true;
    Core::C2DPoint m_position;
    float m_opacity = 1.0f;
    bool m_acceptsMouse = true;
    bool m_autoFocus = false;
};

/// Walks the child widgets of a widget's view, back to front; a foreign subview is adopted
/// when the walk reaches it. Every move looks the child up anew. [main-thread]
class CWidgetIterator : public Containers::I2WaysIterator<IWidget*>
{
public:
    /// widget: borrowed; must outlive the iterator.
    explicit CWidgetIterator(IWidget& widget) : m_widget(widget) {}

    bool IsDone() const override { return m_child == nullptr; }
    void Reset() override { m_child = nullptr; }
    void First() override { MoveTo(0); }
    void Next() override { MoveTo(m_index + 1); }
    /// Null when done.
    IWidget* const& GetCurrent() const override { return m_child; }
    IWidget*& GetCurrentMutable() override { return m_child; }
    void Last() override;
    void Previous() override { MoveTo(m_index - 1); }

private:
    void MoveTo(int index);

    IWidget& m_widget;
    IWidget* m_child = nullptr;
    int m_index = -1;
};

/// The object's native window is the key window.
bool IsInKeyWindow(IObject& object);
/// point: from the widget's coordinates (top-left origin) to the screen's, in place.
void WidgetToScreen(IWidget& widget, Core::C2DPoint& point);

} // namespace Orvex::GUI
