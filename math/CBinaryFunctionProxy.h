#pragma once

#include "core/TOwnershipWithClone.h"
#include "math/IBinaryFunction.h"

namespace Orvex {
namespace Math {

/// A two-variable function that forwards to one held binary function, stored as the typed
/// pointer "value"; the placeholder of a two-argument call of a formula parameter. It holds
/// the shared Average, not owned, when it is given nothing.
class CBinaryFunctionProxy : public virtual IBinaryFunction
{
public:
    static const char* const ClassID;

    /// A null value is replaced by the shared Average, not owned, whatever `owned` says.
    explicit CBinaryFunctionProxy(const IBinaryFunction* value = nullptr, bool owned = false);
    /// Owns a clone of the other's function.
    CBinaryFunctionProxy(const CBinaryFunctionProxy& other) = default;
    CBinaryFunctionProxy& operator=(const CBinaryFunctionProxy&) = delete;

    /// Replaces the held function (deleting the previous one when owned); how parametrized
    /// functions bind a binary-function parameter. `value` is not null.
    void Set(const IBinaryFunction* value, bool owned) { m_Value.Set(value, owned ? 1 : 0); }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CBinaryFunctionProxy() override {}
    const char* GetTypeID() const override { return ClassID; }
    float Evaluate(float x, float y) const override { return m_Value.GetPointer()->Evaluate(x, y); }
    IBinaryFunction* Clone() const override { return new CBinaryFunctionProxy(*this); }
    /// A value that cannot be read (missing, unknown type, bad content or stored as null)
    /// becomes the shared Average, not owned; false then.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IBinaryFunction> m_Value;
};

} // namespace Math
} // namespace Orvex
