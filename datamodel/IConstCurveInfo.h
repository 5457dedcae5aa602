#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Orvex::Math {
class IFunction;
}

namespace Orvex::DataModel::Objects {

class IConstParamInfo;
class IParamInfo;

/// Description of a curve y = f(x): a name, a comment, one parameter description per
/// axis and a default curve.
class IConstCurveInfo : public virtual IConstObjectInfo
{
public:
    virtual const IConstParamInfo& GetXInfo() const = 0;
    /// The same object as GetXInfo, writable.
    virtual IParamInfo& GetXInfoMutable() = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    /// The same object as GetYInfo, writable.
    virtual IParamInfo& GetYInfoMutable() = 0;
    /// Valid until the next change of an axis, the next CopyFrom or the end of the
    /// description; callers that keep it take a Clone.
    virtual const Math::IFunction& GetDefaultFunction() const = 0;
};

} // namespace Orvex::DataModel::Objects
