#pragma once

#include "serialization/CNamedAttributesDeSerializer.h"
#include "serialization/CNamedAttributesSerializer.h"
#include "serialization/ISerializable.h"

namespace Orvex {
namespace Serialization {

/// A named-attribute set as a serializable object, built on the stack around the set to be
/// saved or restored.
class CSerializableNamedAttributes : public virtual ISerializable
{
public:
    /// Borrows the set, which must outlive this object.
    explicit CSerializableNamedAttributes(Containers::CNamedAttributes& attributes);

    bool Serialize(IWriteDataStream& stream) const override;
    bool Deserialize(const IReadDataStream& stream) override;

private:
    CNamedAttributesSerializer m_serializer;
    CNamedAttributesDeSerializer m_deserializer;
};

} // namespace Serialization
} // namespace Orvex
