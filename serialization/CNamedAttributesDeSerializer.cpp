#include "serialization/CNamedAttributesDeSerializer.h"

#include "core/CNamedAttributes.h"
#include "serialization/CPresenceProbe.h"
#include "serialization/IReadDataStream.h"
#include "serialization/ItemNames.h"
#include "serialization/TSerializableNamedValue.h"

namespace Orvex {
namespace Serialization {

CNamedAttributesDeSerializer::CNamedAttributesDeSerializer(Containers::CNamedAttributes& attributes)
    : m_attributes(attributes)
{
}

bool CNamedAttributesDeSerializer::Deserialize(const IReadDataStream& stream)
{
    m_attributes.Clear();
    int count = 0;
    if (!stream.ReadInt("count", count))
        return false;
    // Refuse a count no stream could hold.
    if (count < 0 || count > MaxReadItemCount)
        return false;
    bool ok = true;
    for (int i = 0; i < count; ++i)
    {
        TSerializableNamedValue<char*> item;
        CPresenceProbe probe(item);
        const bool read = stream.ReadObject(ItemName("", i), probe);
        ok = ok && read;
        m_attributes.SetValue(item.m_Name, item.m_Value);
        // An item missing altogether ends the set: the count may be far larger than the stream.
        if (!probe.WasPresent())
            break;
    }
    return ok;
}

} // namespace Serialization
} // namespace Orvex
