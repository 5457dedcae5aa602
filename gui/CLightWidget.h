#pragma once

#include <list>
#include <memory>
#include <unordered_map>

#include "core/CEventProvider.h"
#include "core/TArgCommand.h"
#include "core/TArgEventProvider.h"
#include "core/TCommand.h"
#include "core/TOwnership.h"
#include "core/I2DGraphics.h"
#include "gui/CCoverIndex.h"
#include "gui/CDeletionWatch.h"
#include "gui/CKeyboardTarget.h"
#include "gui/CMouseTarget.h"
#include "gui/ILightWidget.h"

namespace Orvex::Graphics {
class IBitmap;
}

namespace Orvex::GUI {

/// The implementation every light widget derives from: tree, state, focus, invalidation and
/// the recursive drawing of a subtree (clipped to each parent, optionally buffered, with
/// opacity). A derived class supplies GetGraphics and, when it takes input, its default
/// targets, and calls ConnectGraphicsEvents at the end of its constructor and
/// DisconnectGraphicsEvents first in its destructor. [main-thread], no locks.
class CLightWidget : public virtual ILightWidget
{
public:
    CLightWidget();
    /// Deletes the owned children (without invalidating: their area lies within this one's)
    /// and lets the others go. The input manager forgets this widget and its subtree, and a
    /// light parent still holding it lets it go and invalidates the area it covered.
    ~CLightWidget() override;
    CLightWidget(CLightWidget const&) = delete;
    CLightWidget& operator=(CLightWidget const&) = delete;

    // IEnable
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }

    // I2DSize: the size of the graphics
    void SetSize(Core::C2DSize const& size) override { SetSizeImpl(size); }
    Core::C2DSize GetSize() const override { return GetSizeImpl(); }
    Core::IEventProvider& GetSizeChangedEvent() override { return GetSizeChangedEventImpl(); }

