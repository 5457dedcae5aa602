#pragma once

#include "serialization/IDeSerialize.h"
#include "serialization/ISerialize.h"

namespace Orvex {
namespace Serialization {

/// An object that can both write and read back its state.
class ISerializable : public virtual ISerialize, public virtual IDeSerialize
{
public:
    virtual ~ISerializable() {}
};

} // namespace Serialization
} // namespace Orvex
