#pragma once

#include "serialization/ISerialize.h"
#include "serialization/ItemNames.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Serialization {

/// Writes a `TDynamicVector` under an item name: the count (item name + "Count"), then element
/// i (item name + i), `float` elements with `WriteFloat`, others as objects. Attempts every
/// write.
template <class TVector>
class TVectorSerializer : public virtual ISerialize
{
public:
    /// Borrows the vector and the item name, which must outlive every `Serialize`.
    TVectorSerializer(const TVector& vector, const char* itemName) : m_Vector(vector), m_ItemName(itemName) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const int count = m_Vector.GetCount();
        bool ok = stream.WriteInt(ItemCountName(m_ItemName), count);
        for (int i = 0; i < count; ++i)
            ok = WriteElement(stream, ItemName(m_ItemName, i), m_Vector.GetData()[i]) && ok;
        return ok;
    }

private:
    static bool WriteElement(IWriteDataStream& stream, const char* name, const float& value)
    {
        return stream.WriteFloat(name, value);
    }
    static bool WriteElement(IWriteDataStream& stream, const char* name, const ISerialize& value)
    {
        return stream.WriteObject(name, value);
    }

    const TVector& m_Vector;
    const char* m_ItemName;
};

} // namespace Serialization
} // namespace Orvex