    // IObject
    /// The host's native window; null without host.
    void* GetNativeWindow() override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_visible; }
    /// Visible, with a shown light parent or, at the root, a shown host.
    bool IsShown() const override;
    Core::IEventProvider& GetVisibleChangedEvent() override { return m_visibleChangedEvent; }
    void SetPosition(Core::C2DPoint const& position) override;
    void MoveBy(Core::C2DPoint const& offset) override;
    Core::C2DPoint GetPosition() override { return m_position; }
    /// Moves the widget to the end of its parent's children (drawn last).
    void BringToFront() override;
    /// The graphics are transparent or the opacity is below 1.
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool IsFocused() const override;
    Core::IEventProvider& GetFocusChangedEvent() override { return m_focusChangedEvent; }
    /// Not clamped.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_opacityChangedEvent; }
    Core::TIArgEventProvider<IEvent const&>& GetEventNotifier() override { return m_eventNotifier; }

    // IWidgetBase
    void SetAutoFocus(bool autoFocus) override;
    bool IsAutoFocus() const override { return m_autoFocus; }
    bool IsMouseOver() const override { return m_mouseOver; }
    /// The widget's own graphics only.
    bool HitTest(Core::C2DPoint const& point) override;
    Core::TIArgEventProvider<Core::C2DPoint const&>& GetMouseMoveEvent() override { return m_mouseMoveEvent; }
    Core::IEventProvider& GetMouseOverChangedEvent() override { return m_mouseOverChangedEvent; }
    void SetAcceptsMouse(bool accepts) override { m_acceptsMouse = accepts; }
    bool AcceptsMouse() const override { return m_acceptsMouse; }
    /// Narrowed by the parent's area and the opaque siblings above, then passed up to the
    /// host; notifies the redraw events unless the rectangle is empty or the widget not shown.
    void InvalidateRect(Core::C2DRectangle const& rectangle) override;
    void Invalidate() override;
    /// Clones the new cursor before letting the held one go, so the held one may be passed.
    void SetCursor(ICursor* cursor) override;
    ICursor* GetCursor() override { return m_cursor; }
    /// The widget's origin in the host's coordinates.
    Core::C2DPoint GetPositionInWindow() override;

    // ILightWidget
    IWidget* GetHostWidget() override;
    IInputManager* GetInputManager() override;
    void AttachToHost(IWidget* host, IInputManager* inputManager) override;
    ILightWidget* GetParent() override { return m_parent; }
    void SetParent(ILightWidget* parent, bool owned) override;
    void AddChild(ILightWidget* child, bool owned) override;
    bool RemoveChild(ILightWidget* child) override;
    /// Invalidates and lets go of every child in order, deleting the owned ones; the others
    /// are left without parent.
    void RemoveAllChildren() override;
    Containers::I2WaysIterator<ILightWidget>* CreateChildrenIterator() override;
    Graphics::I2DGraphics const* GetConstGraphics() const override;
    Graphics::I2DGraphics* GetRecursiveGraphics() override { return &m_recursiveGraphics; }
    IKeyboardTarget* GetKeyboardTarget() override { return &m_lightKeyboardTarget; }
    IMouseTarget* GetMouseTarget() override { return &m_lightMouseTarget; }
    Core::TValue<EWidgetState>& GetState() override { return m_state; }
    /// Turning buffering off deletes the buffer.
    void SetBuffered(bool buffered) override;
    bool IsBuffered() const override;

    // CLightWidget
    virtual Core::C2DPoint GetScreenPosition();
    /// Notified after every accepted InvalidateRect.
    virtual Core::IEventProvider& GetRedrawEvent() { return m_redrawEvent; }
    /// Notified with the rectangle (widget coordinates) of every accepted InvalidateRect.
    virtual Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawAreaEvent() { return m_redrawAreaEvent; }
    virtual void SetSizeImpl(Core::C2DSize const& size);
    virtual Core::C2DSize GetSizeImpl() const;
    virtual Core::IEventProvider& GetSizeChangedEventImpl();
    virtual IKeyboardTarget* GetDefaultKeyboardTarget() { return &m_defaultKeyboardTarget; }
    virtual IMouseTarget* GetDefaultMouseTarget() { return &m_defaultMouseTarget; }

    /// A redraw of part of the graphics invalidates that part; a size change invalidates the
    /// old and the new area.
    void ConnectGraphicsEvents();
    void DisconnectGraphicsEvents();

    /// Draws a widget and its subtree; its size and transparency are those of the widget's
    /// graphics.
    class CRecursiveGraphics : public Graphics::I2DGraphics
    {
    public:
        explicit CRecursiveGraphics(CLightWidget* widget);
        ~CRecursiveGraphics() override;
        CRecursiveGraphics(CRecursiveGraphics const&) = delete;
        CRecursiveGraphics& operator=(CRecursiveGraphics const&) = delete;

        /// clip in widget coordinates, null for the whole widget. A hidden widget draws
        /// nothing.
        void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
        /// The own graphics or any child's, visible or not.
        bool HitTest(Core::C2DPoint const& point) override;
        Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvent() override { return m_redrawEvent; }
        bool IsTransparent() const override;
        void SetSize(Core::C2DSize const& size) override { SetSizeImpl(size); }
        Core::C2DSize GetSize() const override { return GetSizeImpl(); }
        Core::IEventProvider& GetSizeChangedEvent() override { return GetSizeChangedEventImpl(); }

        virtual void SetSizeImpl(Core::C2DSize const& size);
        virtual Core::C2DSize GetSizeImpl() const;
        virtual Core::IEventProvider& GetSizeChangedEventImpl();

        void SetBuffered(bool buffered);
        bool IsBuffered() const { return m_buffered; }
        /// The off-screen bitmap, null before the first off-screen draw.
        Graphics::IBitmap const* GetBuffer() const { return m_buffer.get(); }

    private:
        void OnWidgetRedraw(Core::C2DRectangle const& rectangle);
        void DrawContent(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const& region);

        CLightWidget* m_widget;
        Core::TArgEventProvider<Core::C2DRectangle const&> m_redrawEvent;
        Core::TArgCommand<CRecursiveGraphics, Core::C2DRectangle const&> m_widgetRedraw;
        bool m_buffered = false;
        std::unique_ptr<Graphics::IBitmap> m_buffer;
        bool m_bufferInvalid = true;
    };

    /// Marks the deletion watches of the widget when it goes.
    CDeletionWatch::CList& GetDeletionWatches() { return m_watches; }

    /// The widget's mouse target: passes every event to the default target, then to the
    /// event notifier, keeping mouse over, state and focus up to date. The default target's
    /// handler may delete the widget: nothing of it is touched afterwards. The notifier's
    /// listeners must not: the notifier belongs to the widget and is walked as they run.
    class CLightMouseTarget : public IMouseTarget
    {
    public:
        explicit CLightMouseTarget(CLightWidget* widget) : m_widget(widget) {}
        void OnLeftButtonDown(IMouseEvent const& event) override;
        void OnLeftButtonUp(IMouseEvent const& event) override;
        void OnLeftClick(IMouseEvent const& event) override;
        void OnLeftDoubleClick(IMouseEvent const& event) override;
        void OnRightButtonDown(IMouseEvent const& event) override;
        void OnRightButtonUp(IMouseEvent const& event) override;
        void OnRightClick(IMouseEvent const& event) override;
        void OnRightDoubleClick(IMouseEvent const& event) override;
        void OnMouseEnter(IMouseEvent const& event) override;
        void OnMouseHover(IMouseEvent const& event) override;
        void OnMouseMove(IMouseEvent const& event) override;
        void OnMouseLeave(IEvent const& event) override;
        void OnMouseDrag(IMouseEvent const& event) override;
        void OnMouseWheel(IMouseWheelEvent const& event) override;

    private:
        CLightWidget* m_widget;
    };

    /// The widget's keyboard target: passes every event to the default target, then to the
    /// event notifier; focus changes update the state and notify the focus event.
    class CLightKeyboardTarget : public IKeyboardTarget
    {
    public:
        explicit CLightKeyboardTarget(CLightWidget* widget) : m_widget(widget) {}
        void OnKeyDown(IKeyEvent const& event) override;
        void OnKeyUp(IKeyEvent const& event) override;
        void OnModifierKey(IKeyEvent const& event) override;
        bool AcceptsKey() override;
        void OnFocusGained(IEvent const& event) override;
        void OnFocusLost(IEvent const& event) override;

    private:
        CLightWidget* m_widget;
    };

