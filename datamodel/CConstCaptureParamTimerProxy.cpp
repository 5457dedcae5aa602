/*
 * Delays a source's events until a timer tick. The listeners on the source only set valueDirty and
 * sourceCaptured; OnTimer compares the gesture with the last reported state and raises the proxy's
 * own events. Values and descriptions skip the delay and are read straight from the source.
 */
#include "datamodel/CConstCaptureParamTimerProxy.h"

#include <cassert>

#include "core/TCommand.h"

namespace Orvex::DataModel::Objects {

using TProxyCommand = Core::TCommand<CConstCaptureParamTimerProxy>;

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(TConstParam* source, System::ITimerProvider* timer)
    : source(source), timer(timer)
{
    assert(source != nullptr && timer != nullptr && "a timer proxy needs a source and a timer");
    beginCaptureCommand = new TProxyCommand(this, &CConstCaptureParamTimerProxy::OnSourceBeginCapture);
    endCaptureCommand = new TProxyCommand(this, &CConstCaptureParamTimerProxy::OnSourceEndCapture);
    valueChangedCommand = new TProxyCommand(this, &CConstCaptureParamTimerProxy::OnSourceValueChanged);
    source->GetBeginCaptureEvent().Connect(beginCaptureCommand);
    source->GetEndCaptureEvent().Connect(endCaptureCommand);
    source->GetValueChangedEvent().Connect(valueChangedCommand);
    timerCommand = new TProxyCommand(this, &CConstCaptureParamTimerProxy::OnTick);
    timer->AddTimer(refreshTime, timerCommand);
    // Starting with both flags equal keeps the first tick from reporting a gesture already under
    // way as new.
    captured = source->IsCaptured();
    sourceCaptured.store(captured);
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
    source->GetBeginCaptureEvent().DisconnectAndDelete(beginCaptureCommand, true);
    source->GetEndCaptureEvent().DisconnectAndDelete(endCaptureCommand, true);
    source->GetValueChangedEvent().DisconnectAndDelete(valueChangedCommand, true);
    timer->RemoveTimer(timerCommand, true);
}

float CConstCaptureParamTimerProxy::GetValue() const { return source->GetValue(); }

IConstObjectInfo const& CConstCaptureParamTimerProxy::GetObjectInfo() const { return source->GetInfo(); }

IConstParamInfo const& CConstCaptureParamTimerProxy::GetInfo() const { return source->GetInfo(); }

void CConstCaptureParamTimerProxy::SetRefreshTime(int ms)
{
    // The marks stay as they are, so a change still waiting is reported by the new timer.
    timer->RemoveTimer(timerCommand, true);
    timerCommand = new TProxyCommand(this, &CConstCaptureParamTimerProxy::OnTick);
    timer->AddTimer(ms, timerCommand);
    refreshTime = ms;
}

void CConstCaptureParamTimerProxy::UpdateValue()
{
    // Cleared before notifying: five changes between ticks give one event, and a change made
    // during Notify waits for the next.
    if (TakeValueDirty())
        valueChangedEvent.Notify();
}

void CConstCaptureParamTimerProxy::OnTimer()
{
    if (!running.load())
        return;
    const bool wasCaptured = captured;
    // Set before any event, so listeners already see the new state in IsCaptured. A gesture that
    // begins and ends between two ticks leaves no trace here.
    captured = sourceCaptured.load();
    if (captured == wasCaptured)
    {
        UpdateValue();
    }
    else if (captured)
    {
        beginCaptureEvent.Notify();
        UpdateValue();
    }
    else
    {
        UpdateValue();
        endCaptureEvent.Notify();
    }
}

} // namespace Orvex::DataModel::Objects
