#include "datamodel/CCurveFromParamOverTime.h"

namespace Orvex::DataModel::Objects {

CCurveFromParamOverTime::CCurveFromParamOverTime(TParam* initialSource,
                                                 System::ITimerProvider* timers)
    : timer(timers, this, &CCurveFromParamOverTime::OnTick), info("", "")
{
    SetSource(initialSource);
    SetRefreshTime(50);
    SetDuration(10000);
    watch.Start();
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
    Disconnect();
    timer.Stop();
}

void CCurveFromParamOverTime::SetSource(TParam* newSource)
{
    Disconnect();
    if (newSource == nullptr)
        return;
    source = newSource;
    history.SetDefaultValue(source->GetInfo().GetDefault());
    info.SetYInfo(source->GetInfo());
}

void CCurveFromParamOverTime::Disconnect()
{
    source = nullptr;
    history.SetDefaultValue(0.0f);
}

void CCurveFromParamOverTime::SetDuration(int durationMs)
{
    history.SetDuration(static_cast<float>(durationMs) * 0.001f);
    history.SetPointsCount(HistorySampling::PointsForDuration(durationMs, refreshTime));
    info.SetXInfo(HistorySampling::MakeTimeAxis(durationMs));
}

void CCurveFromParamOverTime::SetRefreshTime(int periodMs)
{
    // A period below 1 ms would divide the history size by zero and spin the timer: both
    // use the stored period of at least 1 ms.
    const int period = periodMs < 1 ? 1 : periodMs;
    refreshTime = static_cast<float>(period);
    timer.Restart(period);
    history.SetPointsCount(HistorySampling::PointsForPeriod(history.GetDuration(), period));
}

void CCurveFromParamOverTime::OnTick()
{
    if (!running || source == nullptr)
        return;
    history.AddValue(HistorySampling::ElapsedSeconds(watch), source->GetValue());
    valueChangedEvent.Notify();
}

} // namespace Orvex::DataModel::Objects
