#pragma once

#include "serialization/ISerializable.h"

namespace Orvex {
namespace Serialization {

/// A serializable object that names its class, so that a reader can re-create it through the
/// object-factory registry before reading its content.
class ITypeSerializable : public virtual ISerializable
{
public:
    /// The class identifier under which the registry creates this object's class; a constant
    /// text owned by the class. A null identifier means the object cannot be re-created.
    virtual const char* GetTypeID() const = 0;

    virtual ~ITypeSerializable() {}
};

} // namespace Serialization
} // namespace Orvex
