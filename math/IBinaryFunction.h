#pragma once

#include "serialization/ITypeSerializable.h"

namespace Orvex {
namespace Math {

/// A function f(x, y) of two single-precision variables (surfaces, operators), as a
/// serializable object that copies itself. x is always the first operand.
class IBinaryFunction : public virtual Serialization::ITypeSerializable
{
public:
    /// Interface identifier under which the registry creates two-variable functions.
    static const char* const InterfaceID;

    /// [any-thread] for objects whose state is fixed; does not modify the object.
    virtual float Evaluate(float x, float y) const = 0;
    /// A new object of the same class and state, owned by the caller.
    virtual IBinaryFunction* Clone() const = 0;
    /// [audio-thread] Takes the state of `other` in place when both are of one class whose state
    /// fits (true); otherwise changes nothing (false) and the caller clones. Never allocates.
    virtual bool AssignFrom(const IBinaryFunction& other)
    {
        (void)other;
        return false;
    }

    virtual ~IBinaryFunction() {}
};

} // namespace Math
} // namespace Orvex
