/*
 * Forwards evaluation to a replaceable two-variable function and stores that function as a single
 * typed member. The holder is never left null by the constructor or by Deserialize, which is what
 * lets Evaluate forward without a test.
 */
#include "math/CBinaryFunctionProxy.h"

#include "core/TObjectRegistration.h"
#include "math/MemberIO.h"
#include "math/TBinaryFunction.h"

namespace Orvex {
namespace Math {

const char* const CBinaryFunctionProxy::ClassID = "{3F409A8F-20F5-4531-80DA-99441215C125}";

static const Runtime::TObjectRegistration<CBinaryFunctionProxy, IBinaryFunction> registration;

CBinaryFunctionProxy::CBinaryFunctionProxy(const IBinaryFunction* value, bool owned) : m_Value(value, owned ? 1 : 0)
{
    // Flag 0 overrides the caller's owned argument, since the substitute is a shared instance that
    // must not be deleted.
    if (value == nullptr)
        m_Value.Set(&TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0);
}

bool CBinaryFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
    return WriteTypedMember(stream, "value", m_Value.GetPointer());
}

bool CBinaryFunctionProxy::Deserialize(const Serialization::IReadDataStream& stream)
{
    bool read = false;
    // A function read from the stream is a new object and is held as owned.
    if (const IBinaryFunction* value = ReadTypedMember<IBinaryFunction>(stream, "value", read))
        m_Value.Set(value, 1);
    else
        m_Value.Set(&TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0);
    return read;
}

} // namespace Math
} // namespace Orvex
