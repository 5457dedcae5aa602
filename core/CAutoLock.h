#pragma once

#include "core/ILock.h"

namespace Orvex::Core {

/// Holds a lock for the lifetime of a local object: locks on construction and unlocks on
/// every way out of the block, exceptions included.
class CAutoLock
{
public:
    /// Borrowed: the lock outlives this holder.
    explicit CAutoLock(ILock& lock) : lock(lock) { lock.Lock(); }
    CAutoLock(CAutoLock const&) = delete;
    CAutoLock& operator=(CAutoLock const&) = delete;
    virtual ~CAutoLock() { lock.Unlock(); }

private:
    ILock& lock;
};

} // namespace Orvex::Core
