#pragma once

#include "gui/CNativeKeyboardTarget.h"
#include "gui/CNativeWidgetEventsHandler.h"
#include "gui/ICreatableWindow.h"
#include "gui/osx/CWindowBase.h"

namespace Orvex::GUI {

class IKeyboardTarget;
class IWidgetEventsTarget;

/// A window that can be created as the child of a widget, window, light widget or native window,
/// closes on Escape when asked, always answers yes to becoming the key window, runs modally, and
/// has default events and keyboard targets. Each concrete window chooses its native kind in
/// CreateNativeWindow (CreateStandardWindow or CreatePanel). [main-thread]
class CWindow : public CWindowBase, public virtual ICreatableWindow
{
public:
    CWindow();
    ~CWindow() override;

    // IChildCreate: each calls the matching Do... operation.
    bool CreateInLightWidget(ILightWidget& parent) override;
    bool CreateInWidget(IWidget& parent) override;
    bool CreateInWindow(IWindow& parent) override;
    /// CreateNativeWindow with the native parent window (null: a top-level window).
    bool CreateWithNativeParent(void* nativeParent) override;

    /// Moves the window by the light widget's position in its window, then creates it in the
    /// light widget's host widget; false (the position kept) without a host widget.
    virtual bool DoCreateInLightWidget(ILightWidget& parent);
    /// A child of the native window of the window.
    virtual bool DoCreateInWindow(IWindow& parent);
    /// A child of the native window the widget is in.
    virtual bool DoCreateInWidget(IWidget& parent);
    /// Makes the native window of the concrete kind, as a child of the native parent window.
    virtual bool CreateNativeWindow(void* nativeParent) = 0;
    /// The receiver of creation and destruction; dialogs return their own.
    virtual IWidgetEventsTarget& GetEventsTarget() { return m_eventsTarget; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return m_keyboardTarget; }

    /// Runs the native window modally and returns when it closes; nothing without a native
    /// window. A dialog that needs a result keeps it itself.
    void RunModal();

    /// The base class's, with the window's instance variable.
    Class SetupNativeClass(Class cocoaClass, char const* fullName) override;
    /// Escape with close-on-Escape destroys the window; every other key goes to AppKit.
    void OnNativeKeyEvent(Private::COSXNativeNSEvent& event) override;
    /// Always YES.
    void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) override;
    /// Ends the modal run of this window.
    void OnWillClose() override;
    /// The events target's OnDestroy first.
    void OnNativeDestroy(IEvent& event) override;

protected:
    /// An NSWindow, titled and closable.
    bool CreateStandardWindow(void* nativeParent);
    /// An NSPanel, titled and utility, without zoom and miniaturize buttons and without a parent
    /// window (it keeps the parent's level).
    bool CreatePanel(void* nativeParent);
    /// Destroys a native window that exists, then makes one of the run-time class for the Cocoa
    /// class and name, with the stored position (top-left, on the main screen) and size (the
    /// outer frame) and the style mask; the events target may refuse it. Applies the stored
    /// visibility, title and opacity (not the enabled flag). True when a native window exists.
    bool CreateNativeWindowOfClass(void* nativeParent, Class cocoaClass, char const* name, NSUInteger styleMask);

private:
    CNativeWidgetEventsHandler m_eventsTarget;
    CNativeKeyboardTarget m_keyboardTarget;
    bool m_modal = false;
};

} // namespace Orvex::GUI
