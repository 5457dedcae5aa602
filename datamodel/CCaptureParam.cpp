/*
 * Fits each write to the range as it stands at that moment, stores the result and only then
 * announces it, so a listener that reads the value back gets the new one.
 */
#include "datamodel/CCaptureParam.h"

#include "core/CCapture.h"

namespace Orvex::DataModel::Objects {

CCaptureParam::CCaptureParam() : info(2, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, true) {}

CCaptureParam::~CCaptureParam() = default;

void CCaptureParam::SetValue(float newValue)
{
    const float minimum = info.GetMin();
    const float maximum = info.GetMax();
    // Minimum first, then maximum: a NaN passes the first test and fails the second.
    if (minimum > newValue)
        newValue = minimum;
    if (!(maximum >= newValue))
        newValue = maximum;
    // Compared after clamping: with a range of 0 to 1 and a stored 1, writing 5 gives 1 again, so
    // only the value-set event follows.
    if (newValue != value)
    {
        value = newValue;
        valueChangedEvent.Notify();
    }
    valueSetEvent.Notify();
}

void CCaptureParam::BeginCapture() { Core::CCapture::Change(captured, true, beginCaptureEvent); }

void CCaptureParam::EndCapture() { Core::CCapture::Change(captured, false, endCaptureEvent); }

} // namespace Orvex::DataModel::Objects
