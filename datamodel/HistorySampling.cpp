/*
 * Turns durations, periods and a clock reading into point counts, an axis description and seconds,
 * keeping no state.
 */
#include "datamodel/HistorySampling.h"

namespace Orvex::DataModel::Objects::HistorySampling {

int PointsForDuration(int durationMs, float periodMs)
{
    return static_cast<int>(static_cast<float>(durationMs) * 0.001f * 1000.0f / periodMs);
}

// The span becomes whole milliseconds before the division, so 0.5 s at 300 ms gives 500 / 300 = 1.
int PointsForPeriod(float spanSeconds, int periodMs) { return static_cast<int>(1000.0f * spanSeconds) / periodMs; }

CParamInfo MakeTimeAxis(int durationMs)
{
    return CParamInfo(2, static_cast<float>(durationMs) * -0.001f, 0.0f, 0.0f, "time", "s", "", nullptr, true);
}

float ElapsedSeconds(System::CPreciseCPUWatch const& watch)
{
    return static_cast<float>(watch.GetElapsedMilliseconds() * 0.001);
}

} // namespace Orvex::DataModel::Objects::HistorySampling
