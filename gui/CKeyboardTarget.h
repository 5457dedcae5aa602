#pragma once

#include "gui/IKeyboardTarget.h"

namespace Orvex::GUI {

/// Passes every keyboard event on to the next target; the base of the framework's keyboard
/// controls.
class CKeyboardTarget : public IKeyboardTarget
{
public:
    /// next: borrowed, may be null (then every event is dropped and no key is accepted).
    explicit CKeyboardTarget(IKeyboardTarget* next = nullptr) : m_next(next) {}

    void OnKeyDown(IKeyEvent const& event) override;
    void OnKeyUp(IKeyEvent const& event) override;
    void OnModifierKey(IKeyEvent const& event) override;
    /// The next target's answer; false without one.
    bool AcceptsKey() override;
    void OnFocusGained(IEvent const& event) override;
    void OnFocusLost(IEvent const& event) override;

protected:
    IKeyboardTarget* m_next;
};

} // namespace Orvex::GUI
