/*
 * Connects Objective-C view classes built at run time with C++ widgets. SetupNativeClass installs
 * static entry functions as methods; an entry looks up the widget of its receiver, wraps the call
 * in an event on the stack and passes it to a virtual handler. Handlers that do not take the call
 * give it to WindowProc, which runs the implementation of the recorded native superclass, so that
 * class must stay set until the Cocoa dealloc has run. Pointer tracking takes a separate route,
 * through a tracker object that owns no view and points back to the widget.
 */
#include "gui/osx/CWidgetBase.h"

#include <algorithm>
#include <string>

#include "gui/ICursor.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"
#include "gui/osx/RuntimeClasses.h"

namespace Orvex::GUI {

namespace {

char const kTrackerMember[] = "m_GUIWidgetBaseDataMember";
char const kTrackerClassName[] = "CWidgetBase_ObjCAreaTrackerClass";
char const kTrackerMemberType[] = "^{CWidgetBase=}";

/// Mouse entered and exited, mouse moved, active in the active application, in the visible
/// rectangle, enabled during a drag.
constexpr NSUInteger kTrackingOptions = 1603;

SEL Sel(char const* name) { return sel_registerName(name); }

id DefaultCenter() { return objc_msgSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter")); }

NSRect Frame(id view) { return objc_msgSend<NSRect>(view, Sel("frame")); }

NSUInteger EventType(id event) { return objc_msgSend<NSUInteger>(event, Sel("type")); }

} // namespace

/// The functions behind the methods of the run-time classes: each finds the framework object
/// of the receiver and hands it the call; without one it gives the neutral answer.
struct CWidgetBaseEntries
{
    static CWidgetBase* WidgetOf(id view) { return GetWidgetBase(view); }

    static void Input(id self, SEL selector, id object)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
            return;
        Private::COSXNativeNSEvent event(self, selector, object);
        if (event.GetNSEvent() == nil)
            return;
        // The watch lives on the stack, outside the widget, so it can still be asked after the
        // handler has deleted the widget. Listeners of the notifier run after the handler and see
        // the same event object.
        CDeletionWatch const watch(widget->GetDeletionWatches());
        widget->OnNativeInputEvent(event);
        if (!watch.IsDeleted()) // a handler may delete the widget
            widget->m_eventNotifier.Notify(event);
    }

    static id HitTest(id self, SEL selector, NSPoint point)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
            return nil;
        Private::COSXNativeHitTestEvent event(self, selector, point);
        // The default handler lets the Cocoa class fill in the result; an override can replace it,
        // for instance with nil to let the click through.
        widget->OnNativeHitTest(event);
        return event.result;
    }

    static BOOL AcceptsFirstResponder(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
            return NO;
        Private::COSXNativeBoolReturnEvent event(self, selector);
        widget->PassToDefaultIfUnhandled(event);
        return event.result;
    }

    static BOOL BecomeFirstResponder(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
            return YES;
        Private::COSXNativeBoolReturnEvent event(self, selector);
        CDeletionWatch const watch(widget->GetDeletionWatches());
        widget->OnFocusGained(event);
        if (watch.IsDeleted())
            return NO; // a view on its way out takes no focus
        // Focus counts as gained only when the answer is YES, and a repeated call while already
        // focused sends no second notification.
        if (event.result == YES && !widget->m_focused)
        {
            widget->m_focused = true;
            widget->m_focusChangedEvent.Notify();
        }
        return event.result;
    }

    static BOOL ResignFirstResponder(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
            return YES;
        Private::COSXNativeBoolReturnEvent event(self, selector);
        // The former value is kept and put back, so that a nested resign does not clear the flag
        // while the outer one is still running. While it is set, SetFocus(false) returns at once.
        bool const wasResigning = widget->m_resigning;
        widget->m_resigning = true;
        CDeletionWatch const watch(widget->GetDeletionWatches());
        widget->OnFocusLost(event);
        if (watch.IsDeleted())
            return YES;
        widget->m_resigning = wasResigning;
        if (event.result == YES && widget->m_focused)
        {
            widget->m_focused = false;
            widget->m_focusChangedEvent.Notify();
        }
        return event.result;
    }

