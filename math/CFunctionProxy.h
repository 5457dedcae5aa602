#pragma once

#include "core/TOwnershipWithClone.h"
#include "math/IFunction.h"

namespace Orvex {
namespace Math {

/// A one-variable function that forwards to one held function, stored as the typed pointer
/// "value". It holds the shared identity, not owned, when it is given nothing.
class CFunctionProxy : public virtual IFunction
{
public:
    static const char* const ClassID;

    /// A null function is replaced by the shared identity, not owned.
    explicit CFunctionProxy(const IFunction* function = nullptr, bool owned = false);
    /// Owns a clone of the other's function.
    CFunctionProxy(const CFunctionProxy& other) = default;
    CFunctionProxy& operator=(const CFunctionProxy&) = delete;

    /// Replaces the held function (deleting the previous one when owned); how parametrized
    /// functions bind a function parameter. `function` is not null.
    void Set(const IFunction* function, bool owned) { m_Value.Set(function, owned ? 1 : 0); }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CFunctionProxy() override {}
    const char* GetTypeID() const override { return ClassID; }
    float Evaluate(float x) const override { return m_Value.GetPointer()->Evaluate(x); }
    IFunction* Clone() const override { return new CFunctionProxy(*this); }
    /// A value that cannot be read (missing, unknown type, bad content or stored as null)
    /// becomes the shared identity, not owned; false then.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_Value;
};

} // namespace Math
} // namespace Orvex
