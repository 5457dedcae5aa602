#pragma once

// The interfaces under which a skin model offers its value objects.

#include "datamodel/IConstCurveInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IConstStringInfo.h"
#include "datamodel/IConstSurfaceInfo.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Orvex::SkinEngine {

using TConstParamObject = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
using TParamObject = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
using TConstCurveObject = DataModel::TIConstCaptureObject<Math::IFunction const&, DataModel::Objects::IConstCurveInfo>;
using TCurveObject = DataModel::TICaptureObject<Math::IFunction const&, DataModel::Objects::IConstCurveInfo>;
using TConstSurfaceObject =
    DataModel::TIConstCaptureObject<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo>;
using TSurfaceObject = DataModel::TICaptureObject<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo>;
using TConstStringObject = DataModel::TIConstCaptureObject<char const*, DataModel::Objects::IConstStringInfo>;
using TStringObject = DataModel::TICaptureObject<char const*, DataModel::Objects::IConstStringInfo>;

} // namespace Orvex::SkinEngine
