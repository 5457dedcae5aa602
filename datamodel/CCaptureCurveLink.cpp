/*
 * Passes the two curve ends on to TCaptureObjectLink, adding no behaviour of its own beyond fixing
 * the types.
 */
#include "datamodel/CCaptureCurveLink.h"

namespace Orvex::DataModel::Objects {

CCaptureCurveLink::CCaptureCurveLink(TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>* source,
                                     TICaptureObject<Math::IFunction const&, IConstCurveInfo>* target)
    : TCaptureObjectLink(source, target)
{
}

} // namespace Orvex::DataModel::Objects
