#pragma once

#include "math/FunctionsLibrary.h"
#include "math/IFunction.h"
#include "math/TNFunctionsAggregate.h"

namespace Orvex {
namespace Math {

/// One binary library operation Op (Sum, Difference, Product or Division) folded over the
/// values of the entries at x: Op(...Op(f0(x), f1(x))..., fN-1(x)). Null entries are skipped,
/// except entry 0, which then counts as 0; with no entries the value is 0.
template <float (*Op)(float, float)>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction>
{
public:
    static const char* const ClassID;

    /// `count` null entries; the factory state has none and owns nothing.
    explicit TFunctionsOperation(int count = 0, bool owned = false) : TNFunctionsAggregate<IFunction>(count, owned) {}
    TFunctionsOperation(const TFunctionsOperation& other) = default;

    ~TFunctionsOperation() override {}
    const char* GetTypeID() const override { return ClassID; }

    float Evaluate(float x) const override
    {
        const int count = m_Functions.GetCount();
        if (count == 0)
            return 0.0f;
        const IFunction* first = m_Functions.GetData()[0];
        float result = first != nullptr ? first->Evaluate(x) : 0.0f;
        for (int i = 1; i < count; ++i)
        {
            if (const IFunction* function = m_Functions.GetData()[i])
                result = Op(result, function->Evaluate(x));
        }
        return result;
    }

    TNFunctionsAggregate<IFunction>* CloneAggregate() const override { return new TFunctionsOperation(*this); }
};

template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Difference>::ClassID;
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Product>::ClassID;
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Division>::ClassID;
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Sum>::ClassID;

} // namespace Math
} // namespace Orvex
