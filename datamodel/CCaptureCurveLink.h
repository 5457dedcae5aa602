#pragma once

#include "datamodel/IConstCurveInfo.h"
#include "datamodel/TCaptureObjectLink.h"
#include "datamodel/TICaptureObject.h"
#include "math/IFunction.h"

namespace Orvex::DataModel::Objects {

/// The one-way link between two curve objects: the target receives the source's function on
/// every update (a writable curve clones it and notifies, every time). Both ends are
/// borrowed; the target never shares the source's function object.
class CCaptureCurveLink : public TCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>,
                                                    TICaptureObject<Math::IFunction const&, IConstCurveInfo>>
{
public:
    CCaptureCurveLink(TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>* source = nullptr,
                      TICaptureObject<Math::IFunction const&, IConstCurveInfo>* target = nullptr);
};

} // namespace Orvex::DataModel::Objects
