#pragma once

#include "serialization/TVectorDeSerializer.h"

namespace Orvex {
namespace Serialization {

/// Reads a vector written by `TVectorSerializer`: the count, then the elements. The vector is
/// resized to the count (elements kept, shrinking allowed) before its elements are read.
///
/// A missing count, a negative one, or one above `MaxReadItemCount` gives false and leaves the
/// vector unchanged.
template <class TVector>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<TVector>
{
public:
    TDynamicVectorDeSerializer(TVector& vector, const char* itemName) : TVectorDeSerializer<TVector>(vector, itemName)
    {
    }

    bool Deserialize(const IReadDataStream& stream) override
    {
        int count = 0;
        if (!stream.ReadInt(ItemCountName(this->m_ItemName), count))
            return false;
        if (count < 0 || count > MaxReadItemCount)
            return false;
        this->m_Vector.Resize(count, true);
        return TVectorDeSerializer<TVector>::Deserialize(stream);
    }
};

} // namespace Serialization
} // namespace Orvex
