/*
 * Routes a view's lockFocus to a C++ handler and drives NSOpenGLContext objects through
 * Objective-C runtime messages. AddOpenGLViewMethods prepares the view class,
 * SetOpenGLFocusHandler then fills the variable of one instance, and LockFocusEntry reads that
 * variable on each call. Contexts take a separate path: create, attach to a view, make current,
 * draw, flush, destroy. The two paths share no state here beyond the selector constants.
 */
#include "gui/osx/OSXOpenGL.h"

#include "gui/osx/COSXNativeEvent.h"
#include "gui/osx/RuntimeClasses.h"
#include "platform/appkit/AppKit.h"

namespace Orvex::GUI {

namespace {

SEL const kLockFocus = sel_registerName("lockFocus");
SEL const kAlloc = sel_registerName("alloc");
SEL const kRelease = sel_registerName("release");
SEL const kInitWithAttributes = sel_registerName("initWithAttributes:");
SEL const kInitWithFormat = sel_registerName("initWithFormat:shareContext:");
SEL const kClearDrawable = sel_registerName("clearDrawable");
SEL const kMakeCurrentContext = sel_registerName("makeCurrentContext");
SEL const kClearCurrentContext = sel_registerName("clearCurrentContext");
SEL const kView = sel_registerName("view");
SEL const kSetView = sel_registerName("setView:");
SEL const kUpdate = sel_registerName("update");
SEL const kFlushBuffer = sel_registerName("flushBuffer");

// Objective-C type encoding: a pointer to a struct whose one member is a pointer to function
// pointers, which is how an object with just a virtual table looks.
char const kHandlerType[] = "^{IOpenGLFocusHandler=^^?}";

// Attributes that carry a value are followed by it, and the closing 0 ends the list. The lists are
// tried in the order of kPixelFormats, so that order is the preference.
NSOpenGLPixelFormatAttribute const kFourSamples[] = {NSOpenGLPFAAccelerated,
                                                     NSOpenGLPFADoubleBuffer,
                                                     NSOpenGLPFANoRecovery,
                                                     NSOpenGLPFADepthSize,
                                                     32,
                                                     NSOpenGLPFASampleBuffers,
                                                     1,
                                                     NSOpenGLPFASamples,
                                                     4,
                                                     0};
NSOpenGLPixelFormatAttribute const kTwoSamples[] = {NSOpenGLPFAAccelerated,
                                                    NSOpenGLPFADoubleBuffer,
                                                    NSOpenGLPFANoRecovery,
                                                    NSOpenGLPFADepthSize,
                                                    32,
                                                    NSOpenGLPFASampleBuffers,
                                                    1,
                                                    NSOpenGLPFASamples,
                                                    2,
                                                    0};
NSOpenGLPixelFormatAttribute const kNoSamples[] = {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer,
                                                   NSOpenGLPFADepthSize, 32, 0};
NSOpenGLPixelFormatAttribute const* const kPixelFormats[kOpenGLPixelFormatCount] = {kFourSamples, kTwoSamples,
                                                                                    kNoSamples};

// Declared ahead because CocoaLockFocusClass compares against its address, while its body calls
// CocoaLockFocusClass.
void LockFocusEntry(id self, SEL selector);

/// The nearest class above the receiver's own whose lockFocus is not this entry, so that a
/// subclass of an OpenGL view class never calls back into it.
Class CocoaLockFocusClass(id view)
{
    Class cls = object_getClass(view);
    // The lookup also finds inherited methods, so a subclass that merely inherits the entry is
    // skipped too. With S derived from V and the entry added to V, both S and V match and the
    // superclass of V is returned.
    while (cls != Nil && class_getMethodImplementation(cls, kLockFocus) == objc_imp(LockFocusEntry))
        cls = class_getSuperclass(cls);
    return cls;
}

void LockFocusEntry(id self, SEL selector)
{
    Private::COSXNativeEvent event(self, selector);
    // With a handler set, nothing here runs the Cocoa lockFocus; that is left to the handler
    // through the event. The event lives on this stack frame, so the handler must not keep a
    // reference to it.
    if (auto* handler = static_cast<IOpenGLFocusHandler*>(GetPointerVariable(self, kOpenGLWidgetMember)))
        handler->OnNativeLockFocus(event);
    else
        event.CallDefault(CocoaLockFocusClass(self));
}

Class OpenGLContextClass() { return objc_getClass("NSOpenGLContext"); }

} // namespace

void AddOpenGLViewMethods(Class cls)
{
    // Must run before the class is registered, since the runtime refuses new instance variables
    // afterwards.
    ObjCAddMethod(cls, kLockFocus, objc_imp(LockFocusEntry), kNoArgumentMethodTypes);
    ObjCAddPointerVariable(cls, kOpenGLWidgetMember, kHandlerType);
}

bool SetOpenGLFocusHandler(id view, IOpenGLFocusHandler* handler)
{
    // The parameter type matters: a widget with several bases is converted to its
    // IOpenGLFocusHandler part before it is stored, and LockFocusEntry casts the stored pointer
    // back to exactly that type.
    return SetPointerVariable(view, kOpenGLWidgetMember, handler);
}

id CreateOpenGLContext(int* acceptedFormat)
{
    // Set first so that the early return for a failed creation leaves -1.
    if (acceptedFormat != nullptr)
        *acceptedFormat = -1;
    id format = nil;
    int index = 0;
    for (; index < kOpenGLPixelFormatCount && format == nil; ++index)
        format = objc_msgSend<id>(objc_msgSend<id>(reinterpret_cast<id>(objc_getClass("NSOpenGLPixelFormat")), kAlloc),
                                  kInitWithAttributes, kPixelFormats[index]);
    // Without a format initWithFormat: gives nil, and with it every later step does nothing.
    id context = objc_msgSend<id>(objc_msgSend<id>(reinterpret_cast<id>(OpenGLContextClass()), kAlloc), kInitWithFormat,
                                  format, nil);
    // Released before the context is checked, so the format is not leaked when creating the
    // context fails.
    if (format != nil)
        objc_msgSend(format, kRelease);
    if (context == nil)
        return nil;
    objc_msgSend(context, kClearDrawable);
    // The loop increments once more after a success. If the first list is rejected and the second
    // accepted, index ends at 2 and the result is 1, the position of kTwoSamples.
    if (acceptedFormat != nullptr)
        *acceptedFormat = index - 1;
    return context;
}

void DestroyOpenGLContext(id& context)
{
    if (context == nil)
        return;
    // Detached before the release, which gives up just this reference: a context still retained
    // elsewhere would otherwise stay attached to its view.
    objc_msgSend(context, kClearDrawable);
    objc_msgSend(context, kRelease);
    // A second call with the same variable then returns at the nil test.
    context = nil;
}

void MakeOpenGLContextCurrent(id context)
{
    // A nil context leaves the thread's current context as it was; ClearCurrentOpenGLContext is
    // the call that removes it.
    if (context != nil)
        objc_msgSend(context, kMakeCurrentContext);
}

void ClearCurrentOpenGLContext() { objc_msgSend(reinterpret_cast<id>(OpenGLContextClass()), kClearCurrentContext); }

id GetOpenGLContextView(id context) { return context != nil ? objc_msgSend<id>(context, kView) : nil; }

void SetOpenGLContextView(id context, id view)
{
    if (context != nil)
        objc_msgSend(context, kSetView, view);
}

void UpdateOpenGLContext(id context)
{
    if (context != nil)
        objc_msgSend(context, kUpdate);
}

void FlushOpenGLContext(id context)
{
    // All the pixel formats ask for double buffering, so drawing stays in the back buffer until
    // this call.
    if (context != nil)
        objc_msgSend(context, kFlushBuffer);
}

} // namespace Orvex::GUI
