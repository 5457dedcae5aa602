#include "datamodel/CCaptureCurve.h"

namespace Orvex::DataModel::Objects {

CCaptureCurve::CCaptureCurve() : CConstCaptureCurve(nullptr, true) {}

void CCaptureCurve::SetValue(Math::IFunction const& value)
{
    Math::IFunction const* const copy = value.Clone();
    function.Set(copy, 1);
    valueChangedEvent.Notify();
}

void CCaptureCurve::BeginCapture()
{
    if (captured)
        return;
    captured = true;
    beginCaptureEvent.Notify();
}

void CCaptureCurve::EndCapture()
{
    if (!captured)
        return;
    captured = false;
    endCaptureEvent.Notify();
}

} // namespace Orvex::DataModel::Objects
