#pragma once

namespace Orvex::Core {

/// A unit of deferred work: callbacks, listeners, timer ticks and thread hand-overs.
class ICommand
{
public:
    /// Runs on the calling thread.
    virtual void Execute() = 0;
    virtual ~ICommand() = default;
};

} // namespace Orvex::Core
