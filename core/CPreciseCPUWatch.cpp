/*
 * Measures time as the difference of two readings from one process-wide clock, either the
 * monotonic system clock or a replacement function. Start and Stop record the readings, and the
 * elapsed getters subtract them, taking a fresh reading while the watch runs. Start must come
 * before Stop for a meaningful span, since construction leaves both readings at 0.
 */
#include "core/CPreciseCPUWatch.h"

#include <atomic>
#include <time.h>

namespace Orvex {
namespace System {

namespace {

std::atomic<CPreciseCPUWatch::TTickSource> tickSource{nullptr};

uint64_t MonotonicNanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

} // namespace

CPreciseCPUWatch::CPreciseCPUWatch()
    : start(0), stop(0), running(false),
      // The monotonic clock counts nanoseconds.
      numerator(1), denominator(1)
{
}

uint64_t CPreciseCPUWatch::Now()
{
    // Loaded once, so the test and the call use the same pointer even if SetTickSource runs in
    // between.
    TTickSource source = tickSource.load(std::memory_order_acquire);
    return source ? source() : MonotonicNanoseconds();
}

void CPreciseCPUWatch::SetTickSource(TTickSource source) { tickSource.store(source, std::memory_order_release); }

void CPreciseCPUWatch::Start()
{
    running = true;
    start = Now();
}

void CPreciseCPUWatch::Stop()
{
    stop = Now();
    running = false;
}

void CPreciseCPUWatch::Stamp()
{
    // One reading goes to both fields; two separate readings could differ and leave a nonzero
    // elapsed time.
    start = stop = Now();
    running = false;
}

uint64_t CPreciseCPUWatch::GetElapsedTicks() const { return running ? Now() - start : stop - start; }

double CPreciseCPUWatch::GetElapsedMilliseconds() const { return TicksToMilliseconds(GetElapsedTicks()); }

uint64_t CPreciseCPUWatch::MillisecondsToTicks(double ms) const
{
    // A negative duration would not convert to an unsigned count: it counts as none.
    if (!(ms > 0.0))
        return 0;
    // With the 1/1 timebase, 2.5 ms becomes 2500000 ticks; a fraction of a tick is cut off.
    return uint64_t(ms * 1000000.0 * double(denominator) / double(numerator));
}

double CPreciseCPUWatch::TicksToMilliseconds(uint64_t ticks) const
{
    return double(ticks) * double(numerator) / (double(denominator) * 1000000.0);
}

} // namespace System
} // namespace Orvex