    static BOOL CanBecomeKeyView(id self, SEL)
    {
        CWidgetBase* widget = WidgetOf(self);
        return widget == nullptr || widget->m_canBecomeKeyView ? YES : NO;
    }

    static void Dealloc(id self, SEL selector)
    {
        // Without a widget the dealloc of a class further up must still run, or the view would
        // never be freed. With one, DetachNativeView makes that call itself. It may also delete
        // the widget, as an adapter does, so nothing here uses the widget after it.
        Private::COSXNativeEvent event(self, selector);
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
            event.CallDefault(ClassAboveEntry(self, selector, objc_imp(&CWidgetBaseEntries::Dealloc)));
        else
            widget->DetachNativeView(event);
    }

    static void FrameChanged(id self, SEL, id)
    {
        if (CWidgetBase* widget = WidgetOf(self))
            widget->HandleFrameChange();
    }

    static void HiddenChanged(id self, SEL)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
            return;
        // Serves both viewDidHide and viewDidUnhide, so the state is read from the view. AppKit
        // also sends these when an ancestor is hidden; isHidden then still says NO for this view,
        // and the stored flag stays as it was.
        bool const shown = objc_msgSend<BOOL>(self, Sel("isHidden")) == NO;
        if (widget->IsVisible() != shown)
        {
            widget->StoreVisible(shown);
            widget->m_visibleChangedEvent.Notify();
        }
    }

    static void SetEnabled(id self, SEL selector, BOOL flag)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
            return;
        Private::COSXNativeBoolEvent event(self, selector, flag);
        CDeletionWatch const watch(widget->GetDeletionWatches());
        // The Cocoa class takes the new state first, then the handler sees it, and the stored flag
        // with its notification comes last. During the first two steps IsEnabled therefore still
        // gives the old value. Either step may end the widget, hence a check after each.
        widget->WindowProc(event);
        if (watch.IsDeleted())
            return;
        widget->OnEnableEvent(event);
        if (watch.IsDeleted())
            return;
        bool const enabled = flag == YES;
        if (widget->IsEnabled() != enabled)
        {
            widget->StoreEnabled(enabled);
            widget->m_enabledChangedEvent.Notify();
        }
    }

    // An outside interface: any call sets the flag, whatever it passes.
    static void SetShouldNotMoveWhileResize(id self, SEL, char)
    {
        if (CWidgetBase* widget = WidgetOf(self))
            widget->m_shouldNotMoveWhileResize = true;
    }

    static BOOL ShouldNotMoveWhileResize(id self, SEL)
    {
        CWidgetBase* widget = WidgetOf(self);
        return widget == nullptr || widget->m_shouldNotMoveWhileResize ? YES : NO;
    }

    static void Tracking(id self, SEL selector, id object)
    {
        // The receiver is the tracker, not a view, so the widget comes from the tracker's own
        // variable. The widget's destructor clears that variable, which turns a late tracking
        // message into a no-op. The event is built with the view as its receiver, as for the other
        // entries.
        auto* widget = static_cast<CWidgetBase*>(GetPointerVariable(self, kTrackerMember));
        if (widget == nullptr)
            return;
        Private::COSXNativeNSEvent event(static_cast<id>(widget->GetNativeView()), selector, object);
        widget->HandleTracking(event);
    }
};

namespace {

Class AreaTrackerClass()
{
    char* name = MakeRuntimeClassName(kTrackerClassName);
    Class cls = GetClassByName(name);
    // One tracker class serves all widgets that arrive at the same run-time name; later calls find
    // it registered. The variable has to be added between allocation and registration, since the
    // Objective-C runtime refuses new instance variables on a registered class.
    if (cls == Nil)
    {
        cls = AllocateRuntimeClass(name, nullptr);
        if (cls != Nil)
        {
            IMP const tracking = objc_imp(&CWidgetBaseEntries::Tracking);
            for (char const* selector : {"mouseMoved:", "mouseEntered:", "mouseExited:", "cursorUpdate:"})
                ObjCAddMethod(cls, Sel(selector), tracking, kObjectArgumentMethodTypes);
            ObjCAddPointerVariable(cls, kTrackerMember, kTrackerMemberType);
            RegisterRuntimeClass(cls);
        }
    }
    delete[] name;
    return cls;
}

id CurrentThread() { return objc_msgSend<id>(objc_getClass("NSThread"), Sel("currentThread")); }

CFRunLoopRef CurrentRunLoop()
{
    id loop = objc_msgSend<id>(objc_getClass("NSRunLoop"), Sel("currentRunLoop"));
    return objc_msgSend<CFRunLoopRef>(loop, Sel("getCFRunLoop"));
}

} // namespace

