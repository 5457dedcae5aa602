#pragma once

namespace Orvex::GUI {

class IEvent;
class IKeyEvent;

/// The receiver of a widget's keyboard and focus events.
class IKeyboardTarget
{
public:
    virtual void OnKeyDown(IKeyEvent const& event) = 0;
    virtual void OnKeyUp(IKeyEvent const& event) = 0;
    virtual void OnModifierKey(IKeyEvent const& event) = 0;
    /// True when the target takes key events itself.
    virtual bool AcceptsKey() = 0;
    /// The event of the first-responder call; its native part answers it.
    virtual void OnFocusGained(IEvent const& event) = 0;
    virtual void OnFocusLost(IEvent const& event) = 0;
    virtual ~IKeyboardTarget() = default;
};

} // namespace Orvex::GUI
