/*
 * Stores one value of an incremental snapshot, either as typed bytes in m_value or, for an object,
 * as a nested snapshot in m_object. Each setter first empties both through Release, so nothing of
 * the previous value stays behind. The typed getters and comparisons forward to m_value, while
 * GetObject goes through GetNested, which checks the tag first. SetObject fills a nested snapshot
 * against the one held by another buffer and reports whether the two are equal.
 */
#include "serialization/CIncrementalDataBuffer.h"

#include "serialization/CIncrementalMemDataObject.h"
#include "serialization/IDeSerialize.h"
#include "serialization/ISerialize.h"

namespace Orvex {
namespace Serialization {

CIncrementalDataBuffer::CIncrementalDataBuffer(int size) : m_value(size) {}

// Defined here because unique_ptr needs the complete CIncrementalMemDataObject to destroy it, and
// the header only declares that class.
CIncrementalDataBuffer::~CIncrementalDataBuffer() = default;

void CIncrementalDataBuffer::Release()
{
    m_object.reset();
    m_value.Release();
}

CIncrementalMemDataObject* CIncrementalDataBuffer::GetNested() const
{
    // Any other tag, or no bytes at all, means that no object is held, whatever m_object contains.
    if (m_value.GetTag() != CValueBytes::TagObject || m_value.GetSize() == 0)
        return nullptr;
    return m_object.get();
}

bool CIncrementalDataBuffer::GetBool(bool& value) const { return m_value.GetBool(value); }
bool CIncrementalDataBuffer::GetInt(int& value) const { return m_value.GetInt(value); }
bool CIncrementalDataBuffer::GetFloat(float& value) const { return m_value.GetFloat(value); }
bool CIncrementalDataBuffer::GetDouble(double& value) const { return m_value.GetDouble(value); }
bool CIncrementalDataBuffer::GetString(char*& value) const { return m_value.GetString(value); }
bool CIncrementalDataBuffer::GetData(char*& data, int& size) const { return m_value.GetData(data, size); }

bool CIncrementalDataBuffer::GetObject(IDeSerialize& object) const
{
    CIncrementalMemDataObject* nested = GetNested();
    return nested != nullptr && object.Deserialize(*nested);
}

bool CIncrementalDataBuffer::SetBool(const bool& value)
{
    Release();
    m_value.SetBool(value);
    return true;
}

bool CIncrementalDataBuffer::SetInt(const int& value)
{
    Release();
    m_value.SetInt(value);
    return true;
}

bool CIncrementalDataBuffer::SetFloat(const float& value)
{
    Release();
    m_value.SetFloat(value);
    return true;
}

bool CIncrementalDataBuffer::SetDouble(const double& value)
{
    Release();
    m_value.SetDouble(value);
    return true;
}

bool CIncrementalDataBuffer::SetString(const char* value)
{
    Release();
    m_value.SetString(value);
    return true;
}

bool CIncrementalDataBuffer::SetData(const char* data, int size)
{
    Release();
    m_value.SetData(data, size);
    return true;
}

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* basis, bool& unchanged)
{
    Release();
    // A basis that holds another type, such as an int, gives null here; the new object then has
    // nothing to compare with and counts as changed.
    CIncrementalMemDataObject* basisObject = basis != nullptr ? basis->GetNested() : nullptr;
    m_object.reset(new CIncrementalMemDataObject(basisObject));
    const bool written = object.Serialize(*m_object);
    // Set even when Serialize failed, so the buffer then keeps a partly filled object; the caller
    // must look at the result.
    m_value.SetObjectMarker();
    unchanged = m_object->IsUnchanged();
    return written;
}

bool CIncrementalDataBuffer::EqualsBool(const bool& value) const { return m_value.EqualsBool(value); }
bool CIncrementalDataBuffer::EqualsInt(const int& value) const { return m_value.EqualsInt(value); }
bool CIncrementalDataBuffer::EqualsFloat(const float& value) const { return m_value.EqualsFloat(value); }
bool CIncrementalDataBuffer::EqualsDouble(const double& value) const { return m_value.EqualsDouble(value); }
bool CIncrementalDataBuffer::EqualsString(const char* value) const { return m_value.EqualsString(value); }
bool CIncrementalDataBuffer::EqualsData(const char* data, int size) const { return m_value.EqualsData(data, size); }

} // namespace Serialization
} // namespace Orvex
