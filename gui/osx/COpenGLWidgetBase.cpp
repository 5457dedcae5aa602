#include "gui/osx/COpenGLWidgetBase.h"

#include <GL/gl.h>

#include "gui/osx/COSXNativeEvent.h"

namespace Orvex::GUI::OpenGL {

namespace {

char const kClassName[] = "COpenGLWidgetBase";

char const* GLText(GLenum name)
{
    auto const* text = reinterpret_cast<char const*>(glGetString(name));
    return text != nullptr ? text : "";
}

} // namespace

COpenGLWidgetBase::CCurrentContext::CCurrentContext(COpenGLWidgetBase& widget)
    : m_active(widget.GetOpenGLContext() != nil)
{
    if (m_active)
        MakeOpenGLContextCurrent(widget);
}

COpenGLWidgetBase::CCurrentContext::~CCurrentContext()
{
    if (m_active)
        ClearCurrentOpenGLContext();
}

COpenGLWidgetBase::~COpenGLWidgetBase()
{
    // A view that outlives the widget must not call back into it.
    SetOpenGLFocusHandler(static_cast<id>(GetNativeView()), nullptr);
    DestroyOpenGLContext(m_context);
}

bool COpenGLWidgetBase::CreateNativeView(IWidget& parent)
{
    bool const created = CreateView(static_cast<id>(parent.GetNativeView()), objc_getClass("NSView"), kClassName);
    if (created)
        SetOpenGLFocusHandler(static_cast<id>(GetNativeView()), this);
    return created;
}

Class COpenGLWidgetBase::SetupNativeClass(Class superclass, char const* name)
{
    Class cls = CWidget::SetupNativeClass(superclass, name);
    AddOpenGLViewMethods(cls);
    return cls;
}

bool COpenGLWidgetBase::OnCreateEvent(IWindowCreateEvent& event)
{
    // A widget that makes a new view keeps one context, not one per view.
    DestroyOpenGLContext(m_context);
    m_context = CreateOpenGLContext();
    {
        CCurrentContext current(*this);
        if (current.Active())
        {
            m_vendor = GLText(GL_VENDOR);
            m_renderer = GLText(GL_RENDERER);
            m_version = GLText(GL_VERSION);
        }
    }
    return CWidget::OnCreateEvent(event);
}

void COpenGLWidgetBase::OnNativeLockFocus(Private::COSXNativeEvent& event)
{
    WindowProc(event);
    if (m_context == nil)
        return;
    id view = static_cast<id>(GetNativeView());
    if (GetOpenGLContextView(m_context) != view)
    {
        SetOpenGLContextView(m_context, view);
        InitInContext();
    }
    UpdateOpenGLContext(m_context);
}

void COpenGLWidgetBase::OnFrameChanged()
{
    CWidget::OnFrameChanged();
    if (m_context == nil)
        return;
    UpdateOpenGLContext(m_context);
    InitInContext();
}

void COpenGLWidgetBase::OnMovedToWindowEvent(IEvent& event)
{
    CWidget::OnMovedToWindowEvent(event);
    UpdateOpenGLContext(m_context);
}

void COpenGLWidgetBase::OnNativeDraw(Private::COSXNativeDrawEvent&)
{
    CCurrentContext current(*this);
    if (!current.Active())
        return;
    DrawGL();
    FlushOpenGLContext(m_context);
}

void COpenGLWidgetBase::OnNativeDestroy(IEvent& event)
{
    id view = static_cast<id>(GetNativeView());
    SetOpenGLFocusHandler(view, nullptr);
    // The context holds its view: let it go with the widget's link to it.
    if (m_context != nil && GetOpenGLContextView(m_context) == view)
        SetOpenGLContextView(m_context, nil);
    CWidget::OnNativeDestroy(event);
}

void COpenGLWidgetBase::InitInContext()
{
    CCurrentContext current(*this);
    if (current.Active())
        InitGL();
}

} // namespace Orvex::GUI::OpenGL

namespace Orvex::GUI {

void MakeOpenGLContextCurrent(OpenGL::COpenGLWidgetBase& widget)
{
    MakeOpenGLContextCurrent(widget.GetOpenGLContext());
}

} // namespace Orvex::GUI
