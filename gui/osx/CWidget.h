#pragma once

#include <memory>

#include "gui/CNativeKeyboardTarget.h"
#include "gui/CNativeMouseTarget.h"
#include "gui/CNativeWidgetEventsHandler.h"
#include "gui/ICreatableWidget.h"
#include "gui/osx/CWidgetBase.h"

namespace Orvex::Graphics {
class I2DGraphics;
class IBitmap;
} // namespace Orvex::Graphics

namespace Orvex::GUI {

class IKeyboardTarget;
class IMouseTarget;
class IWidgetEventsTarget;
class IWindowCreateEvent;

namespace Private {
class COSXNativeDrawEvent;
}

struct CWidgetEntries;

/// The base of every widget whose view the framework creates: it makes the view as a child of a
/// widget, a window or a light widget, draws it through its graphics object (straight or
/// through an off-screen bitmap), turns the NSEvents that reach it into mouse and keyboard
/// events for its targets and reports its life cycle to its events target. Without a graphics
/// object and with the default targets it behaves as its Cocoa class. [main-thread]
class CWidget : public CWidgetBase, public virtual ICreatableWidget
{
public:
    /// No view yet; the arrow cursor.
    CWidget();
    /// Frees the off-screen bitmap; the base then removes the view.
    ~CWidget() override;

    // IChildCreate
    bool CreateInLightWidget(ILightWidget& parent) override { return DoCreateInLightWidget(parent); }
    bool CreateInWidget(IWidget& parent) override { return CreateNativeView(parent); }
    bool CreateInWindow(IWindow& parent) override { return DoCreateInWindow(parent); }

    // IObject
    /// Below full opacity, or as the graphics object says, or as the Cocoa class says.
    bool IsTransparent() const override;

    // IWidget
    void OnCreated() override {}
    /// 2 draws through an off-screen bitmap; any other value straight into the view (and frees
    /// the bitmap).
    void SetOffscreenMode(int mode) override;

    // CWidgetRoot
    /// Before creation also sizes the graphics object.
    void SetSizeImpl(Core::C2DSize const& size) override;

    // CWidgetBase
    Class SetupNativeClass(Class superclass, char const* name) override;
    void OnNativeInputEvent(Private::COSXNativeNSEvent& event) override;
    void OnNativeTrackingEvent(Private::COSXNativeNSEvent& event) override;
    void OnNativeDestroy(IEvent& event) override;
    void OnFrameChanged() override;
    /// Lets clicks on transparent parts through to the views behind.
    void OnNativeHitTest(Private::COSXNativeHitTestEvent& event) override;
    void PassToDefaultIfUnhandled(Private::COSXNativeBoolReturnEvent& event) override;
    void OnFocusGained(Private::COSXNativeBoolReturnEvent& event) override;
    void OnFocusLost(Private::COSXNativeBoolReturnEvent& event) override;
    void OnEnableEvent(Private::COSXNativeBoolEvent& event) override;

    /// The widget's position is taken relative to the light widget, whose host gets the view;
    /// false without a host.
    virtual bool DoCreateInLightWidget(ILightWidget& parent);
    /// Creates the view in the window's content view and makes the widget the window's content
    /// widget (not owned); false when the window has no content view.
    virtual bool DoCreateInWindow(IWindow& parent);
    /// Each derived class makes its view here, normally through CreateView.
    virtual bool CreateNativeView(IWidget& parent) = 0;
    /// point: in the view's coordinates (top-left origin).
    virtual bool IsMouseInside(Core::C2DPoint const& point);
    virtual bool OnCreateEvent(IWindowCreateEvent& event);
    virtual void OnNativeDraw(Private::COSXNativeDrawEvent& event);
    virtual void OnMovedToWindowEvent(IEvent& event);
    /// What the view shows; null draws as the Cocoa class.
    virtual Graphics::I2DGraphics* GetGraphics() { return nullptr; }
    virtual IWidgetEventsTarget& GetEventsTarget() { return m_eventsHandler; }
    virtual IMouseTarget& GetMouseTarget() { return m_mouseTarget; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return m_keyboardTarget; }

    /// Makes the widget's view, of the run-time class prefix + name + "_" + the Cocoa class's
    /// name, at the stored position and size in the parent view, destroying a view it had.
    /// False when the parent is no view or the events target vetoes the creation.
    bool CreateView(id parentView, Class cocoaClass, char const* name);
    /// CreateView (parentView, NSView, "CWidget").
    bool CreateDefaultView(id parentView);
    /// CreateDefaultView in the parent widget's view.
    bool CreateDefaultViewIn(IWidget& parent);

    /// The off-screen bitmap as the last draw left it (null outside mode 2 or before a draw).
    Graphics::IBitmap const* GetOffscreenBitmap() const { return m_offscreenBitmap.get(); }
    int GetOffscreenMode() const { return m_offscreenMode; }

protected:
    /// The events handler, mouse and keyboard targets every widget owns as its defaults.
    CNativeWidgetEventsHandler& NativeEventsHandler() { return m_eventsHandler; }
    bool HasNativeTargets() { return &GetMouseTarget() == &m_mouseTarget && &GetKeyboardTarget() == &m_keyboardTarget; }

private:
    friend struct CWidgetEntries;

    /// The bitmap of the widget's size for mode 2, remade when the size changed; null for an
    /// empty size.
    Graphics::IBitmap* OffscreenBitmap();
    void DeliverModifierKey(Private::COSXNativeNSEvent& event, int keyCode, bool down);
    /// The mouse target is the widget's own native one, which is given every press, also the
    /// second of a double click.
    bool PassesEveryPress(IMouseTarget const& mouse) const;

    CNativeWidgetEventsHandler m_eventsHandler;
    CNativeMouseTarget m_mouseTarget;
    CNativeKeyboardTarget m_keyboardTarget;
    bool m_rightButtonDown = false;
    bool m_leftButtonDown = false;
    bool m_otherButtonDown = false; ///< other buttons are not translated
    NSUInteger m_lastModifierFlags = 0;
    std::unique_ptr<Graphics::IBitmap> m_offscreenBitmap;
    int m_offscreenMode = 1;
};

} // namespace Orvex::GUI
