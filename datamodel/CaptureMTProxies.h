#pragma once

// The cross-thread proxies of the four value kinds, read-only and writable, as the editor
// publishes the objects of another skin model with them.

#include "datamodel/CParamFloatValueHolder.h"
#include "datamodel/CStringValueHolder.h"
#include "datamodel/IConstCurveInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IConstStringInfo.h"
#include "datamodel/IConstSurfaceInfo.h"
#include "datamodel/TCaptureValueMTProxy.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TObjectMTProxy.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Orvex::DataModel {

using CConstCaptureParamMTProxy =
    TConstCaptureValueMTProxy<TIConstCaptureObject<float, Objects::IConstParamInfo>, Objects::IConstParamInfo, float,
                              Objects::CParamFloatValueHolder>;
using CCaptureParamMTProxy = TCaptureValueMTProxy<TICaptureObject<float, Objects::IConstParamInfo>,
                                                  TIConstCaptureObject<float, Objects::IConstParamInfo>,
                                                  Objects::IConstParamInfo, float, Objects::CParamFloatValueHolder>;
using CConstCaptureStringMTProxy =
    TConstCaptureValueMTProxy<TIConstCaptureObject<char const*, Objects::IConstStringInfo>, Objects::IConstStringInfo,
                              char const*, Objects::CStringValueHolder>;
using CCaptureStringMTProxy = TCaptureValueMTProxy<TICaptureObject<char const*, Objects::IConstStringInfo>,
                                                   TIConstCaptureObject<char const*, Objects::IConstStringInfo>,
                                                   Objects::IConstStringInfo, char const*, Objects::CStringValueHolder>;
using CConstCaptureCurveMTProxy =
    TConstObjectMTProxy<TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                        Objects::IConstCurveInfo, Math::IFunction>;
using CCaptureCurveMTProxy = TObjectMTProxy<TICaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                                            TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                                            Objects::IConstCurveInfo, Math::IFunction>;
using CConstCaptureSurfaceMTProxy =
    TConstObjectMTProxy<TIConstCaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>,
                        Objects::IConstSurfaceInfo, Math::IBinaryFunction>;
using CCaptureSurfaceMTProxy =
    TObjectMTProxy<TICaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>,
                   TIConstCaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>,
                   Objects::IConstSurfaceInfo, Math::IBinaryFunction>;

} // namespace Orvex::DataModel
