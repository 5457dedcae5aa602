/*
 * Computes a constant from two others through a binary function each time its value is asked, with
 * nothing cached here. The three pointers and the flag for owning them are handed to the
 * TNFunctionsCombination base.
 */
#include "math/CConstantsCombination.h"

#include "core/TObjectRegistration.h"
#include "math/CConstant.h"

namespace Orvex {
namespace Math {

const char* const CConstantsCombination::ClassID = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";

static const Runtime::TObjectRegistration<CConstantsCombination, IConstant> registration;

// One owned flag covers all three pointers, so Average is cloned rather than passed as the shared
// instance, which must not be deleted here.
CConstantsCombination::CConstantsCombination()
    : TNFunctionsCombination<IConstant>(new CConstant(0.0f), new CConstant(0.0f),
                                        TBinaryFunction<&FunctionsLibrary::Average>::GetInstance().Clone(), true)
{
}

CConstantsCombination::CConstantsCombination(const IConstant* func1, const IConstant* func2,
                                             const IBinaryFunction* combineFunction, bool owned)
    : TNFunctionsCombination<IConstant>(func1, func2, combineFunction, owned)
{
}

float CConstantsCombination::GetValue() const
{
    const float first = m_pFunc1->GetValue();
    const float second = m_pFunc2->GetValue();
    return m_pCombineFunction->Evaluate(first, second);
}

IConstant* CConstantsCombination::CreateDefault() const { return new CConstant(0.0f); }

} // namespace Math
} // namespace Orvex
