/*
 * Creates titled native windows, ties each to its framework object and runs them modally. The
 * creation calls reduce their parent to a native window and end in CreateNativeWindow, from which
 * a concrete class reaches CreateNativeWindowOfClass through the standard or the panel variant. A
 * modal run ends through the close path: closing posts AppKit's will-close notification,
 * OnWillClose stops the modal loop, and RunModal then gives up its own reference to the window.
 */
#include "gui/osx/CWindow.h"

#include "gui/EventIndexes.h"
#include "gui/ILightWidget.h"
#include "gui/IWidget.h"
#include "gui/IWidgetEventsTarget.h"
#include "gui/osx/COSXEvents.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"
#include "gui/osx/RuntimeClasses.h"

namespace Orvex::GUI {

namespace {

SEL Sel(char const* name) { return sel_registerName(name); }

char const kWindowClassName[] = "CWindow";
char const kWindowBaseMemberType[] = "^{CWindowBase=}";

NSUInteger const kStandardWindowStyle = NSTitledWindowMask | NSClosableWindowMask; // 3
NSUInteger const kPanelStyle = NSTitledWindowMask | NSUtilityWindowMask;           // 17

id Application() { return objc_msgSend<id>(objc_getClass("NSApplication"), Sel("sharedApplication")); }

NSInteger Level(id window) { return objc_msgSend<NSInteger>(window, Sel("level")); }

} // namespace

CWindow::CWindow() : m_eventsTarget(this), m_keyboardTarget(this) {}

CWindow::~CWindow() = default;

bool CWindow::CreateInLightWidget(ILightWidget& parent) { return DoCreateInLightWidget(parent); }

bool CWindow::CreateInWidget(IWidget& parent) { return DoCreateInWidget(parent); }

bool CWindow::CreateInWindow(IWindow& parent) { return DoCreateInWindow(parent); }

bool CWindow::CreateWithNativeParent(void* nativeParent) { return CreateNativeWindow(nativeParent); }

bool CWindow::DoCreateInLightWidget(ILightWidget& parent)
{
    IWidget* host = parent.GetHostWidget();
    if (host == nullptr)
        return false;
    // Moved before creation, because the native window is placed at the stored position: a light
    // widget at (100, 50) shifts the window by 100 and 50.
    MoveBy(parent.GetPositionInWindow());
    return DoCreateInWidget(*host);
}

bool CWindow::DoCreateInWindow(IWindow& parent) { return CreateWithNativeParent(parent.GetNativeHandle()); }

bool CWindow::DoCreateInWidget(IWidget& parent) { return CreateWithNativeParent(parent.GetNativeWindow()); }

void CWindow::RunModal()
{
    CAutoreleasePoolScope pool;
    // Destroy forgets the handle before the loop returns: keep the retained window here.
    id window = NativeWindow();
    if (window == nullptr)
        return;
    // Tells OnWillClose that a modal loop has to be stopped.
    m_modal = true;
    objc_msgSend<id>(window, Sel("retain"));
    objc_msgSend<NSInteger>(Application(), Sel("runModalForWindow:"), window);
    m_modal = false;
    objc_msgSend(window, Sel("release"));
}

Class CWindow::SetupNativeClass(Class cocoaClass, char const* fullName)
{
    Class cls = CWindowBase::SetupNativeClass(cocoaClass, fullName);
    // The Objective-C runtime accepts new instance variables only before a class is registered,
    // which GetNativeClass does after this method returns.
    if (cls != Nil)
        ObjCAddPointerVariable(cls, kWindowBaseMember, kWindowBaseMemberType);
    return cls;
}

void CWindow::OnNativeKeyEvent(Private::COSXNativeNSEvent& event)
{
    id ns = event.GetNSEvent();
    if (ns != nil && objc_msgSend<NSUInteger>(ns, Sel("type")) == NSKeyDown)
    {
        Private::COSXKeyEvent key(event);
        if (key.GetKeyCode() == kKeyEscape && ClosesOnEscape())
        {
            Destroy();
            // The key must not travel on to AppKit, as the native window may already be
            // deallocated.
            return;
        }
    }
    WindowProc(event);
}

void CWindow::OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) { event.result = YES; }

void CWindow::OnWillClose()
{
    // Without the check, closing an ordinary window would stop a modal loop that belongs to
    // another one.
    if (m_modal)
        objc_msgSend(Application(), Sel("stopModal"));
}

