#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Orvex::DataModel::Objects {

/// Read side of a product description; GetComment gives the product's web address.
class IConstProductInfo : public virtual IConstObjectInfo
{
public:
    /// The version text, for example "2.42"; may be null.
    virtual const char* GetVersion() const = 0;
    /// The legal line; may be null.
    virtual const char* GetCopyright() const = 0;
};

} // namespace Orvex::DataModel::Objects
