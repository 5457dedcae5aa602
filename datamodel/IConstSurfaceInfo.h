#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Orvex::DataModel::Objects {

class IConstParamInfo;
class IParamInfo;

/// Description of a surface z = f(x, y): a name, a comment and three axis descriptions.
class IConstSurfaceInfo : public virtual IConstObjectInfo
{
public:
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual IParamInfo& GetXInfoMutable() = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual IParamInfo& GetYInfoMutable() = 0;
    /// The value axis.
    virtual const IConstParamInfo& GetZInfo() const = 0;
    virtual IParamInfo& GetZInfoMutable() = 0;
};

} // namespace Orvex::DataModel::Objects
