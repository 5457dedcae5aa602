#pragma once

namespace Orvex::System {

/// Told when its owner's thread has nothing else to do.
class IIdleListener
{
public:
    virtual void OnIdle() = 0;
    virtual ~IIdleListener() = default;
};

} // namespace Orvex::System
