#pragma once

#include "serialization/ISerialize.h"

namespace Orvex {
namespace Serialization {

class ITypeSerializable;

/// Writes a possibly null polymorphic object as a typed pointer: "isNull", then "type" (its
/// class identifier) and "content" (the object's own values). Stops at the first failed write.
/// Vectors of polymorphic objects are written as vectors of these.
class CTypeSerializer : public virtual ISerialize
{
public:
    /// Borrows `object`, which must outlive every `Serialize`.
    explicit CTypeSerializer(const ITypeSerializable* object = nullptr) : m_pObject(object) {}

    /// A null object, or one without a class identifier, writes only "isNull".
    bool Serialize(IWriteDataStream& stream) const override;

    const ITypeSerializable* GetObject() const { return m_pObject; }
    void SetObject(const ITypeSerializable* object) { m_pObject = object; }

private:
    const ITypeSerializable* m_pObject;
};

} // namespace Serialization
} // namespace Orvex
