#pragma once

#include "serialization/IDeSerialize.h"

namespace Orvex {
namespace Containers {
class CNamedAttributes;
}

namespace Serialization {

/// Reads a named-attribute set written by CNamedAttributesSerializer, replacing the set's
/// entries.
class CNamedAttributesDeSerializer : public virtual IDeSerialize
{
public:
    /// Borrows the set, which must outlive every Deserialize.
    explicit CNamedAttributesDeSerializer(Containers::CNamedAttributes& attributes);

    /// Empties the set, then reads "count" items. A missing, negative or implausibly large
    /// "count" leaves the set empty and gives false. An item that cannot be read gives false
    /// and is still set, with whatever name and value it read (empty when none); the first
    /// item missing from the stream is set so too and ends the reading.
    bool Deserialize(const IReadDataStream& stream) override;

private:
    Containers::CNamedAttributes& m_attributes;
};

} // namespace Serialization
} // namespace Orvex
