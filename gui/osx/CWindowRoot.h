#pragma once

#include "core/C2DPoint.h"
#include "core/C2DSize.h"
#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "core/TArgEventProvider.h"
#include "core/TCommand.h"
#include "core/TOwnership.h"
#include "gui/CDefaultButtonManager.h"
#include "gui/IEvent.h"
#include "gui/IWindow.h"
#include "gui/IWindowProc.h"
#include "platform/objc/runtime.h"

namespace Orvex::GUI {

class IWidget;

/// The platform-neutral half of every window: keeps the window's state while no native window
/// exists, applies it to the native window once one does and reads it back afterwards, and owns
/// the window's events, content widget record and default button manager. The native window
/// class (CWindowBase) supplies the content widget, the event procedure, the timer provider and
/// thread invoker, and creates and destroys the native window. [main-thread]
class CWindowRoot : public virtual IWindow, public virtual IWindowProc
{
public:
    CWindowRoot();
    /// Forgets the native window, disconnects from the content widget, then destroys the default
    /// button manager before deleting an owned content widget.
    ~CWindowRoot() override;
    CWindowRoot(CWindowRoot const&) = delete;
    CWindowRoot& operator=(CWindowRoot const&) = delete;

    // IEnable. The flag is stored only: native windows are not disabled.
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
    void SetEnabled(bool enabled) override;

    // I2DSize: the outer frame size.
    /// (0, 0) while no native window exists; else the frame size, which is also stored.
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    /// Stored, and applied to the native window keeping its top edge.
    void SetSize(Core::C2DSize const& size) override;

    // IObject
    /// The parent window of the native window, or null.
    void* GetNativeWindow() override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_visible; }
    bool IsShown() const override;
    Core::IEventProvider& GetVisibleChangedEvent() override { return m_visibleChangedEvent; }
    /// Top-left screen position of the frame.
    void SetPosition(Core::C2DPoint const& position) override;
    void MoveBy(Core::C2DPoint const& offset) override;
    /// Read from the native window (and stored) once one exists.
    Core::C2DPoint GetPosition() override;
    /// Also makes the window key.
    void BringToFront() override;
    /// The alpha is not exactly 1, or no native window exists.
    bool IsTransparent() const override;
    /// True makes the window key; false does nothing (AppKit has no way to give key status up
    /// without naming the window that takes it).
    void SetFocus(bool focus) override;
    bool IsFocused() const override;
    Core::IEventProvider& GetFocusChangedEvent() override { return m_focusChangedEvent; }
    /// Clamped to 0..1; notifies only on a change.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_opacityChangedEvent; }
    Core::TIArgEventProvider<IEvent const&>& GetEventNotifier() override { return m_eventNotifier; }

    // IWindow
    void* GetNativeHandle() override { return m_window; }
    void Show() override;
    void SetTitle(char const* title) override;
    char const* GetTitle() override;
    CDefaultButtonManager& GetDefaultButtonManager() override { return m_defaultButtonManager; }
    void SetCloseOnEscape(bool close) override { m_closeOnEscape = close; }
    ISystemObject& GetSystemObject() override { return *this; }

    // ISystemObject
    /// Closes the native window.
    void Destroy() override;
    Core::IEventProvider& GetDestroyEvent() override { return m_destroyEvent; }
    bool IsCreated() const override { return m_window != nullptr; }
    /// (0, 0) while no native window exists; else the content size.
    Core::C2DSize GetClientSize() override;
    /// The native content rectangle of the frame.
    Core::C2DRectangle GetRectangle() override;

protected:
    id NativeWindow() const { return m_window; }
    void SetNativeWindow(id window) { m_window = window; }
    bool ClosesOnEscape() const { return m_closeOnEscape; }
    /// The stored state that creation applies.
    Core::C2DPoint StoredPosition() const { return m_position; }
    Core::C2DSize StoredSize() const { return m_size; }
    char const* StoredTitle() const { return m_title.GetString(); }

    /// The content widget as set (not the content view's widget, see GetContentWidget).
    IWidget* StoredContentWidget() const { return m_contentWidget.GetPointer(); }
    /// Disconnects the size follower from the stored widget, deletes that widget when owned
    /// unless it is the new one, and stores the new one with its flag.
    void ReplaceContentWidget(IWidget* widget, bool owned);
    /// Connects the size follower to the stored widget's size-changed event.
    void FollowContentWidgetSize();

    /// Runs when the content widget reports a new size: the frame grows or shrinks by the
    /// difference between the widget's size and the content rectangle's, keeping decorations.
    void OnContentSizeChanged();
    /// Runs when the content widget is deleted elsewhere: the window forgets it.
    void OnContentWidgetDeleted();
    /// Disconnects the size follower and the deletion listener from a widget (null: nothing).
    void Unfollow(IWidget* widget);

    Core::CEventProvider m_destroyEvent;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_focusChangedEvent;
    Core::CEventProvider m_opacityChangedEvent;
    Core::CEventProvider m_enabledChangedEvent;
    Core::CEventProvider m_visibleChangedEvent;
    Core::TArgEventProvider<IEvent const&> m_eventNotifier;

private:
    id m_window = nullptr;
    Core::CCharString m_title;
    bool m_enabled = true;
    mutable Core::C2DSize m_size;
    bool m_visible = true;
    Core::C2DPoint m_position;
    float m_opacity = 1.0f;
    // Declared in the order that destruction needs reversed: the manager goes before an owned
    // content widget, whose subtree may hold the registered buttons.
    Core::TOwnership<IWidget> m_contentWidget;
    Core::TCommand<CWindowRoot> m_contentSizeCommand;
    Core::TCommand<CWindowRoot> m_contentDeletedCommand;
    CDefaultButtonManager m_defaultButtonManager;
    bool m_closeOnEscape = false;
};

} // namespace Orvex::GUI
