#pragma once

#include "datamodel/TIConstCaptureObject.h"
#include "datamodel/TIConstCaptureValue.h"

namespace Orvex::DataModel::Objects {
class IConstParamInfo;
}

namespace Orvex::DataModel::Controls {

/// A float parameter shown as text (a number with its unit), itself a read-only text value
/// that text drawers, native text fields and tooltips bind to; its capture state is the
/// parameter's.
///
/// [main-thread] No locks; notifications are synchronous.
class IParamTextViewer : public virtual TIConstCaptureValue<char const*>
{
public:
    using TConstParam = TIConstCaptureObject<float, Objects::IConstParamInfo>;

    /// The bound parameter; borrowed.
    virtual TConstParam& GetParam() = 0;
};

} // namespace Orvex::DataModel::Controls
