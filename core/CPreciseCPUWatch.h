#pragma once

#include <cstdint>

namespace Orvex {
namespace System {

/// Stopwatch on the system's monotonic tick clock: the timing behind the message loop's
/// timers and the time-based links of the data model.
///
/// One tick is timebase numerator / denominator nanoseconds. A watch belongs to one thread
/// at a time; it takes no lock.
class CPreciseCPUWatch
{
public:
    /// A source of monotonic ticks, for tests that drive time themselves.
    using TTickSource = uint64_t (*)();

    /// Zeroed and stopped, with the timebase read from the system.
    CPreciseCPUWatch();
    virtual ~CPreciseCPUWatch() {}

    /// running := true, start := now.
    void Start();
    /// stop := now, running := false.
    void Stop();
    /// stop := start := now, running := false: reads 0 elapsed until the next Start.
    void Stamp();

    /// now - start while running, otherwise stop - start.
    uint64_t GetElapsedTicks() const;
    /// Elapsed ticks in milliseconds, in double precision.
    double GetElapsedMilliseconds() const;

    bool IsRunning() const { return running; }

    /// Milliseconds to ticks of this watch's timebase (double precision, then unsigned).
    uint64_t MillisecondsToTicks(double ms) const;
    /// Ticks of this watch's timebase to milliseconds.
    double TicksToMilliseconds(uint64_t ticks) const;

    /// The current reading of the monotonic clock in ticks.
    static uint64_t Now();

    /// For tests: replaces the clock of every watch in the process; null restores the
    /// system clock. Set it before any thread that reads watches starts.
    static void SetTickSource(TTickSource source);

private:
    uint64_t start;
    uint64_t stop;
    bool running;
    uint32_t numerator;
    uint32_t denominator;
};

} // namespace System
} // namespace Orvex
