/*
 * Computes a constant by applying a function to another constant, and stores both parts as typed
 * members. The value is not cached: GetValue evaluates the chain on each call, so it follows
 * whatever the members hold at that moment.
 */
#include "math/CConstantComposition.h"

#include "core/TObjectRegistration.h"
#include "math/CConstant.h"
#include "math/MemberIO.h"
#include "math/TFunction.h"

namespace Orvex {
namespace Math {

const char* const CConstantComposition::ClassID = "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}";

static const Runtime::TObjectRegistration<CConstantComposition, IConstant> registration;

// Both parts are new objects and hence owned, unlike the fallback in Deserialize, which borrows
// the shared identity.
CConstantComposition::CConstantComposition()
    : m_Function(TFunction<&FunctionsLibrary::Identity>::GetInstance().Clone(), 1),
      m_ConstFunction(new CConstant(0.0f), 1)
{
}

CConstantComposition::CConstantComposition(const IFunction* function, const IConstant* constFunction, bool owned)
    : m_Function(function, owned ? 1 : 0), m_ConstFunction(constFunction, owned ? 1 : 0)
{
}

float CConstantComposition::GetValue() const
{
    return m_Function.GetPointer()->Evaluate(m_ConstFunction.GetPointer()->GetValue());
}

bool CConstantComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Written one after the other without short-circuiting, so a failed function does not keep the
    // constant from being written.
    const bool functionWritten = WriteTypedMember(stream, "function", m_Function.GetPointer());
    const bool constantWritten = WriteTypedMember(stream, "constFunction", m_ConstFunction.GetPointer());
    return functionWritten && constantWritten;
}

bool CConstantComposition::Deserialize(const Serialization::IReadDataStream& stream)
{
    bool functionRead = false;
    if (const IFunction* function = ReadTypedMember<IFunction>(stream, "function", functionRead))
        m_Function.Set(function, 1);
    else
        m_Function.Set(&TFunction<&FunctionsLibrary::Identity>::GetInstance(), 0);

    bool constantRead = false;
    // Flag 1 in both branches: the zero constant is allocated here and would leak if it were held
    // as not owned.
    if (const IConstant* constant = ReadTypedMember<IConstant>(stream, "constFunction", constantRead))
        m_ConstFunction.Set(constant, 1);
    else
        m_ConstFunction.Set(new CConstant(0.0f), 1);

    return functionRead && constantRead;
}

} // namespace Math
} // namespace Orvex
