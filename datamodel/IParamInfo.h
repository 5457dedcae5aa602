#pragma once

#include "datamodel/IConstParamInfo.h"
#include "datamodel/IObjectInfo.h"

namespace Orvex::DataModel::Objects {

/// Writable description of a float-valued parameter.
class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo
{
public:
    virtual void SetType(int type) = 0;
    void SetName(const char* name) override = 0;
    virtual void SetUnit(const char* unit) = 0;
    void SetComment(const char* comment) override = 0;
    virtual void SetMin(float minimum) = 0;
    virtual void SetDefault(float value) = 0;
    virtual void SetMax(float maximum) = 0;
    /// Installs a converter; an owned one is deleted with the description or when replaced.
    virtual void SetValueToText(IParamValueToText* converter, bool owned) = 0;
    /// Takes every field and a clone of the converter from the source; notifies once.
    virtual void CopyFrom(const IConstParamInfo& source) = 0;
};

} // namespace Orvex::DataModel::Objects