CWidgetBase::CWidgetBase()
    : m_timerProvider(CurrentRunLoop()), m_threadInvoker(nullptr), m_redrawCommand(this, &CWidgetBase::RedrawNow)
{
    // Prepares Cocoa in a process whose main program is not a Cocoa application; without it AppKit
    // calls may fail there. The tracker made next belongs to the widget rather than to a view, so
    // it serves successive views.
    NSApplicationLoad();
    if (Class tracker = AreaTrackerClass())
    {
        m_areaTracker = class_createInstance(tracker, 0);
        SetPointerVariable(m_areaTracker, kTrackerMember, this);
    }
}

CWidgetBase::~CWidgetBase()
{
    if (id view = View())
    {
        // The links go first: removing the view can deallocate it, and its methods must not reach
        // a widget that is already being destroyed. The observers need View(), so they are
        // detached before it is set to nil.
        ClearViewLinks(view);
        DetachNativeObservers();
        SetView(nil);
        RemoveView(view);
    }
    objc_msgSend(m_trackingArea, Sel("release"));
    m_trackingArea = nil;
    SetPointerVariable(m_areaTracker, kTrackerMember, nullptr);
    objc_msgSend(m_areaTracker, Sel("release"));
    m_areaTracker = nil;
}

void CWidgetBase::SetFocus(bool focus)
{
    if (focus)
    {
        CWidgetRoot::SetFocus(true);
        return;
    }
    // Giving the focus up from inside the view's own resign would ask it to resign again.
    if (m_resigning || !m_focused)
        return;
    // With nil the window itself becomes first responder. That sends resignFirstResponder to the
    // view, whose entry clears the focus flag and notifies, so nothing is changed here.
    id window = GetViewWindow(View());
    if (window != nil)
        objc_msgSend<BOOL>(window, Sel("makeFirstResponder:"), static_cast<id>(nil));
}

void CWidgetBase::SetOpacity(float opacity)
{
    float const clamped = std::clamp(opacity, 0.0f, 1.0f);
    objc_msgSend(AsNSView(View()), Sel("setAlphaValue:"), CGFloat(clamped));
    CWidgetRoot::SetOpacity(clamped);
}

void CWidgetBase::Invalidate()
{
    InvalidateView(View());
    PostRedraw();
}

void CWidgetBase::InvalidateRect(Core::C2DRectangle const& rectangle)
{
    InvalidateViewRectangle(View(), rectangle);
    PostRedraw();
}

void CWidgetBase::PostRedraw()
{
    if (!m_asyncRedraw.load())
        return;
    // Claim the redraw before posting: the posted call may run, and clear the claim, before
    // Post returns.
    if (m_redrawPending.exchange(true))
        return;
    // A failed post gives the claim back; otherwise later invalidations would keep finding a
    // redraw pending and none would be posted again.
    if (!m_threadInvoker.Post(&m_redrawCommand, false))
        m_redrawPending.store(false);
}

void CWidgetBase::RedrawNow()
{
    // Cleared first: an invalidation during the display posts a redraw of its own.
    m_redrawPending.store(false);
    objc_msgSend(AsNSView(View()), Sel("displayIfNeeded"));
}

bool CWidgetBase::CanBecomeKeyView() const
{
    return objc_msgSend<BOOL>(AsNSView(View()), Sel("canBecomeKeyView")) == YES;
}

void CWidgetBase::WindowProc(INativeEvent& event)
{
    // Does nothing once ForgetView has run, so a late event keeps whatever result it already
    // holds.
    if (View() != nil && m_nativeSuperclass != Nil)
        event.CallDefault(m_nativeSuperclass);
}

