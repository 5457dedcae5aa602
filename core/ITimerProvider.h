#pragma once

namespace Orvex {
namespace Core {
class ICommand;
}

namespace System {

/// Runs commands periodically on the provider's thread. The provider does not own the
/// commands it runs.
class ITimerProvider
{
public:
    /// Runs the command every periodMs milliseconds from now on. Adding a command that is
    /// registered already is each provider's own business (most change its period).
    /// The result is not used by any caller.
    virtual bool AddTimer(int periodMs, Core::ICommand* command) = 0;

    /// Unregisters the command. When deleteCommand is true the provider deletes the command and
    /// sets the caller's pointer to null, also when the command was not registered.
    virtual void RemoveTimer(Core::ICommand*& command, bool deleteCommand) = 0;

    virtual ~ITimerProvider() {}
};

} // namespace System
} // namespace Orvex
