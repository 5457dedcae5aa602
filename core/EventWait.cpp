/*
 * Waits on a condition variable for a flag, which is left set. The time limit becomes one absolute
 * deadline, so early wake-ups do not extend the wait.
 */
#include "core/EventWait.h"

#include <cerrno>
#include <sys/time.h>

namespace Orvex::System {

timespec ComputeWaitDeadline(long seconds, long microseconds, int ms)
{
    timespec deadline;
    deadline.tv_sec = seconds + ms / 1000;
    // At most 999999000 + 999000000: one correction is enough.
    deadline.tv_nsec = microseconds * 1000 + static_cast<long>(ms % 1000) * 1000000;
    // 5 s, 900000 us and 1250 ms give 6 s and 1150000000 ns, carried to 7 s and 150000000 ns.
    if (deadline.tv_nsec > 999999999)
    {
        deadline.tv_nsec -= 1000000000;
        deadline.tv_sec += 1;
    }
    return deadline;
}

bool WaitForSignal(pthread_cond_t& condition, pthread_mutex_t& mutex, bool const& signalled, int ms)
{
    if (ms < 0)
    {
        while (!signalled)
        {
            if (pthread_cond_wait(&condition, &mutex) != 0)
                return false;
        }
        return true;
    }
    timeval now;
    gettimeofday(&now, nullptr);
    timespec const deadline = ComputeWaitDeadline(now.tv_sec, now.tv_usec, ms);
    while (!signalled)
    {
        int const result = pthread_cond_timedwait(&condition, &mutex, &deadline);
        // The flag may have been set before the mutex was taken back, so it is read once more.
        if (result == ETIMEDOUT)
            return signalled;
        if (result != 0)
            return false;
    }
    return true;
}

} // namespace Orvex::System
