#pragma once

#include "core/CCharString.h"
#include "serialization/CTypeSerializer.h"
#include "serialization/IReadDataStream.h"
#include "serialization/ISerializable.h"
#include "serialization/IWriteDataStream.h"
#include "serialization/TRuntimeDeSerializer.h"

namespace Orvex {
namespace Serialization {

/// A name and a polymorphic object, written as "name" and "value" (a typed pointer).
/// Instances for `IFunction` and `IBinaryFunction`.
///
/// Copies share the object; destroying a pair leaves the object alive: whoever keeps the
/// pairs destroys their objects. `Deserialize` destroys the object held before it reads, so
/// of two pairs that share one object only one may be read.
template <class I>
class TSerializableNamedTypedPointer : public virtual ISerializable
{
public:
    TSerializableNamedTypedPointer() : m_pObject(nullptr) {}
    TSerializableNamedTypedPointer(const char* name, I* object) : m_Name(name), m_pObject(object) {}

    /// A null object is written as a null typed pointer.
    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool name = stream.WriteString("name", m_Name);
        const bool value = stream.WriteObject("value", CTypeSerializer(m_pObject));
        return name && value;
    }

    /// True when the name and the value were read and an object was created. A pair whose
    /// read fails holds no object: one created for it is destroyed, since the lists that read
    /// pairs drop a failed one.
    bool Deserialize(const IReadDataStream& stream) override
    {
        delete m_pObject;
        m_pObject = nullptr;
        char* text = nullptr;
        const bool name = stream.ReadString("name", text);
        if (name)
            m_Name.Attach(text);
        TRuntimeDeSerializer<I> reader;
        const bool value = stream.ReadObject("value", reader);
        m_pObject = reader.GetObject();
        if (name && value && m_pObject != nullptr)
            return true;
        delete m_pObject;
        m_pObject = nullptr;
        return false;
    }

    Core::CCharString m_Name;
    I* m_pObject;
};

} // namespace Serialization
} // namespace Orvex
