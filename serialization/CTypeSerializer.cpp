/*
 * Writes a null flag first, so that a reader knows whether more follows, then the type ahead of
 * the content.
 */
#include "serialization/CTypeSerializer.h"

#include "serialization/ITypeSerializable.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Serialization {

bool CTypeSerializer::Serialize(IWriteDataStream& stream) const
{
    if (!stream.WriteBool("isNull", m_pObject == nullptr))
        return false;
    if (m_pObject == nullptr)
        return true;
    // Without an identifier "isNull" has already gone out as false, with no "type" or "content"
    // after it.
    const char* type = m_pObject->GetTypeID();
    if (type == nullptr)
        return true;
    if (!stream.WriteString("type", type))
        return false;
    return stream.WriteObject("content", *m_pObject);
}

} // namespace Serialization
} // namespace Orvex