Class CWidgetBase::GetOrCreateNativeClass(Class superclass, char const* name)
{
    // Recorded even when the class already exists, because WindowProc of this widget depends on
    // it. For example, the name "GUIWidgetAdapter" over NSView gives the prefix followed by
    // "GUIWidgetAdapter_NSView". SetupNativeClass runs just for the first widget that needs this
    // name, so widget kinds with different method sets must use different names.
    m_nativeSuperclass = superclass;
    if (superclass == Nil || name == nullptr)
        return Nil;
    std::string const base = std::string(name) + "_" + GetClassName(superclass);
    char* full = MakeRuntimeClassName(base.c_str());
    Class cls = GetClassByName(full);
    if (cls == Nil)
    {
        cls = SetupNativeClass(superclass, full);
        if (cls != Nil)
            RegisterRuntimeClass(cls);
    }
    delete[] full;
    return cls;
}

Class CWidgetBase::SetupNativeClass(Class superclass, char const* name)
{
    Class cls = AllocateRuntimeClass(name, GetClassName(superclass));
    if (cls == Nil)
        return Nil;
    // One function serves all the mouse-button, key and scroll selectors; the event carries the
    // selector, which tells them apart and lets WindowProc call the matching Cocoa method. The
    // class is returned unregistered so that an override can still add to it.
    IMP const input = objc_imp(&CWidgetBaseEntries::Input);
    for (char const* selector : {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseDragged:",
                                 "rightMouseUp:", "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:"})
        ObjCAddMethod(cls, Sel(selector), input, kObjectArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("hitTest:"), objc_imp(&CWidgetBaseEntries::HitTest), kHitTestMethodTypes);
    ObjCAddMethod(cls, Sel("acceptsFirstResponder"), objc_imp(&CWidgetBaseEntries::AcceptsFirstResponder),
                  kBoolResultMethodTypes);
    ObjCAddMethod(cls, Sel("becomeFirstResponder"), objc_imp(&CWidgetBaseEntries::BecomeFirstResponder),
                  kBoolResultMethodTypes);
    ObjCAddMethod(cls, Sel("resignFirstResponder"), objc_imp(&CWidgetBaseEntries::ResignFirstResponder),
                  kBoolResultMethodTypes);
    ObjCAddMethod(cls, Sel("canBecomeKeyView"), objc_imp(&CWidgetBaseEntries::CanBecomeKeyView),
                  kBoolResultMethodTypes);
    for (char const* selector : {"keyDown:", "keyUp:", "flagsChanged:", "scrollWheel:"})
        ObjCAddMethod(cls, Sel(selector), input, kObjectArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("dealloc"), objc_imp(&CWidgetBaseEntries::Dealloc), kNoArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("CWidgetBase_OnFrameChanged:"), objc_imp(&CWidgetBaseEntries::FrameChanged),
                  kObjectArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("viewDidHide"), objc_imp(&CWidgetBaseEntries::HiddenChanged), kNoArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("viewDidUnhide"), objc_imp(&CWidgetBaseEntries::HiddenChanged), kNoArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("setEnabled:"), objc_imp(&CWidgetBaseEntries::SetEnabled), kBoolArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("mvkExtSetShouldNotMoveWhileResize:"),
                  objc_imp(&CWidgetBaseEntries::SetShouldNotMoveWhileResize), kCharArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("mvkExtShouldNotMoveWhileResize"), objc_imp(&CWidgetBaseEntries::ShouldNotMoveWhileResize),
                  kBoolResultMethodTypes);
    return cls;
}

void CWidgetBase::AttachNativeObservers()
{
    id view = AsNSView(View());
    if (view == nil)
        return;
    // The view observes itself, so the notification arrives at the method added in
    // SetupNativeClass and finds the widget in the usual way. Passing the view as the object keeps
    // other views' frame changes out.
    objc_msgSend(DefaultCenter(), Sel("addObserver:selector:name:object:"), view, Sel("CWidgetBase_OnFrameChanged:"),
                 static_cast<id>(NSViewFrameDidChangeNotification), view);
    objc_msgSend(view, Sel("setPostsFrameChangedNotifications:"), YES);

    objc_msgSend(m_trackingArea, Sel("release"));
    id area = objc_msgSend<id>(objc_getClass("NSTrackingArea"), Sel("alloc"));
    // The tracker is the owner, so enter, exit and move messages go to it and not to the view's
    // methods. As the options include the visible rectangle, AppKit keeps the area fitted to the
    // view and a resize needs no new one.
    m_trackingArea =
        objc_msgSend<id>(area, Sel("initWithRect:options:owner:userInfo:"), objc_msgSend<NSRect>(view, Sel("bounds")),
                         kTrackingOptions, m_areaTracker, static_cast<id>(nil));
    objc_msgSend(view, Sel("addTrackingArea:"), m_trackingArea);
    m_observersAttached = true;
}

