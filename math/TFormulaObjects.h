#pragma once

#include "math/CBinaryFunctionComposition.h"
#include "math/CBinaryFunctionsCombination.h"
#include "math/CConstant.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantComposition.h"
#include "math/CConstantFunction.h"
#include "math/CConstantsCombination.h"
#include "math/CFunctionsCombination.h"
#include "math/CFunctionsComposition.h"
#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"

#include <memory>

namespace Orvex {
namespace Math {

/// The objects a formula builds for a result of kind T (IConstant, IFunction or
/// IBinaryFunction): numbers, operators applied to two operands and one-variable functions
/// applied to one operand. Every composite owns its parts. The makers take their parts from
/// unique pointers only once the composite exists, so nothing leaks when an allocation throws.
template <class T>
struct TFormulaObjects;

template <>
struct TFormulaObjects<IConstant>
{
    /// The number object, also the placeholder of a named constant.
    typedef CConstant TNumber;

    static IConstant* Combination(std::unique_ptr<IConstant>& a, std::unique_ptr<IConstant>& b,
                                  std::unique_ptr<IBinaryFunction>& op)
    {
        IConstant* result = new CConstantsCombination(a.get(), b.get(), op.get(), true);
        a.release();
        b.release();
        op.release();
        return result;
    }

    static IConstant* Composition(std::unique_ptr<IFunction>& f, std::unique_ptr<IConstant>& a)
    {
        IConstant* result = new CConstantComposition(f.get(), a.get(), true);
        f.release();
        a.release();
        return result;
    }
};

template <>
struct TFormulaObjects<IFunction>
{
    typedef CConstantFunction TNumber;

    static IFunction* Combination(std::unique_ptr<IFunction>& a, std::unique_ptr<IFunction>& b,
                                  std::unique_ptr<IBinaryFunction>& op)
    {
        IFunction* result = new CFunctionsCombination(a.get(), b.get(), op.get(), true);
        a.release();
        b.release();
        op.release();
        return result;
    }

    /// f(a(x)): a two-entry composition, a first.
    static IFunction* Composition(std::unique_ptr<IFunction>& f, std::unique_ptr<IFunction>& a)
    {
        CFunctionsComposition* result = new CFunctionsComposition(2, true);
        result->SetFunction(0, a.release());
        result->SetFunction(1, f.release());
        return result;
    }
};

template <>
struct TFormulaObjects<IBinaryFunction>
{
    typedef CConstantBinaryFunction TNumber;

    static IBinaryFunction* Combination(std::unique_ptr<IBinaryFunction>& a, std::unique_ptr<IBinaryFunction>& b,
                                        std::unique_ptr<IBinaryFunction>& op)
    {
        IBinaryFunction* result = new CBinaryFunctionsCombination(a.get(), b.get(), op.get(), true);
        a.release();
        b.release();
        op.release();
        return result;
    }

    static IBinaryFunction* Composition(std::unique_ptr<IFunction>& f, std::unique_ptr<IBinaryFunction>& a)
    {
        IBinaryFunction* result = new CBinaryFunctionComposition(f.get(), a.get(), true);
        f.release();
        a.release();
        return result;
    }
};

} // namespace Math
} // namespace Orvex
