#pragma once

#include "serialization/IDeSerialize.h"
#include "serialization/IReadDataStream.h"
#include "serialization/ItemNames.h"

namespace Orvex {
namespace Serialization {

/// Reads the elements of a `TDynamicVector` at its current size (no count is read): element i
/// from item name + i, `float` elements with `ReadFloat`, others as objects. Attempts every
/// element; true when all were read (and for an empty vector). A failed element keeps its value.
template <class TVector>
class TVectorDeSerializer : public virtual IDeSerialize
{
public:
    /// Borrows the vector and the item name, which must outlive every `Deserialize`.
    TVectorDeSerializer(TVector& vector, const char* itemName) : m_Vector(vector), m_ItemName(itemName) {}

    bool Deserialize(const IReadDataStream& stream) override
    {
        bool ok = true;
        const int count = m_Vector.GetCount();
        for (int i = 0; i < count; ++i)
            ok = ReadElement(stream, ItemName(m_ItemName, i), m_Vector.GetData()[i]) && ok;
        return ok;
    }

protected:
    TVector& m_Vector;
    const char* m_ItemName;

private:
    static bool ReadElement(const IReadDataStream& stream, const char* name, float& value)
    {
        return stream.ReadFloat(name, value);
    }
    static bool ReadElement(const IReadDataStream& stream, const char* name, IDeSerialize& value)
    {
        return stream.ReadObject(name, value);
    }
};

} // namespace Serialization
} // namespace Orvex
