#pragma once

#include "core/CCharString.h"
#include "serialization/IReadDataStream.h"
#include "serialization/ISerializable.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Serialization {

/// A name and an existing serializable object, written as "name" (a text) and "value" (the
/// object). The object is borrowed: set it before the pair is written or read; destroying the
/// pair frees the name only.
template <class T>
class TSerializableNamedPointer : public virtual ISerializable
{
public:
    TSerializableNamedPointer() : m_Pointer(nullptr) {}
    TSerializableNamedPointer(const char* name, T* pointer) : m_Name(name), m_Pointer(pointer) {}

    /// Both writes are attempted; false when either failed or no object is set.
    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool name = stream.WriteString("name", m_Name);
        const bool value = m_Pointer != nullptr && stream.WriteObject("value", *m_Pointer);
        return name && value;
    }

    /// The name takes the text read only when its read succeeded.
    bool Deserialize(const IReadDataStream& stream) override
    {
        char* text = nullptr;
        const bool name = stream.ReadString("name", text);
        if (name)
            m_Name.Attach(text);
        const bool value = m_Pointer != nullptr && stream.ReadObject("value", *m_Pointer);
        return name && value;
    }

    Core::CCharString m_Name;
    T* m_Pointer;
};

} // namespace Serialization
} // namespace Orvex
