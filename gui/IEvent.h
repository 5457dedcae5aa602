#pragma once

namespace Orvex::GUI {

class INativeEvent;

/// An input or state event handed to a widget, window or target. Events live on the stack of
/// the call that built them: handlers never keep them.
class IEvent
{
public:
    /// The native call behind the event (a no-op one for events without a call); never null for
    /// the toolkit's own events.
    virtual INativeEvent* GetNativeEvent() const = 0;
    virtual ~IEvent() = default;
};

} // namespace Orvex::GUI
