#pragma once

#include "core/ILock.h"

#include <pthread.h>

namespace Orvex::System {

/// Recursive mutex: the holder may lock it again and must unlock it as often.
/// Taken on the audio thread by the plug-in internals: Lock and Unlock are plain mutex
/// calls that never allocate.
class CCriticalSection : public virtual Core::ILock
{
public:
    CCriticalSection();
    CCriticalSection(CCriticalSection const&) = delete;
    CCriticalSection& operator=(CCriticalSection const&) = delete;

    /// [any-thread] Returns at once when the caller holds the section already.
    void Lock() override;
    /// [any-thread] Releases one level of holding.
    void Unlock() override;
    /// [any-thread] Takes the section when it is free or already held by the caller and
    /// returns true; returns false at once when another thread holds it. Never blocks.
    bool TryLock();

    /// Destroying a section that some thread still holds is a caller error.
    ~CCriticalSection() override;

private:
    pthread_mutex_t mutex;
};

} // namespace Orvex::System