void CWindow::OnNativeDestroy(IEvent& event)
{
    // The target hears of the destruction before the base class drops the pending callbacks.
    GetEventsTarget().OnDestroy(event);
    CWindowBase::OnNativeDestroy(event);
}

bool CWindow::CreateStandardWindow(void* nativeParent)
{
    return CreateNativeWindowOfClass(nativeParent, objc_getClass("NSWindow"), kWindowClassName, kStandardWindowStyle);
}

bool CWindow::CreatePanel(void* nativeParent)
{
    if (!CreateNativeWindowOfClass(nativeParent, objc_getClass("NSPanel"), kWindowClassName, kPanelStyle))
        return false;
    id panel = NativeWindow();
    objc_msgSend(objc_msgSend<id>(panel, Sel("standardWindowButton:"), NSInteger(NSWindowZoomButton)),
                 Sel("setHidden:"), YES);
    objc_msgSend(objc_msgSend<id>(panel, Sel("standardWindowButton:"), NSInteger(NSWindowMiniaturizeButton)),
                 Sel("setHidden:"), YES);
    // The parent has served its purpose by now: its level was taken over during creation.
    objc_msgSend(panel, Sel("setParentWindow:"), static_cast<id>(nullptr));
    return true;
}

bool CWindow::CreateNativeWindowOfClass(void* nativeParent, Class cocoaClass, char const* name, NSUInteger styleMask)
{
    if (IsCreated())
        Destroy();
    Core::C2DRectangle const requested(StoredPosition(), StoredSize());
    Class cls = GetNativeClass(cocoaClass, name);
    if (cls == Nil)
        return false;

    CAutoreleasePoolScope pool;
    NSRect const frame = RectangleToNative(GetMainScreen(), requested);
    // The stored size is the outer frame, but the initializer wants the content area. If the title
    // bar takes 22 points, a 300 by 200 frame gives 300 by 178 of content.
    NSRect const content =
        objc_msgSend<NSRect>(reinterpret_cast<id>(cls), Sel("contentRectForFrameRect:styleMask:"), frame, styleMask);
    id window = objc_msgSend<id>(objc_msgSend<id>(reinterpret_cast<id>(cls), Sel("alloc")),
                                 Sel("initWithContentRect:styleMask:backing:defer:"), content, styleMask,
                                 NSUInteger(NSBackingStoreBuffered), YES);
    if (window == nil)
        return false;
    // The native methods find the framework object through this link, so it is set before further
    // messages can call them.
    SetWindowBase(window, this);
    objc_msgSend(window, Sel("setAutorecalculatesKeyViewLoop:"), YES);
    if (id parent = AsNSWindow(static_cast<id>(nativeParent)))
    {
        objc_msgSend(window, Sel("setParentWindow:"), parent);
        // Only ever raised: a window at level 0 under a parent at level 3 goes to 3, while a
        // parent at a lower level changes nothing.
        if (Level(window) < Level(parent))
            objc_msgSend(window, Sel("setLevel:"), Level(parent));
    }
    SetNativeWindow(window);
    // Needed for each new native window, since OnNativeDestroy clears the thread.
    SetInvokerThread(objc_msgSend<NSThread*>(objc_getClass("NSThread"), Sel("currentThread")));

    Private::COSXOpenEvent open(requested);
    if (!GetEventsTarget().OnCreate(open))
    {
        Destroy();
        // A refused window leaves no handle, so the setup below is skipped and the result is
        // false.
        ForgetNativeWindow();
    }
    // Asked again because the events target may have destroyed the window during OnCreate.
    if (id created = NativeWindow())
    {
        // Attached only after OnCreate, so resizing done in there does not reach OnNativeResized.
        AttachNativeObservers();
        // Closing thus gives up the reference from alloc; if it was the last, dealloc runs and
        // leads to DetachNativeWindow.
        objc_msgSend(created, Sel("setReleasedWhenClosed:"), YES);
        objc_msgSend(created, Sel("recalculateKeyViewLoop"));
        // A default button chosen before the window existed gets its native role now.
        CDefaultButtonManager& buttons = GetDefaultButtonManager();
        buttons.SetDefaultButton(buttons.GetDefaultButton());
        ShowWindow(created, IsVisible());
        SetWindowTitle(created, StoredTitle());
        SetWindowAlpha(created, GetOpacity());
    }
    return IsCreated();
}

} // namespace Orvex::GUI
