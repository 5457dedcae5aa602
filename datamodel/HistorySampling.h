#pragma once

#include "core/CPreciseCPUWatch.h"
#include "core/ITimerProvider.h"
#include "core/TCommand.h"
#include "datamodel/CParamInfo.h"

namespace Orvex::DataModel::Objects {

/// What the objects that record a history on a timer share: the sizes of the history, its
/// time axis, the clock reading and the tick registered with the timer provider.
namespace HistorySampling {

/// Points kept for a duration in ms at a period in ms: duration x 0.001 x 1000 / period,
/// in float arithmetic, truncated.
int PointsForDuration(int durationMs, float periodMs);
/// Points kept for a time span in seconds at a period in ms: the span in whole ms divided by
/// the period, in integers. The period is at least 1.
int PointsForPeriod(float spanSeconds, int periodMs);
/// The time axis of a history of durationMs: a float "time" in "s" from -duration to 0,
/// default 0.
CParamInfo MakeTimeAxis(int durationMs);
/// The seconds elapsed on the watch.
float ElapsedSeconds(System::CPreciseCPUWatch const& watch);

} // namespace HistorySampling

/// The sampling tick of Owner, registered with a timer provider (borrowed, may be null). The
/// provider holds the command; it is deleted when it is removed.
template <class Owner>
class TSamplingTimer
{
public:
    TSamplingTimer(System::ITimerProvider* timers, Owner* owner, void (Owner::*tick)())
        : timers(timers), owner(owner), tick(tick)
    {
    }
    TSamplingTimer(TSamplingTimer const&) = delete;
    TSamplingTimer& operator=(TSamplingTimer const&) = delete;
    ~TSamplingTimer() { Stop(); }

    /// Removes the current tick (deleting it) and registers a new one every periodMs.
    void Restart(int periodMs)
    {
        if (timers == nullptr)
            return;
        timers->RemoveTimer(command, true);
        command = new Core::TCommand<Owner>(owner, tick);
        timers->AddTimer(periodMs, command);
    }
    /// Removes the tick, deleting it.
    void Stop()
    {
        if (timers != nullptr && command != nullptr)
            timers->RemoveTimer(command, true);
        command = nullptr;
    }

private:
    System::ITimerProvider* timers;
    Core::ICommand* command = nullptr;
    Owner* owner;
    void (Owner::*tick)();
};

namespace HistorySampling {

/// Keeps the last durationMs of samples taken every periodMs: sets the history's duration
/// and size and makes `info`'s x axis the time axis.
template <class THistory, class TInfo>
void SetDuration(THistory& history, TInfo& info, int durationMs, float periodMs)
{
    history.SetDuration(static_cast<float>(durationMs) * 0.001f);
    history.SetPointsCount(PointsForDuration(durationMs, periodMs));
    info.SetXInfo(MakeTimeAxis(durationMs));
}

/// Samples every periodMs: restarts the tick and resizes the history for its duration.
/// Returns the period used, at least 1 ms: a shorter one would divide the history size by
/// zero and spin the timer.
template <class THistory, class Owner>
int SetPeriod(THistory& history, TSamplingTimer<Owner>& timer, int periodMs)
{
    const int period = periodMs < 1 ? 1 : periodMs;
    timer.Restart(period);
    history.SetPointsCount(PointsForPeriod(history.GetDuration(), period));
    return period;
}

} // namespace HistorySampling

} // namespace Orvex::DataModel::Objects