protected:
    /// Recomputes the state value from enable, mouse over and focus.
    void UpdateState();
    void SetMouseOver(bool over) { m_mouseOver = over; }

private:
    using CChild = Core::TOwnership<ILightWidget>;
    using CChildren = std::list<CChild>;

    CChildren::iterator Find(ILightWidget* child);
    /// Lets go of a child that is being deleted, without asking it anything; invalidates the
    /// area it covered (in this widget's coordinates) when it was visible.
    void DropDyingChild(ILightWidget* child, Core::C2DRectangle const& area, bool visible);
    void OnGraphicsResized();
    /// Empties the list; invalidate false only from the destructor, when the graphics that
    /// give this widget its size are gone.
    void ReleaseChildren(bool invalidate);

    /// A child's place in m_children and its rank in drawing order (growing from first to last).
    struct CPlace
    {
        CChildren::iterator entry;
        unsigned long long rank;
    };
    /// The child's place, or null.
    CPlace* PlaceOf(ILightWidget const* child);
    /// Gives the child the next rank (it is drawn last) and records whether it may cover.
    void Rank(ILightWidget* child, CPlace& place);
    /// Called by a child at each of its invalidations: whether it is opaque and visible now.
    void UpdateCover(ILightWidget* child, bool covers);
    void Forget(ILightWidget* child);

    CChildren m_children;
    /// Where each child stands, so that adding, removing and invalidating do not search the
    /// list.
    std::unordered_map<ILightWidget const*, CPlace> m_childIndex;
    /// The children that were opaque and visible at their last invalidation or move (and
    /// every child that is no CLightWidget), by rank and place: the only ones an invalidation
    /// below them asks whether they cover it. A child that turns opaque invalidates itself
    /// and joins.
    CCoverIndex m_covers;
    unsigned long long m_nextRank = 0;
    CLightWidget* m_lightParent = nullptr; // m_parent when it is a CLightWidget
    bool m_visible = true;
    bool m_enabled = true;
    bool m_acceptsMouse = true;
    Core::C2DPoint m_position;
    /// The graphics' size as last announced: the area to invalidate when it changes or the
    /// widget goes, when the graphics may be gone already.
    Core::C2DSize m_drawnSize;
    float m_opacity = 1.0f;
    Core::TValue<EWidgetState> m_state{kNormal};
    ICursor* m_cursor; // owned
    ILightWidget* m_parent = nullptr;
    IWidget* m_host = nullptr;
    IInputManager* m_inputManager = nullptr;
    Core::CEventProvider m_visibleChangedEvent;
    Core::CEventProvider m_enabledChangedEvent;
    Core::CEventProvider m_positionChangedEvent;
    Core::CEventProvider m_redrawEvent;
    Core::TArgEventProvider<Core::C2DRectangle const&> m_redrawAreaEvent;
    Core::CEventProvider m_mouseOverChangedEvent;
    Core::CEventProvider m_focusChangedEvent;
    Core::CEventProvider m_opacityChangedEvent;
    Core::TArgEventProvider<Core::C2DPoint const&> m_mouseMoveEvent;
    Core::TArgEventProvider<IEvent const&> m_eventNotifier;
    CKeyboardTarget m_defaultKeyboardTarget;
    CMouseTarget m_defaultMouseTarget;
    CLightMouseTarget m_lightMouseTarget{this};
    bool m_mouseOver = false;
    bool m_autoFocus = false;
    CLightKeyboardTarget m_lightKeyboardTarget{this};
    CRecursiveGraphics m_recursiveGraphics{this};
    CDeletionWatch::CList m_watches;
    Core::TArgCommand<CLightWidget, Core::C2DRectangle const&> m_invalidateArea{this, &CLightWidget::InvalidateRect};
    Core::TCommand<CLightWidget> m_graphicsResized{this, &CLightWidget::OnGraphicsResized};
};

/// point: from the widget's coordinates to the screen's, in place; unchanged without host.
void LightWidgetPointToScreen(ILightWidget* widget, Core::C2DPoint& point);
/// The screen position of the widget's origin.
Core::C2DPoint GetLightWidgetScreenPosition(ILightWidget* widget);
/// The part of the widget that its ancestors do not clip, in host coordinates.
Core::C2DRectangle GetLightWidgetClippedRectangle(ILightWidget* widget);

} // namespace Orvex::GUI
