/*
 * Replaces the stored function on a write and reports edit gestures through the captured flag.
 */
#include "datamodel/CCaptureSurface.h"

#include "core/CCapture.h"

namespace Orvex::DataModel::Objects {

CCaptureSurface::CCaptureSurface() : CConstCaptureSurface(nullptr, true) {}

void CCaptureSurface::SetValue(Math::IBinaryFunction const& value)
{
    Math::IBinaryFunction const* const copy = value.Clone();
    // The 1 makes the clone owned, so function deletes it when it is replaced.
    function.Set(copy, 1);
    valueChangedEvent.Notify();
}

void CCaptureSurface::BeginCapture() { Core::CCapture::Change(captured, true, beginCaptureEvent); }

void CCaptureSurface::EndCapture() { Core::CCapture::Change(captured, false, endCaptureEvent); }

} // namespace Orvex::DataModel::Objects
