/*
 * Stores each written curve as an owned clone and marks the start and end of an edit gesture.
 */
#include "datamodel/CCaptureCurve.h"

#include "core/CCapture.h"

namespace Orvex::DataModel::Objects {

CCaptureCurve::CCaptureCurve() : CConstCaptureCurve(nullptr, true) {}

void CCaptureCurve::SetValue(Math::IFunction const& value)
{
    Math::IFunction const* const copy = value.Clone();
    function.Set(copy, 1);
    // Sent once the clone is in place, so listeners calling GetValue get the new function.
    valueChangedEvent.Notify();
}

void CCaptureCurve::BeginCapture() { Core::CCapture::Change(captured, true, beginCaptureEvent); }

void CCaptureCurve::EndCapture() { Core::CCapture::Change(captured, false, endCaptureEvent); }

} // namespace Orvex::DataModel::Objects
