#pragma once

namespace Orvex {
namespace Core {
class ICommand;
}

namespace System {

/// Runs commands on one particular thread, either waiting for them or not.
///
/// The owned flag travels with every command: when it is true the invoker deletes the command
/// after it ran, or when it drops the command unrun.
class IThreadInvoker
{
public:
    /// [any-thread] Runs the command on the invoker's thread and returns after it has run.
    /// Returns true when the command was accepted (and has run).
    virtual bool Invoke(Core::ICommand* command, bool owned) = 0;

    /// [any-thread] Hands the command to the invoker's thread and returns at once.
    /// Returns true when the command was accepted.
    virtual bool Post(Core::ICommand* command, bool owned) = 0;

    virtual ~IThreadInvoker() {}
};

} // namespace System
} // namespace Orvex
