/*
 * Builds a surface out of a curve's past: OnTick adds the source's current curve to history under
 * the seconds read from watch, then notifies. SetSource and Disconnect choose what is sampled and
 * set the history's default curve, while SetDuration and SetRefreshTime resize the history and so
 * drop its samples.
 */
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
    // Notifies while no source is set and before the new axes are copied; nothing after this line
    // notifies valueChangedEvent again.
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
    HistorySampling::SetDuration(history, info, durationMs, refreshTime);
    valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetRefreshTime(int periodMs)
{
    // SetPeriod returns the period it settled on: a periodMs of 0 leaves refreshTime at 1.
    refreshTime = static_cast<float>(HistorySampling::SetPeriod(history, timer, periodMs));
}

void CCaptureSurfaceFromCurveOverTime::OnTick()
{
    if (!running || source == nullptr)
        return;
    history.AddCurve(HistorySampling::ElapsedSeconds(watch), source->GetValue());
    valueChangedEvent.Notify();
}

} // namespace Orvex::DataModel::Objects
