#pragma once

#include "core/ICommand.h"

namespace Orvex::Core {

/// A list of listener commands that are executed when the owner notifies. Listeners are
/// borrowed: a listener is disconnected before it dies, unless the provider dies first.
class IEventProvider
{
public:
    /// Appends the listener; connecting it twice makes it run twice per notification.
    virtual void Connect(ICommand* listener) = 0;
    /// Connect with the address of the listener.
    virtual void ConnectRef(ICommand& listener) = 0;
    /// Removes every entry of the listener (nothing when it is null); with deleteListener
    /// also deletes it and sets the caller's pointer to null.
    virtual void DisconnectAndDelete(ICommand*& listener, bool deleteListener) = 0;
    /// Removes every entry of the listener; the listener itself is untouched.
    virtual void Disconnect(ICommand* listener) = 0;
    virtual ~IEventProvider() = default;
};

} // namespace Orvex::Core
