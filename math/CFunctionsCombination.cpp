/*
 * Feeds one x to two functions and joins their results with a binary function. The pointers and
 * their common ownership flag go to the TNFunctionsCombination base, while this class adds
 * evaluation and the defaults.
 */
#include "math/CFunctionsCombination.h"

#include "core/TObjectRegistration.h"
#include "math/TFunction.h"

namespace Orvex {
namespace Math {

const char* const CFunctionsCombination::ClassID = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";

static const Runtime::TObjectRegistration<CFunctionsCombination, IFunction> registration;

CFunctionsCombination::CFunctionsCombination()
    : TNFunctionsCombination<IFunction>(&TFunction<&FunctionsLibrary::Identity>::GetInstance(),
                                        &TFunction<&FunctionsLibrary::Identity>::GetInstance(),
                                        &TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), false)
{
}

CFunctionsCombination::CFunctionsCombination(const IFunction* func1, const IFunction* func2,
                                             const IBinaryFunction* combineFunction, bool owned)
    : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, owned)
{
}

float CFunctionsCombination::Evaluate(float x) const
{
    // Named locals fix the order of the calls, which C++ leaves open for function arguments. With
    // func1(2) = 3 and func2(2) = 5, the combine function receives (3, 5).
    const float first = m_pFunc1->Evaluate(x);
    const float second = m_pFunc2->Evaluate(x);
    return m_pCombineFunction->Evaluate(first, second);
}

IFunction* CFunctionsCombination::CreateDefault() const
{
    return TFunction<&FunctionsLibrary::Identity>::GetInstance().Clone();
}

} // namespace Math
} // namespace Orvex
