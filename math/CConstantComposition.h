#pragma once

#include "core/TOwnershipWithClone.h"
#include "math/IConstant.h"
#include "math/IFunction.h"

namespace Orvex {
namespace Math {

/// A constant whose value is a function applied to the value of another constant:
/// function(constFunction). Stored as the typed pointers "function" and "constFunction".
class CConstantComposition : public virtual IConstant
{
public:
    static const char* const ClassID;

    /// The factory state: an owned clone of the identity over an owned zero constant.
    CConstantComposition();
    /// Both members are non-null; `owned` applies to both.
    CConstantComposition(const IFunction* function, const IConstant* constFunction, bool owned);
    /// Owns clones of the other's members.
    CConstantComposition(const CConstantComposition& other) = default;
    CConstantComposition& operator=(const CConstantComposition&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Releases constFunction, then function, each only when owned.
    ~CConstantComposition() override {}
    const char* GetTypeID() const override { return ClassID; }
    float GetValue() const override;
    IConstant* Clone() const override { return new CConstantComposition(*this); }
    /// A member that cannot be read (missing, unknown type, bad content or stored as null)
    /// becomes the shared identity (not owned) or an owned zero constant; false then.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_Function;
    Core::TOwnershipWithClone<const IConstant> m_ConstFunction;
};

} // namespace Math
} // namespace Orvex
