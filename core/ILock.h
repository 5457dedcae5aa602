#pragma once

namespace Orvex::Core {

/// A lock that can be taken and released; held through CAutoLock.
class ILock
{
public:
    /// [any-thread] Blocks until the caller holds the lock.
    virtual void Lock() = 0;
    /// [any-thread] Releases what one Lock took.
    virtual void Unlock() = 0;
    virtual ~ILock() = default;
};

} // namespace Orvex::Core
