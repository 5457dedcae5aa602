#pragma once

#include "serialization/IDeSerialize.h"
#include "serialization/IReadDataStream.h"
#include "serialization/ItemNames.h"

namespace Orvex {
namespace Serialization {

/// Reads a list written by `TStdContainerSerializer` and appends its elements, in order, after
/// those the list already holds.
///
/// Elements are appended up to the first one that fails to read; the result is then false. A
/// missing or negative count appends nothing and gives false. Only elements actually present
/// in the stream are ever built, whatever count the stream claims.
template <class TList, class TElement>
class TStdContainerDeSerializer : public virtual IDeSerialize
{
public:
    /// Borrows the list and the item name, which must outlive every `Deserialize`.
    TStdContainerDeSerializer(TList& list, const char* itemName) : m_List(list), m_ItemName(itemName) {}

    bool Deserialize(const IReadDataStream& stream) override
    {
        int count = 0;
        if (!stream.ReadInt(ItemCountName(m_ItemName), count) || count < 0)
            return false;
        // Elements after a failed one would not be appended: stop there rather than walk a
        // count that may be far larger than the stream.
        for (int i = 0; i < count; ++i)
        {
            TElement element;
            if (!stream.ReadObject(ItemName(m_ItemName, i), element))
                return false;
            m_List.push_back(element);
        }
        return true;
    }

private:
    TList& m_List;
    const char* m_ItemName;
};

} // namespace Serialization
} // namespace Orvex
