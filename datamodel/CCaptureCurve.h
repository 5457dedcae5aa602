#pragma once

#include "datamodel/CConstCaptureCurve.h"
#include "datamodel/TICaptureObject.h"

namespace Orvex::DataModel::Objects {

/// The writable observable curve: every write stores a clone and notifies (functions are not
/// compared), and it carries an edit gesture. Used on one thread; takes no lock.
class CCaptureCurve : public CConstCaptureCurve, public virtual TICaptureObject<Math::IFunction const&, IConstCurveInfo>
{
public:
    /// An owned clone of the identity, with an unnamed description.
    CCaptureCurve();

    /// Clones the argument first (it may be this curve's own function), deletes the old
    /// function when owned, keeps the clone and notifies the value-changed event. References
    /// taken earlier from GetValue are dangling afterwards.
    void SetValue(Math::IFunction const& value) override;

    void BeginCapture() override;
    void EndCapture() override;
};

} // namespace Orvex::DataModel::Objects
