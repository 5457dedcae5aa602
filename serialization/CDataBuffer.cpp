/*
 * Holds one value whose type can change, and saves or loads it as a "type" and a "value" entry.
 * Plain values live in m_value; a nested object lives in m_object, while m_value then carries just
 * its tag and marker. The two must agree, so setters and Deserialize call Release before storing
 * anything new. The class also registers itself with the object registry during static
 * initialisation.
 */
#include "serialization/CDataBuffer.h"

#include "core/TObjectRegistration.h"
#include "serialization/CMemDataObject.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Runtime {

// The registry's product is an empty buffer, not a default-constructed one.
template <>
struct TObjectFactoryNew<Serialization::CDataBuffer>
{
    // This specialisation must stay above the registration object, because a template has to be
    // specialised before its first implicit instantiation.
    static Serialization::CDataBuffer* New() { return new Serialization::CDataBuffer(0); }
};

} // namespace Runtime

namespace Serialization {

// Initialised from a literal at compile time, so it is already set when the registration object
// below is constructed.
char const* const CDataBuffer::ClassID = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

namespace {
Runtime::TObjectRegistration<CDataBuffer> registration;
}

CDataBuffer::CDataBuffer(int size) : m_value(size) {}

CDataBuffer::~CDataBuffer() = default;

void CDataBuffer::Release()
{
    m_object.reset();
    m_value.Release();
}

bool CDataBuffer::GetBool(bool& value) const { return m_value.GetBool(value); }
bool CDataBuffer::GetInt(int& value) const { return m_value.GetInt(value); }
bool CDataBuffer::GetFloat(float& value) const { return m_value.GetFloat(value); }
bool CDataBuffer::GetDouble(double& value) const { return m_value.GetDouble(value); }
bool CDataBuffer::GetString(char*& value) const { return m_value.GetString(value); }
bool CDataBuffer::GetData(char*& data, int& size) const { return m_value.GetData(data, size); }

bool CDataBuffer::GetObject(IDeSerialize& object) const
{
    // The tag alone is not enough: a failed Deserialize can leave TagObject set with no nested
    // object behind it.
    if (m_value.GetTag() != CValueBytes::TagObject || !m_object || m_value.GetSize() == 0)
        return false;
    return object.Deserialize(*m_object);
}

bool CDataBuffer::SetBool(const bool& value)
{
    // Clears m_object too, so no nested object outlives a change to a plain type. The other
    // setters rely on the same step.
    Release();
    m_value.SetBool(value);
    return true;
}

bool CDataBuffer::SetInt(const int& value)
{
    Release();
    m_value.SetInt(value);
    return true;
}

bool CDataBuffer::SetFloat(const float& value)
{
    Release();
    m_value.SetFloat(value);
    return true;
}

bool CDataBuffer::SetDouble(const double& value)
{
    Release();
    m_value.SetDouble(value);
    return true;
}

bool CDataBuffer::SetString(const char* value)
{
    Release();
    m_value.SetString(value);
    return true;
}

bool CDataBuffer::SetData(const char* data, int size)
{
    Release();
    m_value.SetData(data, size);
    return true;
}

bool CDataBuffer::SetObject(const ISerialize& object)
{
    // Filled before the old value goes, in case the source reads from it.
    std::unique_ptr<CMemDataObject> nested(new CMemDataObject());
    // A failed write does not keep the old value: whatever reached nested is stored anyway, and
    // the caller learns of the failure from the result.
    const bool written = object.Serialize(*nested);
    Release();
    m_object = std::move(nested);
    m_value.SetObjectMarker();
    return written;
}

bool CDataBuffer::EqualsBool(const bool& value) const { return m_value.EqualsBool(value); }
bool CDataBuffer::EqualsInt(const int& value) const { return m_value.EqualsInt(value); }
bool CDataBuffer::EqualsFloat(const float& value) const { return m_value.EqualsFloat(value); }
bool CDataBuffer::EqualsDouble(const double& value) const { return m_value.EqualsDouble(value); }
bool CDataBuffer::EqualsString(const char* value) const { return m_value.EqualsString(value); }
bool CDataBuffer::EqualsData(const char* data, int size) const { return m_value.EqualsData(data, size); }

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    // The value is written even when the type fails, and the result is true only if both succeed.
    const bool type = stream.WriteInt("type", m_value.GetTag());
    bool value = false;
    if (m_value.GetTag() == CValueBytes::TagObject)
        value = m_object && stream.WriteObject("value", *m_object);
    else
        value = stream.WriteData("value", m_value.GetBytes(), m_value.GetSize());
    return type && value;
}

bool CDataBuffer::Deserialize(const IReadDataStream& stream)
{
    Release();
    // Starts from the released value's tag, so the variable is initialised before ReadInt is asked
    // to fill it. A missing type does not stop the value from being read, but the result is then
    // false.
    int tag = m_value.GetTag();
    const bool type = stream.ReadInt("type", tag);
    if (type && !CValueBytes::IsKnownTag(tag))
    {
        // An unknown tag ends the load before the value is touched, leaving the buffer released
        // and tagged TagNone.
        m_value.SetTag(CValueBytes::TagNone);
        return false;
    }
    m_value.SetTag(tag);

    bool value = false;
    if (tag == CValueBytes::TagObject)
    {
        // Read into a separate object and moved in only on success, so a half-read object is
        // discarded and m_object stays null.
        std::unique_ptr<CMemDataObject> nested(new CMemDataObject());
        value = stream.ReadObject("value", *nested);
        if (value)
        {
            m_object = std::move(nested);
            m_value.SetObjectMarker();
        }
    }
    else
    {
        char* bytes = nullptr;
        int size = 0;
        // The && keeps AdoptRead from running after a failed read, and its own refusal also makes
        // the load fail.
        value = stream.ReadData("value", bytes, size) && m_value.AdoptRead(bytes, size);
    }
    return type && value;
}

const char* CDataBuffer::GetTypeID() const { return ClassID; }

} // namespace Serialization
} // namespace Orvex
