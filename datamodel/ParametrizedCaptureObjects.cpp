#include "datamodel/ParametrizedCaptureObjects.h"

namespace Orvex::DataModel::Objects {

// Compiled once here, so that every member of every instance is checked.
template class TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                          TIConstCaptureObjectWrapper<float, IConstParamInfo>>;
template class TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve,
                                          TIConstCaptureObjectWrapper<Math::IFunction const&, IConstCurveInfo>>;
template class TParametrizedCaptureObject<Math::IBinaryFunction, CConstCaptureSurface,
                                          TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, IConstSurfaceInfo>>;

} // namespace Orvex::DataModel::Objects
