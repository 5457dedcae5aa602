#pragma once

#include "core/TOwnershipWithClone.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Orvex {
namespace Math {

/// f(x, y) = function(binaryFunction(x, y)): a one-variable function applied to a
/// two-variable one. Stored as the typed pointers "function" and "binaryFunction".
class CBinaryFunctionComposition : public virtual IBinaryFunction
{
public:
    static const char* const ClassID;

    /// The factory state: the shared identity over the shared Average, neither owned.
    CBinaryFunctionComposition();
    /// Both members are non-null; `owned` applies to both.
    CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction, bool owned);
    /// Owns clones of the other's members.
    CBinaryFunctionComposition(const CBinaryFunctionComposition& other) = default;
    CBinaryFunctionComposition& operator=(const CBinaryFunctionComposition&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Releases binaryFunction, then function, each only when owned.
    ~CBinaryFunctionComposition() override {}
    const char* GetTypeID() const override { return ClassID; }
    float Evaluate(float x, float y) const override;
    IBinaryFunction* Clone() const override { return new CBinaryFunctionComposition(*this); }
    /// A member that cannot be read (missing, unknown type, bad content or stored as null)
    /// becomes the shared identity or the shared Average, not owned; false then.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_Function;
    Core::TOwnershipWithClone<const IBinaryFunction> m_BinaryFunction;
};

} // namespace Math
} // namespace Orvex
