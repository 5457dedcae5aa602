#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Orvex::DataModel::Objects {

/// Read side of the description of a string value: name, comment and a default text.
class IConstStringInfo : public virtual IConstObjectInfo
{
public:
    /// The default text; never null.
    virtual const char* GetDefaultValue() const = 0;
};

} // namespace Orvex::DataModel::Objects
