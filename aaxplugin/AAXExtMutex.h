#pragma once

#include <atomic>
#include <pthread.h>

namespace OrvexExt::AAXPlugin {

/// A mutex that knows its owner thread: a thread that already holds it passes Lock without
/// locking again, and only the call that took it may release it, so nested use on one thread
/// works without a counter.
///
/// [any-thread] The owner is atomic: only the owning thread can find itself in it.
class AAXExtMutex
{
public:
    /// A new mutex, or null when the system mutex cannot be made.
    static AAXExtMutex* Create();
    AAXExtMutex(const AAXExtMutex&) = delete;
    AAXExtMutex& operator=(const AAXExtMutex&) = delete;
    ~AAXExtMutex();

    /// True when this call took the mutex (waiting as long as needed); false when the calling
    /// thread already holds it.
    bool Lock();
    /// Releases the mutex when the calling thread holds it; otherwise does nothing.
    void Unlock();

private:
    AAXExtMutex();

    std::atomic<pthread_t> m_owner;
    pthread_mutex_t m_mutex;
    /// Whether m_mutex was made.
    bool m_valid;
};

} // namespace OrvexExt::AAXPlugin
