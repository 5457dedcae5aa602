#pragma once

#include "serialization/IConstDataHolder.h"

namespace Orvex {
namespace Serialization {

class ISerialize;

/// One typed value that can be replaced. Each setter first releases the value held.
class IDataHolder : public virtual IConstDataHolder
{
public:
    virtual bool SetBool(const bool& value) = 0;
    virtual bool SetInt(const int& value) = 0;
    virtual bool SetFloat(const float& value) = 0;
    virtual bool SetDouble(const double& value) = 0;
    virtual bool SetString(const char* value) = 0;
    virtual bool SetData(const char* data, int size) = 0;
    /// Stores the state that `object.Serialize` writes, as a nested object.
    virtual bool SetObject(const ISerialize& object) = 0;

    virtual ~IDataHolder() {}
};

} // namespace Serialization
} // namespace Orvex
