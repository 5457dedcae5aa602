#pragma once

#include "gui/IKeyboardTarget.h"

namespace Orvex::GUI {

class IWindowProc;

/// The default keyboard target of a native widget or window: gives every key and focus event
/// back to the native default handling and accepts no key itself, so key calls go straight to
/// the Cocoa class. Passing a focus event stores the Cocoa answer in the event.
class CNativeKeyboardTarget : public IKeyboardTarget
{
public:
    /// windowProc: the owner's, borrowed.
    explicit CNativeKeyboardTarget(IWindowProc* windowProc) : m_windowProc(windowProc) {}

    void OnKeyDown(IKeyEvent const& event) override;
    void OnKeyUp(IKeyEvent const& event) override;
    void OnModifierKey(IKeyEvent const& event) override;
    /// False.
    bool AcceptsKey() override;
    void OnFocusGained(IEvent const& event) override;
    void OnFocusLost(IEvent const& event) override;

private:
    IWindowProc* m_windowProc;
};

} // namespace Orvex::GUI
