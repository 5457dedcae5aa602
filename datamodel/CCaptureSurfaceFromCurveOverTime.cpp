#include "datamodel/CCaptureSurfaceFromCurveOverTime.h"

#include "datamodel/IConstParamInfo.h"
#include "math/CConstantFunction.h"

namespace Orvex::DataModel::Objects {

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(TCurve* initialSource,
                                                                   System::ITimerProvider* timers)
    : timer(timers, this, &CCaptureSurfaceFromCurveOverTime::OnTick), info("", "")
{
    SetSource(initialSource);
    SetRefreshTime(100);
    SetDuration(10000);
    watch.Start();
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
    Disconnect();
    timer.Stop();
}

void CCaptureSurfaceFromCurveOverTime::SetSource(TCurve* newSource)
{
    Disconnect();
    if (newSource == nullptr)
        return;
    source = newSource;
    IConstCurveInfo const& curveInfo = source->GetInfo();
    history.SetDefaultCurve(Math::CConstantFunction(curveInfo.GetYInfo().GetDefault()));
    info.SetYInfo(curveInfo.GetXInfo());
    info.SetZInfo(curveInfo.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    source = nullptr;
    history.SetDefaultCurve(Math::CConstantFunction(0.0f));
    valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetDuration(int durationMs)
{
    history.SetDuration(static_cast<float>(durationMs) * 0.001f);
    history.SetPointsCount(HistorySampling::PointsForDuration(durationMs, refreshTime));
    info.SetXInfo(HistorySampling::MakeTimeAxis(durationMs));
    valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetRefreshTime(int periodMs)
{
    // A period below 1 ms would divide the history size by zero and spin the timer: both
    // use the stored period of at least 1 ms.
    const int period = periodMs < 1 ? 1 : periodMs;
    refreshTime = static_cast<float>(period);
    timer.Restart(period);
    history.SetPointsCount(HistorySampling::PointsForPeriod(history.GetDuration(), period));
}

void CCaptureSurfaceFromCurveOverTime::OnTick()
{
    if (!running || source == nullptr)
        return;
    history.AddCurve(HistorySampling::ElapsedSeconds(watch), source->GetValue());
    valueChangedEvent.Notify();
}

} // namespace Orvex::DataModel::Objects
