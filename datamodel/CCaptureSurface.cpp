#include "datamodel/CCaptureSurface.h"

namespace Orvex::DataModel::Objects {

CCaptureSurface::CCaptureSurface() : CConstCaptureSurface(nullptr, true) {}

void CCaptureSurface::SetValue(Math::IBinaryFunction const& value)
{
    Math::IBinaryFunction const* const copy = value.Clone();
    function.Set(copy, 1);
    valueChangedEvent.Notify();
}

void CCaptureSurface::BeginCapture()
{
    if (captured)
        return;
    captured = true;
    beginCaptureEvent.Notify();
}

void CCaptureSurface::EndCapture()
{
    if (!captured)
        return;
    captured = false;
    endCaptureEvent.Notify();
}

} // namespace Orvex::DataModel::Objects
