#include "math/CConstantFunction.h"

#include "core/TObjectRegistration.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Math {

const char* const CConstantFunction::ClassID = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

static const Runtime::TObjectRegistration<CConstantFunction, IFunction> registration;

bool CConstantFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("value", m_fValue);
}

bool CConstantFunction::Deserialize(const Serialization::IReadDataStream& stream)
{
    return stream.ReadFloat("value", m_fValue);
}

} // namespace Math
} // namespace Orvex
