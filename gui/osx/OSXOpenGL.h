#pragma once

#include "platform/objc/runtime.h"

// The native side of the OpenGL views: contexts (NSOpenGLContext) made from the first pixel
// format AppKit accepts, making them current and clearing them, and the "lockFocus" method of an
// OpenGL view class. Every function takes nil where it takes a context and then does nothing.
// [main-thread]

namespace Orvex::GUI {

namespace Private {
class COSXNativeEvent;
}
namespace OpenGL {
class COpenGLWidgetBase;
}

/// What the "lockFocus" entry of an OpenGL view hands its call to: the OpenGL widget of the
/// view, found through the view's instance variable kOpenGLWidgetMember.
class IOpenGLFocusHandler
{
public:
    /// The view is about to be drawn; event runs the Cocoa lockFocus when passed on.
    virtual void OnNativeLockFocus(Private::COSXNativeEvent& event) = 0;

protected:
    ~IOpenGLFocusHandler() = default;
};

/// The pointer-sized instance variable of an OpenGL view class that holds its focus handler.
inline constexpr char kOpenGLWidgetMember[] = "m_COpenGLWidgetBaseMember";

/// Adds "lockFocus" (no argument, no result) and kOpenGLWidgetMember to an allocated, not yet
/// registered view class. With no handler in the variable a view runs its superclass's
/// lockFocus.
void AddOpenGLViewMethods(Class cls);
/// Stores handler (null for none) in the view's variable; false for a view without it.
bool SetOpenGLFocusHandler(id view, IOpenGLFocusHandler* handler);

/// How many pixel format lists CreateOpenGLContext tries: four samples, two samples, none.
inline constexpr int kOpenGLPixelFormatCount = 3;

/// A new context (retained for the caller, no drawable) made with the first of the pixel
/// formats that AppKit accepts; nil when it accepts none. acceptedFormat, when given, gets the
/// index of the accepted list (0 to kOpenGLPixelFormatCount - 1), or -1.
id CreateOpenGLContext(int* acceptedFormat = nullptr);
/// clearDrawable, release, and nil in the caller's variable.
void DestroyOpenGLContext(id& context);

/// Makes the context current on the calling thread (makeCurrentContext).
void MakeOpenGLContextCurrent(id context);
/// Makes the widget's context current on the calling thread; nothing without one.
void MakeOpenGLContextCurrent(OpenGL::COpenGLWidgetBase& widget);
/// Leaves the calling thread without a current context (clearCurrentContext).
void ClearCurrentOpenGLContext();

/// The view the context draws into (nil for none or a nil context).
id GetOpenGLContextView(id context);
/// setView: view.
void SetOpenGLContextView(id context, id view);
/// update: the drawable follows its view's size and place.
void UpdateOpenGLContext(id context);
/// flushBuffer: the frame drawn goes on screen.
void FlushOpenGLContext(id context);

} // namespace Orvex::GUI
