#pragma once

#include "serialization/ITypeSerializable.h"

namespace Orvex {
namespace Math {

/// A function f(x) of one single-precision variable (curves, response curves), as a
/// serializable object that copies itself. Evaluation never fails: IEEE infinities and NaN pass
/// through.
class IFunction : public virtual Serialization::ITypeSerializable
{
public:
    /// Interface identifier under which the registry creates one-variable functions.
    static const char* const InterfaceID;

    /// [any-thread] for objects whose state is fixed; does not modify the object.
    virtual float Evaluate(float x) const = 0;
    /// A new object of the same class and state, owned by the caller.
    virtual IFunction* Clone() const = 0;
    /// [audio-thread] Takes the state of `other` in place when both are of one class whose state
    /// fits (true); otherwise changes nothing (false) and the caller clones. Never allocates.
    virtual bool AssignFrom(const IFunction& other)
    {
        (void)other;
        return false;
    }

    virtual ~IFunction() {}
};

} // namespace Math
} // namespace Orvex
