#pragma once

#include "core/TCommand.h"
#include "core/TOwnership.h"
#include "gui/CDeletionWatch.h"
#include "gui/CWidgetEventsTarget.h"
#include "gui/IInputManager.h"
#include "gui/IKeyboardTarget.h"
#include "gui/IMouseTarget.h"
#include "gui/osx/CWidget.h"

namespace Orvex::GUI {

class ILightWidget;

/// The deepest, topmost light widget under the point (in the widget's coordinates) that is
/// enabled, takes the mouse and is hit by its own graphics; null when there is none. Shown
/// children only; a point on a child's left or top edge belongs to the parent.
ILightWidget* FindLightWidgetAt(ILightWidget* widget, Core::C2DPoint const& point);

/// The native widget that hosts a tree of light widgets: it draws the root's recursive
/// graphics (off-screen mode 2), routes mouse and keyboard input to the light widget under
/// the mouse, the one holding the mouse capture or the focused one, and keeps its size and
/// enabled state in step with the root's. [main-thread]
class CLightWidgetAdapter : public CWidget, public CWidgetEventsTarget
{
public:
    /// root: deleted with the adapter when owned; attached to the adapter for its whole life.
    CLightWidgetAdapter(ILightWidget* root, bool owned);
    /// Detaches the root, so that it never reaches the adapter once it is gone, and deletes
    /// it when owned.
    ~CLightWidgetAdapter() override;

    // IWidgetBase
    /// The root's flag and the native widget's.
    void SetAcceptsMouse(bool accepts) override;
    /// Given to the root.
    void SetCursor(ICursor* cursor) override;
    /// The hovered light widget's cursor; null while none is hovered.
    ICursor* GetCursor() override;

