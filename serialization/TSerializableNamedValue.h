#pragma once

#include "core/CCharString.h"
#include "serialization/IReadDataStream.h"
#include "serialization/ISerializable.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Serialization {

/// A name and a value, written as "name" and "value". Instances for `int`, `float` and
/// `char*` (whose value is kept as a `CCharString`).
template <class T>
class TSerializableNamedValue : public virtual ISerializable
{
public:
    TSerializableNamedValue() : m_Value(0) {}
    TSerializableNamedValue(const char* name, const T& value) : m_Name(name), m_Value(value) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool name = stream.WriteString("name", m_Name);
        const bool value = Write(stream, m_Value);
        return name && value;
    }

    /// The name takes the text read; the value is read straight into it.
    bool Deserialize(const IReadDataStream& stream) override
    {
        char* text = nullptr;
        const bool name = stream.ReadString("name", text);
        if (name)
            m_Name.Attach(text);
        const bool value = Read(stream, m_Value);
        return name && value;
    }

    Core::CCharString m_Name;
    T m_Value;

private:
    static bool Write(IWriteDataStream& stream, const int& value) { return stream.WriteInt("value", value); }
    static bool Write(IWriteDataStream& stream, const float& value) { return stream.WriteFloat("value", value); }
    static bool Read(const IReadDataStream& stream, int& value) { return stream.ReadInt("value", value); }
    static bool Read(const IReadDataStream& stream, float& value) { return stream.ReadFloat("value", value); }
};

/// A name and a text.
template <>
class TSerializableNamedValue<char*> : public virtual ISerializable
{
public:
    TSerializableNamedValue() {}
    TSerializableNamedValue(const char* name, const char* value) : m_Name(name), m_Value(value) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool name = stream.WriteString("name", m_Name);
        const bool value = stream.WriteString("value", m_Value);
        return name && value;
    }

    /// The value changes only when the name was read: to the text read, or to the empty text
    /// when "value" could not be read.
    bool Deserialize(const IReadDataStream& stream) override
    {
        char* text = nullptr;
        const bool name = stream.ReadString("name", text);
        if (name)
            m_Name.Attach(text);
        char* valueText = nullptr;
        const bool value = stream.ReadString("value", valueText);
        if (name)
        {
            if (value)
                m_Value.Attach(valueText);
            else
                m_Value.Clear(true);
        }
        else if (value)
        {
            delete[] valueText;
        }
        return name && value;
    }

    Core::CCharString m_Name;
    Core::CCharString m_Value;
};

} // namespace Serialization
} // namespace Orvex
