/*
 * Saves and restores a single number under the key "value" and registers the class as a kind of
 * IConstant.
 */
#include "math/CConstant.h"

#include "core/TObjectRegistration.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Math {

const char* const CConstant::ClassID = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";

static const Runtime::TObjectRegistration<CConstant, IConstant> registration;

bool CConstant::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("value", m_fValue);
}

// There is no fallback number here: the stream's result is passed on as it is.
bool CConstant::Deserialize(const Serialization::IReadDataStream& stream)
{
    return stream.ReadFloat("value", m_fValue);
}

} // namespace Math
} // namespace Orvex
