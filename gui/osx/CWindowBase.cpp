/*
 * Builds run-time subclasses of AppKit window classes and routes their native methods to the
 * framework window found through an instance variable. The link has two ends, that variable and
 * the stored native handle, and whichever side goes first must undo it. Normally closing
 * deallocates the native window, and its dealloc calls DetachNativeWindow, which notifies, cleans
 * up and runs AppKit's dealloc. Destroy does the same clean-up itself for a window that outlives
 * its closing, and the destructor cuts the link before it closes the window.
 */
#include "gui/osx/CWindowBase.h"

#include <cassert>

#include "gui/IWidget.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/RuntimeClasses.h"
#include "platform/foundation/Foundation.h"

namespace Orvex::GUI {

namespace {

SEL Sel(char const* name) { return sel_registerName(name); }

// SetupNativeClass adds methods under these selectors and AttachNativeObservers registers the same
// ones, so both places must agree.
SEL const kOnResized = Sel("CWindowBase_OnResized:");
SEL const kOnWillClose = Sel("CWindowBase_OnWillClose:");

id DefaultCenter() { return objc_msgSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter")); }

// Serves the calls that cannot rely on a framework window to supply m_nativeBaseClass.
Class SuperclassOf(id self) { return class_getSuperclass(object_getClass(self)); }

// The native methods of the window classes. Each finds its framework window through the
// window's instance variable; without one AppKit's behaviour stands.

void KeyDown(id self, SEL cmd, id event)
{
    if (CWindowBase* window = GetWindowBase(self))
    {
        Private::COSXNativeNSEvent native(self, cmd, event);
        window->OnNativeKeyDown(native);
    }
}

BOOL AcceptsFirstResponder(id self, SEL cmd)
{
    CWindowBase* window = GetWindowBase(self);
    if (window == nullptr)
        return NO;
    // The handler gives its answer in native.result or passes the event on to AppKit's own method
    // through WindowProc.
    Private::COSXNativeBoolReturnEvent native(self, cmd);
    window->OnAcceptsFirstResponder(native);
    return native.result;
}

BOOL CanBecomeKeyWindow(id self, SEL cmd)
{
    CWindowBase* window = GetWindowBase(self);
    if (window == nullptr)
        return NO;
    Private::COSXNativeBoolReturnEvent native(self, cmd);
    window->OnCanBecomeKeyWindow(native);
    return native.result;
}

void KeyStatusChanged(id self, SEL cmd)
{
    // AppKit goes first, so listeners that ask for the key window see the new state.
    Private::COSXNativeEvent(self, cmd).CallDefault(SuperclassOf(self));
    if (CWindowBase* window = GetWindowBase(self))
        window->NotifyFocusChanged();
}

void WillCloseEntry(id self, SEL, id)
{
    if (CWindowBase* window = GetWindowBase(self))
    {
        window->OnWillClose();
        // Takes the closing window off its parent's list of children; only self is used after
        // OnWillClose.
        if (id parent = GetParentWindow(self))
            objc_msgSend(parent, Sel("removeChildWindow:"), self);
    }
}

void Dealloc(id self, SEL cmd)
{
    Private::COSXNativeEvent native(self, cmd);
    // AppKit's dealloc has to run on either path. DetachNativeWindow calls it through WindowProc;
    // a window whose link was already cut goes straight to the superclass.
    if (CWindowBase* window = GetWindowBase(self))
        window->DetachNativeWindow(native);
    else
        native.CallDefault(SuperclassOf(self));
}

void ResizedEntry(id self, SEL, id)
{
    if (CWindowBase* window = GetWindowBase(self))
        window->OnNativeResized();
}

} // namespace

// Timers and invoked calls are bound to the thread that constructs the window. NSApplicationLoad
// prepares Cocoa for a process that was not started as a Cocoa application.
CWindowBase::CWindowBase()
    : m_timerProvider(CFRunLoopGetCurrent()),
      m_threadInvoker(objc_msgSend<NSThread*>(objc_getClass("NSThread"), Sel("currentThread")))
{
    NSApplicationLoad();
}

CWindowBase::~CWindowBase()
{
    if (id window = NativeWindow())
    {
        // Cut first, so that the close and dealloc below do not call into an object under
        // destruction. The observers go next, while the handle they are removed by is still
        // stored, and closing comes last.
        SetWindowBase(window, nullptr);
        DetachNativeObservers();
        ForgetNativeWindow();
        CloseWindow(window);
    }
}

IWidget* CWindowBase::GetContentWidget()
{
    id window = NativeWindow();
    if (window == nullptr)
        return nullptr;
    return GetOrAdaptWidget(objc_msgSend<id>(window, Sel("contentView")));
}

void CWindowBase::SetContentWidget(IWidget* widget, bool owned)
{
    assert(widget != nullptr && "a window's content widget must not be null");
    ReplaceContentWidget(widget, owned);
    id window = NativeWindow();
    id view = AsNSView(static_cast<id>(widget->GetNativeView()));
    if (window != nullptr && view != nullptr)
    {
        // Taken before setContentView:, which resizes the view to fit the window. A 400 by 300
        // view put into a 200 by 100 content area would shrink; with the saved size the window
        // grows to 400 by 300 instead.
        NSRect const frame = objc_msgSend<NSRect>(view, Sel("frame"));
        objc_msgSend(window, Sel("setContentView:"), view);
        objc_msgSend(window, Sel("setContentSize:"), frame.size);
    }
    FollowContentWidgetSize();
}

void CWindowBase::Destroy()
{
    id window = NativeWindow();
    if (window == nullptr)
        return;
    CloseWindow(window);
    // Released when closed, the window is normally deallocated by now (DetachNativeWindow forgot
    // it); one retained elsewhere, such as by a modal run, is let go here.
    if (NativeWindow() == window)
    {
        m_destroyEvent.Notify();
        // There is no native call to pass on here: the window is still alive, and its dealloc
        // comes later.
        Private::COSXNativeEvent empty(nil, nullptr);
        OnNativeDestroy(empty);
        // When the last holder releases the window, its dealloc then finds no framework object and
        // runs only AppKit's part.
        SetWindowBase(window, nullptr);
        DetachNativeObservers();
        ForgetNativeWindow();
    }
}

void CWindowBase::Center(IWindow& window)
{
    objc_msgSend(AsNSWindow(static_cast<id>(window.GetNativeHandle())), Sel("center"));
}

// Must run before the class is registered, so that an override can still add instance variables to
// the result.
Class CWindowBase::SetupNativeClass(Class cocoaClass, char const* fullName)
{
    Class cls = AllocateRuntimeClass(fullName, GetClassName(cocoaClass));
    if (cls == Nil)
        return Nil;
    ObjCAddMethod(cls, Sel("keyDown:"), objc_imp(KeyDown), kObjectArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("acceptsFirstResponder"), objc_imp(AcceptsFirstResponder), kBoolResultMethodTypes);
    ObjCAddMethod(cls, Sel("canBecomeKeyWindow"), objc_imp(CanBecomeKeyWindow), kBoolResultMethodTypes);
    // One function serves both selectors: the event carries the selector that was called, so the
    // default call reaches the matching AppKit method.
    ObjCAddMethod(cls, Sel("becomeKeyWindow"), objc_imp(KeyStatusChanged));
    ObjCAddMethod(cls, Sel("resignKeyWindow"), objc_imp(KeyStatusChanged));
    ObjCAddMethod(cls, kOnWillClose, objc_imp(WillCloseEntry), kObjectArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("dealloc"), objc_imp(Dealloc));
    ObjCAddMethod(cls, kOnResized, objc_imp(ResizedEntry), kObjectArgumentMethodTypes);
    return cls;
}

void CWindowBase::AttachNativeObservers()
{
    id window = NativeWindow();
    if (window == nullptr)
        return;
    // The window observes itself, and naming it as the object keeps out the notifications of other
    // windows.
    id center = DefaultCenter();
    objc_msgSend(center, Sel("addObserver:selector:name:object:"), window, kOnResized, NSWindowDidResizeNotification,
                 window);
    objc_msgSend(center, Sel("addObserver:selector:name:object:"), window, kOnWillClose, NSWindowWillCloseNotification,
                 window);
}

void CWindowBase::DetachNativeObservers()
{
    // The window is found through the stored handle, so this has to run before ForgetNativeWindow;
    // afterwards it does nothing.
    id window = NativeWindow();
    if (window == nullptr)
        return;
    id center = DefaultCenter();
    objc_msgSend(center, Sel("removeObserver:name:object:"), window, NSWindowDidResizeNotification, window);
    objc_msgSend(center, Sel("removeObserver:name:object:"), window, NSWindowWillCloseNotification, window);
}

void CWindowBase::DetachNativeWindow(IEvent& event)
{
    // Listeners are told while the handle is still valid. WindowProc needs both the handle and the
    // base class to reach AppKit's dealloc, so they are forgotten last, when the native window
    // itself may no longer be touched.
    m_destroyEvent.Notify();
    OnNativeDestroy(event);
    DetachNativeObservers();
    m_eventNotifier.Notify(event);
    if (INativeEvent* native = event.GetNativeEvent())
        WindowProc(*native); // AppKit's dealloc
    ForgetNativeWindow();
}

void CWindowBase::OnNativeKeyDown(Private::COSXNativeNSEvent& event)
{
    if (event.GetNSEvent() != nil)
        OnNativeKeyEvent(event);
}

void CWindowBase::WindowProc(INativeEvent& event)
{
    // Calls the Cocoa class's implementation, not the run-time subclass's, which would lead back
    // here. Once the window is forgotten the event is dropped.
    if (NativeWindow() != nullptr && m_nativeBaseClass != Nil)
        event.CallDefault(m_nativeBaseClass);
}

void CWindowBase::OnNativeDestroy(IEvent&)
{
    // Queued calls must not outlive the native window they were meant for.
    SetInvokerThread(nullptr);
    m_threadInvoker.ReleasePendingCallbacks();
}

void CWindowBase::OnNativeKeyEvent(Private::COSXNativeNSEvent& event) { WindowProc(event); }

void CWindowBase::OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) { WindowProc(event); }

void CWindowBase::OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) { WindowProc(event); }

