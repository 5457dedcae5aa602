/*
 * Feeds the result of a two-variable function into a one-variable function, and saves and restores
 * the pair as typed members. Both holders are filled by the constructors and refilled by
 * Deserialize even when reading fails, so Evaluate can use them without a null test. The ownership
 * flag beside each pointer tells objects to be deleted from the shared library instances, which
 * must not be.
 */
#include "math/CBinaryFunctionComposition.h"

#include "core/TObjectRegistration.h"
#include "math/MemberIO.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"

namespace Orvex {
namespace Math {

const char* const CBinaryFunctionComposition::ClassID = "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}";

// Nothing refers to this object by name; it takes effect through its construction during static
// initialisation. ClassID is set from a literal and is therefore already valid by then.
static const Runtime::TObjectRegistration<CBinaryFunctionComposition, IBinaryFunction> registration;

CBinaryFunctionComposition::CBinaryFunctionComposition()
    : m_Function(&TFunction<&FunctionsLibrary::Identity>::GetInstance(), 0),
      m_BinaryFunction(&TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0)
{
}

CBinaryFunctionComposition::CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction,
                                                       bool owned)
    : m_Function(function, owned ? 1 : 0), m_BinaryFunction(binaryFunction, owned ? 1 : 0)
{
}

float CBinaryFunctionComposition::Evaluate(float x, float y) const
{
    return m_Function.GetPointer()->Evaluate(m_BinaryFunction.GetPointer()->Evaluate(x, y));
}

bool CBinaryFunctionComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Both results are kept in variables so that the second member is written even if the first
    // fails; joining the calls with && would skip it.
    const bool functionWritten = WriteTypedMember(stream, "function", m_Function.GetPointer());
    const bool binaryWritten = WriteTypedMember(stream, "binaryFunction", m_BinaryFunction.GetPointer());
    return functionWritten && binaryWritten;
}

bool CBinaryFunctionComposition::Deserialize(const Serialization::IReadDataStream& stream)
{
    bool functionRead = false;
    // The two members fall back independently: a bad "function" still lets a good "binaryFunction"
    // be restored, though the result is false.
    if (const IFunction* function = ReadTypedMember<IFunction>(stream, "function", functionRead))
        m_Function.Set(function, 1);
    else
        m_Function.Set(&TFunction<&FunctionsLibrary::Identity>::GetInstance(), 0);

    bool binaryRead = false;
    if (const IBinaryFunction* binary = ReadTypedMember<IBinaryFunction>(stream, "binaryFunction", binaryRead))
        m_BinaryFunction.Set(binary, 1);
    else
        m_BinaryFunction.Set(&TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0);

    return functionRead && binaryRead;
}

} // namespace Math
} // namespace Orvex
