#pragma once

#include "core/ICommand.h"
#include "core/IDisconnect.h"
#include "core/IEventProvider.h"

/// Keeps a listener connected to an event provider until the model disconnects it. Both are
/// borrowed; destruction does not disconnect.
class CEventConnector : public virtual Orvex::Core::IDisconnect
{
public:
    CEventConnector(Orvex::Core::IEventProvider& provider, Orvex::Core::ICommand& command)
        : provider(provider), command(command)
    {
    }
    CEventConnector(CEventConnector const&) = delete;
    CEventConnector& operator=(CEventConnector const&) = delete;

    /// The command stops receiving the provider's notifications.
    void Disconnect() override { provider.Disconnect(&command); }

private:
    Orvex::Core::IEventProvider& provider;
    Orvex::Core::ICommand& command;
};
