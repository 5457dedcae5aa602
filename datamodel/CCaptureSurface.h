#pragma once

#include "datamodel/CConstCaptureSurface.h"
#include "datamodel/TICaptureObject.h"

namespace Orvex::DataModel::Objects {

/// The writable observable surface: every write stores a clone and notifies, and it carries
/// an edit gesture. Used on one thread; takes no lock.
class CCaptureSurface : public CConstCaptureSurface,
                        public virtual TICaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo>
{
public:
    /// An owned clone of the average of x and y, with an unnamed description.
    CCaptureSurface();

    /// Clones the argument first (it may be this surface's own function), deletes the old
    /// function when owned, keeps the clone and notifies the value-changed event.
    void SetValue(Math::IBinaryFunction const& value) override;

    void BeginCapture() override;
    void EndCapture() override;
};

} // namespace Orvex::DataModel::Objects
