/*
 * Forwards evaluation to one held function and saves or loads it as a typed member. Construction
 * and loading both fall back to the shared identity, so Evaluate can call the held pointer without
 * a null check.
 */
#include "math/CFunctionProxy.h"

#include "core/TObjectRegistration.h"
#include "math/MemberIO.h"
#include "math/TFunction.h"

namespace Orvex {
namespace Math {

const char* const CFunctionProxy::ClassID = "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}";

static const Runtime::TObjectRegistration<CFunctionProxy, IFunction> registration;

CFunctionProxy::CFunctionProxy(const IFunction* function, bool owned) : m_Value(function, owned ? 1 : 0)
{
    // The owned flag is dropped for a null function, since the shared identity must not be deleted
    // by the proxy.
    if (function == nullptr)
        m_Value.Set(&TFunction<&FunctionsLibrary::Identity>::GetInstance(), 0);
}

bool CFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
    return WriteTypedMember(stream, "value", m_Value.GetPointer());
}

bool CFunctionProxy::Deserialize(const Serialization::IReadDataStream& stream)
{
    bool read = false;
    if (const IFunction* function = ReadTypedMember<IFunction>(stream, "value", read))
        m_Value.Set(function, 1);
    else
        m_Value.Set(&TFunction<&FunctionsLibrary::Identity>::GetInstance(), 0);
    return read;
}

} // namespace Math
} // namespace Orvex