void CWindowBase::SetInvokerThread(NSThread* thread) { m_threadInvoker.SetThread(thread); }

void CWindowBase::OnNativeResized()
{
    // The stored size is updated before OnResized and the listeners run, so they can rely on it.
    GetSize(); // stores the new frame size
    OnResized();
    m_sizeChangedEvent.Notify();
    Private::CDummyEvent dummy;
    m_eventNotifier.Notify(dummy);
}

Class CWindowBase::GetNativeClass(Class cocoaClass, char const* name)
{
    // Set even when the class is already registered, as each window needs it for its default
    // calls.
    m_nativeBaseClass = cocoaClass;
    char* prefixed = MakeRuntimeClassName(name);
    Core::CCharString fullName(prefixed);
    delete[] prefixed;
    fullName.Append("_");
    // The Cocoa class is part of the name, so the same window name gives one class ending in
    // _NSWindow and another ending in _NSPanel.
    fullName.Append(GetClassName(cocoaClass));
    Class cls = GetClassByName(fullName);
    // Run-time class names are global to the process: the first window of a kind registers the
    // class and later ones find it here.
    if (cls == Nil)
    {
        cls = SetupNativeClass(cocoaClass, fullName);
        if (cls != Nil)
            RegisterRuntimeClass(cls);
    }
    return cls;
}

void CWindowBase::ForgetNativeWindow()
{
    // Cleared together, which also turns WindowProc off.
    SetNativeWindow(nullptr);
    m_nativeBaseClass = Nil;
}

IWindow* GetWindowFromNative(void* nativeWindow)
{
    CWindowBase* window = GetWindowBase(static_cast<id>(nativeWindow));
    return window != nullptr ? static_cast<IWindow*>(window) : nullptr;
}

} // namespace Orvex::GUI
