#pragma once

#include "core/CCharString.h"
#include "gui/osx/CWidget.h"
#include "gui/osx/OSXOpenGL.h"

namespace Orvex::GUI::OpenGL {

/// A native widget over a plain NSView that owns an OpenGL context bound to its view, keeps it
/// in step with the view's frame and window, and draws through two hooks: InitGL sets the GL
/// state up and DrawGL draws a frame. When AppKit accepts none of its pixel formats there is
/// no context: the widget is still created and every GL step does nothing. [main-thread]
class COpenGLWidgetBase : public CWidget, public IOpenGLFocusHandler
{
public:
    COpenGLWidgetBase() = default;
    /// Clears the context's drawable and releases it; the widget part then removes the view.
    ~COpenGLWidgetBase() override;

    /// The GL vendor, renderer and version texts of the context; "" before creation or
    /// without a context.
    char const* GetGLVendor() const { return m_vendor; }
    char const* GetGLRenderer() const { return m_renderer; }
    char const* GetGLVersion() const { return m_version; }

    /// The NSOpenGLContext (owned), or nil before creation or without a pixel format.
    id GetOpenGLContext() const { return m_context; }

    /// Sets the GL state up for the view's size; called with the context current at every
    /// attach to a view and every frame change.
    virtual void InitGL() = 0;
    /// Draws one frame; called with the context current at every native redraw.
    virtual void DrawGL() = 0;

    // CWidget
    /// A view of the class prefix + "COpenGLWidgetBase_NSView" in the parent's view, its
    /// "lockFocus" handed to this widget.
    bool CreateNativeView(IWidget& parent) override;
    /// Makes the context and records its texts, then the widget's own handling.
    bool OnCreateEvent(IWindowCreateEvent& event) override;
    /// Makes the context current, DrawGL, flushBuffer, clears it; no 2D drawing.
    void OnNativeDraw(Private::COSXNativeDrawEvent& event) override;
    void OnMovedToWindowEvent(IEvent& event) override;
    Class SetupNativeClass(Class superclass, char const* name) override;
    void OnFrameChanged() override;
    /// The view goes: it no longer hands its lockFocus here and the context lets it go.
    void OnNativeDestroy(IEvent& event) override;

    // IOpenGLFocusHandler
    /// NSView's lockFocus, then binds the context to the view (with InitGL) when it is bound
    /// elsewhere, and updates it.
    void OnNativeLockFocus(Private::COSXNativeEvent& event) override;

protected:
    /// Makes the widget's context current for its life and clears it after; Active is false
    /// without a context (then nothing may be drawn).
    class CCurrentContext
    {
    public:
        explicit CCurrentContext(COpenGLWidgetBase& widget);
        ~CCurrentContext();
        CCurrentContext(CCurrentContext const&) = delete;
        CCurrentContext& operator=(CCurrentContext const&) = delete;
        bool Active() const { return m_active; }

    private:
        bool m_active;
    };

private:
    /// With the context current: InitGL.
    void InitInContext();

    id m_context = nil;
    Core::CCharString m_vendor;
    Core::CCharString m_version;
    Core::CCharString m_renderer;
};

} // namespace Orvex::GUI::OpenGL
