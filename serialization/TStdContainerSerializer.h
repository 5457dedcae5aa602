#pragma once

#include "serialization/ISerialize.h"
#include "serialization/ItemNames.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Serialization {

/// Writes a standard list of serializable elements under an item name: the count (item name
/// + "Count"), then element i as an object (item name + i). Attempts every write.
template <class TList>
class TStdContainerSerializer : public virtual ISerialize
{
public:
    /// Borrows the list and the item name, which must outlive every `Serialize`.
    TStdContainerSerializer(const TList& list, const char* itemName) : m_List(list), m_ItemName(itemName) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        int count = 0;
        for (auto it = m_List.begin(); it != m_List.end(); ++it)
            ++count;
        bool ok = stream.WriteInt(ItemCountName(m_ItemName), count);
        int index = 0;
        for (auto it = m_List.begin(); it != m_List.end(); ++it, ++index)
            ok = stream.WriteObject(ItemName(m_ItemName, index), *it) && ok;
        return ok;
    }

private:
    const TList& m_List;
    const char* m_ItemName;
};

} // namespace Serialization
} // namespace Orvex
