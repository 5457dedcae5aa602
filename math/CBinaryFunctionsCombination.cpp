/*
 * Evaluates two functions at the same point and merges their results with a third. The three
 * pointers and their ownership live in the base template; this class adds the two-argument
 * evaluation and the default member.
 */
#include "math/CBinaryFunctionsCombination.h"

#include "core/TObjectRegistration.h"

namespace Orvex {
namespace Math {

const char* const CBinaryFunctionsCombination::ClassID = "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";

static const Runtime::TObjectRegistration<CBinaryFunctionsCombination, IBinaryFunction> registration;

// The same shared instance fills all three places, so the flag has to be false: owning it would
// delete it, and more than once.
CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : TNFunctionsCombination<IBinaryFunction>(&TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(),
                                              &TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(),
                                              &TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), false)
{
}

CBinaryFunctionsCombination::CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                                         const IBinaryFunction* combineFunction, bool owned)
    : TNFunctionsCombination<IBinaryFunction>(func1, func2, combineFunction, owned)
{
}

float CBinaryFunctionsCombination::Evaluate(float x, float y) const
{
    // Separate locals fix the order, which C++ leaves open for the arguments of one call. If the
    // first gives 2 and the second 6, the combining function receives (2, 6).
    const float first = m_pFunc1->Evaluate(x, y);
    const float second = m_pFunc2->Evaluate(x, y);
    return m_pCombineFunction->Evaluate(first, second);
}

IBinaryFunction* CBinaryFunctionsCombination::CreateDefault() const
{
    // Cloned so that the result can be owned and deleted apart from the shared instance.
    return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance().Clone();
}

} // namespace Math
} // namespace Orvex
