/*
 * Passes writes and gestures on to the wrapped source and announces them on its own events at
 * once, within the call.
 */
#include "datamodel/CCaptureParamTimerProxy.h"

#include <cmath>

namespace Orvex::DataModel::Objects {

CCaptureParamTimerProxy::CCaptureParamTimerProxy(TParam* source, System::ITimerProvider* timer)
    : CConstCaptureParamTimerProxy(source, timer), writableSource(source)
{
}

void CCaptureParamTimerProxy::SetValue(float value)
{
    const float old = source->GetValue();
    // Read before the write, which may itself mark the value as dirty. An earlier change still
    // waiting is announced here even if this write repeats the old value.
    const bool pending = IsValueDirty();
    writableSource->SetValue(value);
    TakeValueDirty();
    const bool differs = !(std::isnan(value) || std::isnan(old)) && value != old;
    if (differs || pending)
        valueChangedEvent.Notify();
}

void CCaptureParamTimerProxy::BeginCapture()
{
    // The earlier state is kept so that a repeated begin reaches the source but raises no second
    // event here.
    const bool wasCaptured = captured;
    captured = true;
    writableSource->BeginCapture();
    if (!wasCaptured)
        beginCaptureEvent.Notify();
}

void CCaptureParamTimerProxy::EndCapture()
{
    const bool wasCaptured = captured;
    captured = false;
    writableSource->EndCapture();
    if (wasCaptured)
        endCaptureEvent.Notify();
}

} // namespace Orvex::DataModel::Objects
