#pragma once

#include "serialization/ISerialize.h"

namespace Orvex {
namespace Containers {
class CNamedAttributes;
}

namespace Serialization {

/// Writes a named-attribute set as "count" (int) and, for each attribute i in the order of
/// the set's names iterator, an object under the decimal digits of i holding its "name" and
/// "value" texts.
class CNamedAttributesSerializer : public virtual ISerialize
{
public:
    /// Borrows the set, which must outlive every Serialize.
    explicit CNamedAttributesSerializer(const Containers::CNamedAttributes& attributes);

    /// False when a write failed or the set gave no iterators (nothing is written then).
    bool Serialize(IWriteDataStream& stream) const override;

private:
    const Containers::CNamedAttributes& m_attributes;
};

} // namespace Serialization
} // namespace Orvex
