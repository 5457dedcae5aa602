#pragma once

#include "serialization/ITypeSerializable.h"

namespace Orvex {
namespace Math {

/// A value without variables, as a serializable object that copies itself.
class IConstant : public virtual Serialization::ITypeSerializable
{
public:
    /// Interface identifier under which the registry creates constants.
    static const char* const InterfaceID;

    virtual float GetValue() const = 0;
    /// A new object of the same class and state, owned by the caller.
    virtual IConstant* Clone() const = 0;

    virtual ~IConstant() {}
};

} // namespace Math
} // namespace Orvex
