#pragma once

#include "math/IFunction.h"
#include "math/TNFunctionsCombination.h"

namespace Orvex {
namespace Math {

/// f(x) = combineFunction(func1(x), func2(x)), func1 evaluated first.
class CFunctionsCombination : public TNFunctionsCombination<IFunction>
{
public:
    static const char* const ClassID;

    /// The factory state: identity and identity joined by Average, all shared, not owned.
    CFunctionsCombination();
    CFunctionsCombination(const IFunction* func1, const IFunction* func2, const IBinaryFunction* combineFunction,
                          bool owned);
    CFunctionsCombination(const CFunctionsCombination& other) = default;

    ~CFunctionsCombination() override {}
    const char* GetTypeID() const override { return ClassID; }
    float Evaluate(float x) const override;
    IFunction* Clone() const override { return new CFunctionsCombination(*this); }
    /// A clone of the shared identity.
    IFunction* CreateDefault() const override;
};

} // namespace Math
} // namespace Orvex
