#pragma once

#include <atomic>

#include "core/C2DSize.h"
#include "core/TCommand.h"
#include "gui/osx/COSXNativeEvent.h"
#include "gui/osx/COSXThreadInvoker.h"
#include "gui/osx/COSXTimerProvider.h"
#include "gui/osx/CWidgetRoot.h"

namespace Orvex::GUI {

struct CWidgetBaseEntries;

/// The part of every native-view widget that talks to AppKit: the run-time view class of a
/// widget kind, whose methods hand every native call to the widget's virtual handlers and give
/// what the widget does not take back to the Cocoa class (WindowProc); the frame observer and
/// tracking area, the focus flag, invalidation with an optional redraw posted to the view's
/// thread, the timer provider and the thread invoker. The widget outlives its views; a view
/// never owns its widget. [main-thread] unless said otherwise.
class CWidgetBase : public CWidgetRoot
{
public:
    CWidgetBase();
    /// Takes the view's link back, stops observing it and removes it from its superview.
    ~CWidgetBase() override;

    // IObject
    /// The focus flag that the first-responder entries keep.
    bool IsFocused() const override { return m_focused; }
    /// False gives the focus up, except while the view is resigning it already.
    void SetFocus(bool focus) override;
    /// Also sets the view's alpha.
    void SetOpacity(float opacity) override;

    // IWidgetBase
    /// [any-thread] with asynchronous redraw on: marks the view and posts one redraw to the
    /// view's thread, however many invalidations come before it runs.
    void Invalidate() override;
    /// [any-thread] as Invalidate; the rectangle is in the widget's coordinates.
    void InvalidateRect(Core::C2DRectangle const& rectangle) override;

    // IWidget
    void UpdateNative(Core::C2DRectangle const&, bool) override {}
    /// The view's answer (canBecomeKeyView), which is the flag below.
    bool CanBecomeKeyView() const override;
    void SetCanBecomeKeyView(bool can) override { m_canBecomeKeyView = can; }
    void SetAsyncRedraw(bool async) override { m_asyncRedraw.store(async); }

    // ISystemObject
    /// Removes the view from its superview; when it survives that (someone else holds it),
    /// notifies the destroy event and lets the view go without its widget.
    void Destroy() override;
    /// Timers on the run loop of the constructing thread, in its common modes.
    System::ITimerProvider* GetTimerProvider() override { return &m_timerProvider; }
    /// Bound to the thread that created or adopted the view; no thread without a view.
    System::IThreadInvoker* GetThreadInvoker() override { return &m_threadInvoker; }

    // IWindowProc
    /// Runs the Cocoa implementation of the call, from the native superclass, on the view.
    void WindowProc(INativeEvent& event) override;

    /// The run-time view class prefix + name + "_" + the superclass's name, made on first use;
    /// records the superclass as the native superclass.
    Class GetOrCreateNativeClass(Class superclass, char const* name);
    /// A new, unregistered class of that full name over the superclass with the base method
    /// set; derived widgets add theirs.
    virtual Class SetupNativeClass(Class superclass, char const* name);
    /// The frame observer and the tracking area; nothing without a view.
    virtual void AttachNativeObservers();
    virtual void DetachNativeObservers();
    /// The view is being deallocated: destroy event, OnNativeDestroy, observers off, the event
    /// notifier, the Cocoa dealloc, then the view is forgotten.
    virtual void DetachNativeView(IEvent& event);

    // Handlers of the native calls; the defaults pass to WindowProc or do nothing.
    virtual void OnNativeInputEvent(Private::COSXNativeNSEvent& event);
    virtual void OnNativeTrackingEvent(Private::COSXNativeNSEvent&) {}
    /// Unbinds the thread invoker and drops what it still had to run.
    virtual void OnNativeDestroy(IEvent& event);
    virtual void OnFrameChanged() {}
    virtual void OnNativeHitTest(Private::COSXNativeHitTestEvent& event);
    /// The acceptsFirstResponder query.
    virtual void PassToDefaultIfUnhandled(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnFocusGained(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnFocusLost(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnEnableEvent(Private::COSXNativeBoolEvent&) {}

    /// [main-thread] The posted redraw: displays what is marked.
    void RedrawNow();

protected:
    Class NativeSuperclass() const { return m_nativeSuperclass; }
    void SetNativeSuperclass(Class cls) { m_nativeSuperclass = cls; }
    /// The view's rounded frame size at the last frame change.
    void SetLastKnownSize(Core::C2DSize const& size) { m_lastKnownSize = size; }
    /// Binds the thread invoker to the calling thread.
    void BindThreadInvoker();
    /// What the frame-change notification runs; also run once at creation.
    void HandleFrameChange();
    /// Clears the view's links to its widget (both variables of a framework view).
    static void ClearViewLinks(id view);
    /// Forgets the view and the native superclass, clears the should-not-move flag.
    void ForgetView();
    /// True while a tracked move over another view (a child, or a view in front) is handed to
    /// OnNativeTrackingEvent: the pointer has left this view, wherever its frame is.
    bool IsPointerOverAnotherView() const { return m_pointerOverAnotherView; }

private:
    friend struct CWidgetBaseEntries;

    void PostRedraw();
    void HandleTracking(Private::COSXNativeNSEvent& event);

    Class m_nativeSuperclass = Nil;
    COSXTimerProvider m_timerProvider;
    COSXThreadInvoker m_threadInvoker;
    id m_trackingArea = nil; ///< retained
    id m_areaTracker = nil;  ///< retained; its variable points back here
    bool m_focused = false;
    bool m_observersAttached = false;
    Core::C2DSize m_lastKnownSize;
    bool m_canBecomeKeyView = false;
    bool m_shouldNotMoveWhileResize = false;
    /// A posted redraw has not run yet. Set before the post, so that a redraw running before
    /// the post returns clears it; shared with the thread that invalidates.
    std::atomic<bool> m_redrawPending{false};
    std::atomic<bool> m_asyncRedraw{false};
    Core::TCommand<CWidgetBase> m_redrawCommand;
    /// The view is resigning first responder: SetFocus (false) must not ask it again.
    bool m_resigning = false;
    bool m_pointerOverAnotherView = false;
};

} // namespace Orvex::GUI
