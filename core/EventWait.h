#pragma once

#include <pthread.h>
#include <time.h>

namespace Orvex::System {

/// Absolute deadline of a timed wait of ms >= 0 milliseconds started at the given wall-clock
/// time of day (seconds and microseconds).
timespec ComputeWaitDeadline(long seconds, long microseconds, int ms);

/// Shared wait of CEvent and CWaitableEvent, called with mutex held: waits until signalled is
/// true (ms < 0: without limit; else until the deadline from the current time of day).
/// Returns true when signalled was seen set. Spurious wake-ups do not end the wait.
bool WaitForSignal(pthread_cond_t& condition, pthread_mutex_t& mutex, bool const& signalled, int ms);

} // namespace Orvex::System