void CWidgetBase::DetachNativeObservers()
{
    id view = AsNSView(View());
    // Makes a second call harmless: the destructor and both ways of losing the view come through
    // here, and the area must be released just once.
    if (!m_observersAttached || view == nil)
        return;
    objc_msgSend(DefaultCenter(), Sel("removeObserver:name:object:"), view,
                 static_cast<id>(NSViewFrameDidChangeNotification), view);
    objc_msgSend(view, Sel("removeTrackingArea:"), m_trackingArea);
    objc_msgSend(m_trackingArea, Sel("release"));
    m_trackingArea = nil;
    m_observersAttached = false;
}

void CWidgetBase::Destroy()
{
    id view = View();
    if (view == nil)
        return;
    RemoveView(view);
    // The removal may have deallocated the view, which detached it already.
    if (View() == nil)
        return;
    // The view lives on without its widget: the steps resemble DetachNativeView, but no Cocoa
    // dealloc is run and the links are cleared, so that later native calls no longer lead here.
    // Listeners are told while View() still returns the view.
    m_destroyEvent.Notify();
    Private::COSXNativeEvent event(nil, nullptr);
    OnNativeDestroy(event);
    ClearViewLinks(View());
    DetachNativeObservers();
    ForgetView();
}

void CWidgetBase::DetachNativeView(IEvent& event)
{
    // The order matters: listeners and OnNativeDestroy still find the view, the observers leave
    // before its memory goes, and ForgetView waits because WindowProc needs both the view and the
    // native superclass.
    m_destroyEvent.Notify();
    OnNativeDestroy(event);
    DetachNativeObservers();
    m_eventNotifier.Notify(event);
    if (INativeEvent* native = event.GetNativeEvent())
        WindowProc(*native); // the Cocoa dealloc: the view is gone after it
    ForgetView();
}

void CWidgetBase::OnNativeDestroy(IEvent&)
{
    m_threadInvoker.SetThread(nullptr);
    m_threadInvoker.ReleasePendingCallbacks();
    // A dropped redraw never runs and so cannot clear its own claim; left set, the claim would
    // block redraws for the widget's next view.
    m_redrawPending.store(false);
}

void CWidgetBase::OnNativeInputEvent(Private::COSXNativeNSEvent& event) { WindowProc(event); }

void CWidgetBase::OnNativeHitTest(Private::COSXNativeHitTestEvent& event) { WindowProc(event); }

void CWidgetBase::PassToDefaultIfUnhandled(Private::COSXNativeBoolReturnEvent& event) { WindowProc(event); }

void CWidgetBase::OnFocusGained(Private::COSXNativeBoolReturnEvent& event) { WindowProc(event); }

void CWidgetBase::OnFocusLost(Private::COSXNativeBoolReturnEvent& event) { WindowProc(event); }

void CWidgetBase::BindThreadInvoker() { m_threadInvoker.SetThread(static_cast<NSThread*>(CurrentThread())); }

