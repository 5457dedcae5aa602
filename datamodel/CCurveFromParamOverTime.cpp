/*
 * Samples a parameter into a history on timer ticks and announces the changed curve. SetSource
 * decides what is sampled and what the y axis says, while refresh period and duration together
 * size the history. Ticks without a source, or while paused, record and announce nothing.
 */
#include "datamodel/CCurveFromParamOverTime.h"

namespace Orvex::DataModel::Objects {

CCurveFromParamOverTime::CCurveFromParamOverTime(TParam* initialSource, System::ITimerProvider* timers)
    : timer(timers, this, &CCurveFromParamOverTime::OnTick), info("", "")
{
    SetSource(initialSource);
    SetRefreshTime(50);
    // Follows SetRefreshTime because it sizes the history from the stored refreshTime.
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
    // Disconnect has already cleared the source, so null leaves a default of 0 and the previous y
    // axis.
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
    HistorySampling::SetDuration(history, info, durationMs, refreshTime);
}

void CCurveFromParamOverTime::SetRefreshTime(int periodMs)
{
    refreshTime = static_cast<float>(HistorySampling::SetPeriod(history, timer, periodMs));
}

void CCurveFromParamOverTime::OnTick()
{
    if (!running || source == nullptr)
        return;
    history.AddValue(HistorySampling::ElapsedSeconds(watch), source->GetValue());
    valueChangedEvent.Notify();
}

} // namespace Orvex::DataModel::Objects
