/*
 * Walks the set's names twice: once to count them, since the count goes out ahead of the items,
 * then in step with the values to write each pair as an object.
 */
#include "serialization/CNamedAttributesSerializer.h"

#include "core/CNamedAttributes.h"
#include "serialization/IWriteDataStream.h"
#include "serialization/ItemNames.h"
#include "serialization/TSerializableNamedValue.h"

#include <memory>

namespace Orvex {
namespace Serialization {

CNamedAttributesSerializer::CNamedAttributesSerializer(const Containers::CNamedAttributes& attributes)
    : m_attributes(attributes)
{
}

bool CNamedAttributesSerializer::Serialize(IWriteDataStream& stream) const
{
    typedef Containers::IConstValueIterator<const char*> CIterator;
    std::unique_ptr<CIterator> names(m_attributes.CreateNamesIterator());
    std::unique_ptr<CIterator> values(m_attributes.CreateValuesIterator());
    if (!names || !values)
        return false;

    int count = 0;
    for (names->First(); !names->IsDone(); names->Next())
        ++count;
    bool ok = stream.WriteInt("count", count);

    int i = 0;
    for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next())
    {
        // Each pair is wrapped just for its own write.
        const TSerializableNamedValue<char*> item(names->GetValue(), values->GetValue());
        const bool written = stream.WriteObject(ItemName("", i), item);
        // A failed item does not end the loop: the later ones are still written under their own
        // index, and ok carries the failure to the caller.
        ok = ok && written;
        ++i;
    }
    return ok;
}

} // namespace Serialization
} // namespace Orvex
