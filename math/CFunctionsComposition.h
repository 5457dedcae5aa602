#pragma once

#include "math/IFunction.h"
#include "math/TNFunctionsAggregate.h"

namespace Orvex {
namespace Math {

/// f(x) = fN-1(...f1(f0(x))): the entries applied one after the other, null entries skipped.
/// With no entries, or only null ones, it is the identity.
class CFunctionsComposition : public TNFunctionsAggregate<IFunction>
{
public:
    static const char* const ClassID;

    /// `count` null entries; the factory state has none and owns nothing.
    explicit CFunctionsComposition(int count = 0, bool owned = false) : TNFunctionsAggregate<IFunction>(count, owned) {}
    CFunctionsComposition(const CFunctionsComposition& other) = default;

    ~CFunctionsComposition() override {}
    const char* GetTypeID() const override { return ClassID; }
    float Evaluate(float x) const override;
    TNFunctionsAggregate<IFunction>* CloneAggregate() const override { return new CFunctionsComposition(*this); }
};

} // namespace Math
} // namespace Orvex
