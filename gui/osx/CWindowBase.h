#pragma once

#include "gui/osx/COSXNativeEvent.h"
#include "gui/osx/COSXThreadInvoker.h"
#include "gui/osx/COSXTimerProvider.h"
#include "gui/osx/CWindowRoot.h"

namespace Orvex::GUI {

/// Turns the window root into a real AppKit window: the native window (an NSWindow or NSPanel of
/// a run-time class made for the toolkit) with the native methods through which AppKit reports
/// keys, key status, resizing, closing and deallocation, a timer provider and thread invoker for
/// the window's thread, and the content widget. The native methods below are the hooks that
/// those methods call. [main-thread]
class CWindowBase : public virtual CWindowRoot, public virtual IWindowProc
{
public:
    /// Timers on the constructing thread's run loop, the invoker on the constructing thread.
    CWindowBase();
    /// Closes a native window that still exists without sending a destroy event.
    ~CWindowBase() override;

    /// Null without a native window; else the widget of the native window's content view,
    /// adopting a foreign content view. Not the stored content widget.
    IWidget* GetContentWidget() override;
    /// widget: not null. Installs the widget's view as the content view when the native window
    /// exists (and keeps the view's size); the window then follows the widget's size.
    void SetContentWidget(IWidget* widget, bool owned) override;
    /// Closes the native window. A window that survives the close (retained elsewhere) is let go
    /// at once: one destroy event, and its later deallocation only runs AppKit's.
    void Destroy() override;
    System::ITimerProvider* GetTimerProvider() override { return &m_timerProvider; }
    System::IThreadInvoker* GetThreadInvoker() override { return &m_threadInvoker; }

    /// Sends AppKit's center to the window's native handle.
    static void Center(IWindow& window);

    // The native methods' hooks and the window's native class.

    /// Allocates the run-time class named fullName derived from cocoaClass and adds the native
    /// methods; returns it unregistered (null when it cannot be made).
    virtual Class SetupNativeClass(Class cocoaClass, char const* fullName);
    /// Registers the native window for its did-resize and will-close notifications.
    virtual void AttachNativeObservers();
    virtual void DetachNativeObservers();
    /// The native window is being deallocated: destroy event, OnNativeDestroy, observers off,
    /// the event notifier, then AppKit's dealloc; the window is forgotten.
    virtual void DetachNativeWindow(IEvent& event);
    /// keyDown: with an NSEvent goes to OnNativeKeyEvent.
    virtual void OnNativeKeyDown(Private::COSXNativeNSEvent& event);
    /// Runs the Cocoa class's implementation of the call, while the native window exists.
    void WindowProc(INativeEvent& event) override;
    /// Unbinds the thread invoker and drops its pending calls.
    virtual void OnNativeDestroy(IEvent& event);
    virtual void OnNativeKeyEvent(Private::COSXNativeNSEvent& event);
    /// After a resize, before the size-changed event; does nothing here.
    virtual void OnResized() {}
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event);
    /// The native window is about to close; does nothing here.
    virtual void OnWillClose() {}
    /// The thread the invoker runs commands on; null drops what is posted.
    virtual void SetInvokerThread(NSThread* thread);

    /// The did-resize notification: stores the new frame size, OnResized, the size-changed
    /// event, then a no-op event to the event notifier.
    void OnNativeResized();
    /// The focus-changed event, for the key-status methods.
    void NotifyFocusChanged() { m_focusChangedEvent.Notify(); }

protected:
    /// The run-time class for the Cocoa class and name ("CWindow"): the bundle's prefix, name,
    /// "_" and the Cocoa class's name, made once and reused. Remembers the Cocoa class as the
    /// native base class.
    Class GetNativeClass(Class cocoaClass, char const* name);
    Class NativeBaseClass() const { return m_nativeBaseClass; }
    /// Forgets the native window and its native base class.
    void ForgetNativeWindow();

private:
    Class m_nativeBaseClass = Nil;
    COSXTimerProvider m_timerProvider;
    COSXThreadInvoker m_threadInvoker;
};

/// The framework window whose native window this is, or null for a native window that no
/// framework window owns.
IWindow* GetWindowFromNative(void* nativeWindow);

} // namespace Orvex::GUI