void CWidgetBase::HandleFrameChange()
{
    Core::C2DSize const size = GetSize();
    bool const changed = size != m_lastKnownSize;
    // Heights 0 and 1 both count as 0 here, so growing from 0 to 100 gives 99, while growing from
    // 100 to 130 gives 129 - 99 = 30. Both this and the changed flag are worked out before the
    // stored size is overwritten.
    int const dy = std::max(size.height - 1, 0) - std::max(m_lastKnownSize.height - 1, 0);
    id view = View();
    if (dy != 0 && view != nil && objc_msgSend<BOOL>(view, Sel("isFlipped")) == NO)
    {
        // Bottom-up coordinates: subviews keep their distance from the top edge.
        id subviews = objc_msgSend<id>(view, Sel("subviews"));
        NSUInteger const count = objc_msgSend<NSUInteger>(subviews, Sel("count"));
        for (NSUInteger i = 0; i < count; ++i)
        {
            id subview = objc_msgSend<id>(subviews, Sel("objectAtIndex:"), i);
            // With a bottom-left origin, a subview 20 high at y 10 in a view of height 100 has 70
            // above it. At height 130 it moves to y 40, and 130 - 60 is 70 again.
            NSPoint origin = Frame(subview).origin;
            origin.y += CGFloat(dy);
            objc_msgSend(subview, Sel("setFrameOrigin:"), origin);
        }
    }
    // Stored before the handler and the listeners run, so a frame change they cause is measured
    // from the new size. OnFrameChanged and the event notifier also run for a mere move; the size
    // event does not.
    m_lastKnownSize = GetSize();
    OnFrameChanged();
    if (changed)
        m_sizeChangedEvent.Notify();
    Private::CDummyEvent nothing;
    m_eventNotifier.Notify(nothing);
}

void CWidgetBase::HandleTracking(Private::COSXNativeNSEvent& event)
{
    id view = View();
    id nsEvent = event.GetNSEvent();
    if (view == nil)
        return;
    NSUInteger const type = nsEvent != nil ? EventType(nsEvent) : 0;
    if (type == NSMouseMoved || type == NSMouseEntered)
    {
        // The tracking area reports the pointer even where another view covers this one. The hit
        // test therefore starts at the topmost ancestor, which sees siblings and children as well;
        // the nil view in the conversion stands for window coordinates.
        id top = view;
        while (id superview = objc_msgSend<id>(top, Sel("superview")))
            top = superview;
        NSPoint const inWindow = objc_msgSend<NSPoint>(nsEvent, Sel("locationInWindow"));
        NSPoint const point = objc_msgSend<NSPoint>(top, Sel("convertPoint:fromView:"), inWindow, static_cast<id>(nil));
        if (objc_msgSend<id>(top, Sel("hitTest:"), point) != view)
        {
            // An enter over another view is dropped, and so is a move when the pointer was not
            // over this widget. A move after the pointer had been over it is turned into a leave.
            if (type == NSMouseMoved && IsMouseOver())
            {
                m_pointerOverAnotherView = true; // handed on as a leave
                CDeletionWatch const watch(GetDeletionWatches());
                OnNativeTrackingEvent(event);
                if (watch.IsDeleted())
                    return;
                m_pointerOverAnotherView = false;
                // The handler may already have cleared the state itself; the check keeps the
                // change from being notified twice.
                if (IsMouseOver())
                {
                    SetMouseOver(false);
                    m_mouseOverChangedEvent.Notify();
                }
            }
            return;
        }
    }
    if (nsEvent == nil)
        return;
    if (type == NSMouseMoved || type == NSMouseEntered)
    {
        // The cursor is set anew on each enter or move that hits this view, as the pointer may
        // come from a view with another cursor. The fallback arrow arrives retained, hence the
        // release after use.
        if (ICursor* cursor = GetCursor())
            MakeCursorCurrent(static_cast<id>(cursor->GetNativeCursor()));
        else
        {
            id arrow = RetainSystemCursor(0);
            MakeCursorCurrent(arrow);
            objc_msgSend(arrow, Sel("release"));
        }
    }
    // Exits and cursor updates get here without the hit test, since that is made for moves and
    // enters alone.
    CDeletionWatch const watch(GetDeletionWatches());
    OnNativeTrackingEvent(event);
    if (!watch.IsDeleted())
        m_eventNotifier.Notify(event);
}

void CWidgetBase::ClearViewLinks(id view)
{
    SetPointerVariable(view, kWidgetBaseMember, nullptr);
    SetPointerVariable(view, kWidgetMember, nullptr);
}

void CWidgetBase::ForgetView()
{
    SetView(nil);
    m_nativeSuperclass = Nil;
    m_shouldNotMoveWhileResize = false;
}

} // namespace Orvex::GUI