    // CWidget
    bool CreateNativeView(IWidget& parent) override;
    /// The mouse is inside only over light widgets that take it.
    bool IsMouseInside(Core::C2DPoint const& point) override;
    /// The root's recursive graphics.
    Graphics::I2DGraphics* GetGraphics() override;
    IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }
    IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardTarget; }

    // CWidgetEventsTarget
    /// Resizes the root's graphics, then the default handling.
    void OnSize(ISizeEvent const& event) override;
    /// Enables or disables the root, then the default handling.
    void OnEnable(IEnableEvent const& event) override;

    virtual ILightWidget* GetRootLightWidget() { return m_root.GetPointer(); }
    IInputManager& GetInputManager() { return m_inputManager; }

    /// Focus and mouse capture of the tree.
    class CInputManager : public IInputManager
    {
    public:
        explicit CInputManager(CLightWidgetAdapter* adapter) : m_adapter(adapter) {}
        /// The previous focus loses it; the native view takes or gives up the keyboard focus
        /// as w is set or null, and a focus kept by the view goes straight to w. When the loss
        /// takes w out of the tree or moves the focus elsewhere, w gets nothing. Returns the
        /// previous focus, null when it left the tree meanwhile (or the adapter went).
        ILightWidget* SetFocus(ILightWidget* w) override;
        ILightWidget* GetFocus() override { return m_focus; }
        ILightWidget* SetMouseCapture(ILightWidget* w) override;
        ILightWidget* GetMouseCapture() override { return m_capture; }
        bool IsMouseCapture(ILightWidget* w) override { return w == m_capture; }
        /// Also drops the hovered widget of the mouse routing and clears the watches of w and
        /// of the widgets below it.
        void ForgetWidget(ILightWidget* w) override;
        /// The deletion watches of the adapter, which a handler may delete with this manager.
        CDeletionWatch::CList& GetHostWatches();

        /// Holds a widget found before a handler runs; null once the widget left the tree
        /// (deleted, or removed with itself or an ancestor) or the adapter went.
        class CWatch
        {
        public:
            CWatch(CInputManager& manager, ILightWidget* widget);
            ~CWatch();
            CWatch(CWatch const&) = delete;
            CWatch& operator=(CWatch const&) = delete;
            ILightWidget* Get() const { return m_host.IsDeleted() ? nullptr : m_widget; }
            /// The adapter, and with it the manager, is gone: nothing of them may be touched.
            bool IsHostDeleted() const { return m_host.IsDeleted(); }

        private:
            friend class CInputManager;
            CInputManager& m_manager;
            CDeletionWatch m_host;
            ILightWidget* m_widget;
            CWatch* m_next;
        };

    private:
        CWatch* m_watches = nullptr; // innermost first
        ILightWidget* m_focus = nullptr;
        ILightWidget* m_capture = nullptr;
        CLightWidgetAdapter* m_adapter;
    };

    /// Routes the native widget's mouse events to the light widgets, translated into their
    /// coordinates.
    class CMouseTarget : public IMouseTarget
    {
    public:
        CMouseTarget(ILightWidget* root, CInputManager* inputManager) : m_root(root), m_inputManager(inputManager) {}
        void OnLeftButtonDown(IMouseEvent const& event) override;
        void OnLeftButtonUp(IMouseEvent const& event) override;
        /// Ignored: the clicks come from the button-up routing.
        void OnLeftClick(IMouseEvent const&) override {}
        void OnLeftDoubleClick(IMouseEvent const& event) override;
        void OnRightButtonDown(IMouseEvent const& event) override;
        void OnRightButtonUp(IMouseEvent const& event) override;
        void OnRightClick(IMouseEvent const&) override {}
        void OnRightDoubleClick(IMouseEvent const& event) override;
        void OnMouseEnter(IMouseEvent const& event) override;
        void OnMouseHover(IMouseEvent const& event) override;
        void OnMouseMove(IMouseEvent const& event) override;
        void OnMouseLeave(IEvent const& event) override;
        void OnMouseDrag(IMouseEvent const& event) override;
        /// To the focused light widget, wherever the mouse is.
        void OnMouseWheel(IMouseWheelEvent const& event) override;

        ILightWidget* GetHovered() const { return m_hovered; }
        /// The hovered widget is dropped, unnotified, when it is w or lies below w.
        void ForgetWidget(ILightWidget* w);

    private:
        using THandler = void (IMouseTarget::*)(IMouseEvent const&);
        ILightWidget* Hit(IMouseEvent const& event);
        ILightWidget* CaptureOrHit(IMouseEvent const& event);
        void ButtonDown(IMouseEvent const& event, THandler down);
        void ButtonUp(IMouseEvent const& event, THandler up, THandler click);

        ILightWidget* m_root;
        ILightWidget* m_hovered = nullptr;
        CInputManager* m_inputManager;
    };

    /// Routes key and focus events to the focused light widget.
    class CKeyboardTarget : public IKeyboardTarget
    {
    public:
        explicit CKeyboardTarget(CInputManager* inputManager) : m_inputManager(inputManager) {}
        void OnKeyDown(IKeyEvent const& event) override;
        void OnKeyUp(IKeyEvent const& event) override;
        void OnModifierKey(IKeyEvent const& event) override;
        /// The focused light widget's answer; false without focus.
        bool AcceptsKey() override;
        void OnFocusGained(IEvent const& event) override;
        /// The native view lost the focus: no light widget keeps it.
        void OnFocusLost(IEvent const& event) override;

    private:
        IKeyboardTarget* Focused();

        CInputManager* m_inputManager;
    };

private:
    void OnRootResized();
    void OnRootEnabled();

    Core::TOwnership<ILightWidget> m_root;
    CInputManager m_inputManager;
    CMouseTarget m_mouseTarget;
    CKeyboardTarget m_keyboardTarget;
    Core::TCommand<CLightWidgetAdapter> m_resizeCommand;
    Core::TCommand<CLightWidgetAdapter> m_enableCommand;
};

} // namespace Orvex::GUI
