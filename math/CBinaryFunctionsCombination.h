#pragma once

#include "math/IBinaryFunction.h"
#include "math/TNFunctionsCombination.h"

namespace Orvex {
namespace Math {

/// f(x, y) = combineFunction(func1(x, y), func2(x, y)), func1 evaluated first.
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction>
{
public:
    static const char* const ClassID;

    /// The factory state: three times the shared Average, not owned.
    CBinaryFunctionsCombination();
    CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                const IBinaryFunction* combineFunction, bool owned);
    CBinaryFunctionsCombination(const CBinaryFunctionsCombination& other) = default;

    ~CBinaryFunctionsCombination() override {}
    const char* GetTypeID() const override { return ClassID; }
    float Evaluate(float x, float y) const override;
    IBinaryFunction* Clone() const override { return new CBinaryFunctionsCombination(*this); }
    /// A clone of the shared Average.
    IBinaryFunction* CreateDefault() const override;
};

} // namespace Math
} // namespace Orvex
