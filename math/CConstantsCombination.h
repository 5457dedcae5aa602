#pragma once

#include "math/IConstant.h"
#include "math/TNFunctionsCombination.h"

namespace Orvex {
namespace Math {

/// A constant whose value is a binary function of two other constants:
/// combineFunction(func1, func2), func1 asked first.
class CConstantsCombination : public TNFunctionsCombination<IConstant>
{
public:
    static const char* const ClassID;

    /// The factory state: two owned zero constants combined by an owned Average clone.
    CConstantsCombination();
    CConstantsCombination(const IConstant* func1, const IConstant* func2, const IBinaryFunction* combineFunction,
                          bool owned);
    CConstantsCombination(const CConstantsCombination& other) = default;

    ~CConstantsCombination() override {}
    const char* GetTypeID() const override { return ClassID; }
    float GetValue() const override;
    IConstant* Clone() const override { return new CConstantsCombination(*this); }
    /// A new zero CConstant.
    IConstant* CreateDefault() const override;
};

} // namespace Math
} // namespace Orvex
