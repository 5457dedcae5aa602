#pragma once

#include <cstdint>

namespace Orvex::Host::Validation {

/// Counts the heap allocations and the blocking lock waits of one thread while it is armed.
///
/// The hooks live in the host's own binary, so they see what a loaded bundle does: sanitizer
/// builds use the sanitizer's allocation hooks, other builds interpose malloc, calloc and
/// realloc; pthread_mutex_lock is interposed and counts a call as blocking when the mutex was
/// held by another thread (under ThreadSanitizer, which owns that function, locks are not
/// counted). Counters are per thread: other threads are never counted.
class CRealTimeProbe
{
public:
    /// [any-thread] Starts counting on the calling thread, from zero.
    static void Arm();
    /// [any-thread] Stops counting on the calling thread; the counts stay readable.
    static void Disarm();

    /// [any-thread] The calling thread's counts since its last Arm.
    static uint64_t GetAllocations();
    static uint64_t GetBlockingLocks();
    /// Whether this build counts blocking locks at all.
    static bool CountsLocks();
};

} // namespace Orvex::Host::Validation
