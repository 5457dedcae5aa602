#pragma once

// The objects that "FORMULA_PARAM", "FORMULA_CURVE" and "FORMULA_SURFACE" create: a formula
// whose free names are bound to other objects of the skin model.

#include "datamodel/CConstCaptureCurve.h"
#include "datamodel/CConstCaptureSurface.h"
#include "datamodel/CConstantToCaptureParamAdapter.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "datamodel/TParametrizedCaptureObject.h"
#include "math/IConstant.h"

namespace Orvex::DataModel::Objects {

using CParametrizedCaptureParam = TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                                             TIConstCaptureObjectWrapper<float, IConstParamInfo>>;
using CParametrizedCaptureCurve =
    TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve,
                               TIConstCaptureObjectWrapper<Math::IFunction const&, IConstCurveInfo>>;
using CParametrizedCaptureSurface =
    TParametrizedCaptureObject<Math::IBinaryFunction, CConstCaptureSurface,
                               TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, IConstSurfaceInfo>>;

} // namespace Orvex::DataModel::Objects
