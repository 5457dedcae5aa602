/*
 * Joins a writer and a reader over one attribute set, so that both directions work on the same
 * object; each call is handed on and its result returned unchanged.
 */
#include "serialization/CSerializableNamedAttributes.h"

namespace Orvex {
namespace Serialization {

CSerializableNamedAttributes::CSerializableNamedAttributes(Containers::CNamedAttributes& attributes)
    : m_serializer(attributes), m_deserializer(attributes)
{
}

bool CSerializableNamedAttributes::Serialize(IWriteDataStream& stream) const { return m_serializer.Serialize(stream); }

bool CSerializableNamedAttributes::Deserialize(const IReadDataStream& stream)
{
    return m_deserializer.Deserialize(stream);
}

} // namespace Serialization
} // namespace Orvex
