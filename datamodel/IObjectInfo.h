#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Orvex::DataModel {

/// Writable name and comment of a description.
class IObjectInfo : public virtual IConstObjectInfo
{
public:
    virtual void SetName(const char* name) = 0;
    virtual void SetComment(const char* comment) = 0;
};

} // namespace Orvex::DataModel
