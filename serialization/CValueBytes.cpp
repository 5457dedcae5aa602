/*
 * Holds one value as a tag, a size and an owned byte array. Setters encode into a small local
 * array and pass it to Store; the number getters fetch the bytes through Fixed, which checks tag
 * and size, and decode them. Bytes from a stream come in through AdoptRead, which judges them by
 * the tag set beforehand. Size and bytes are zero and null together, except for an object, whose
 * marker size has no bytes behind it.
 */
#include "serialization/CValueBytes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Orvex {
namespace Serialization {

namespace {

// Any non-zero size marks a held object.
const int ObjectMarkerSize = 1;

// Shifting gives the same layout on every host byte order: 258 in 4 bytes becomes 2, 1, 0, 0.
void PutLittleEndian(char* out, uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

uint64_t GetLittleEndian(const char* in, int count)
{
    uint64_t value = 0;
    // The step through unsigned char matters: where char is signed, a byte of 0xFF would widen to
    // all ones and spoil the higher bytes.
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

// The caller owns the new[] array. The size must be above 0 and the source not null, which the
// callers check.
char* Copy(const char* bytes, int size)
{
    char* copy = new char[size];
    std::memcpy(copy, bytes, size);
    return copy;
}

} // namespace

CValueBytes::CValueBytes(int size) : m_tag(TagNone), m_size(0), m_bytes(nullptr)
{
    if (size > 0)
    {
        // The empty parentheses zero the array; without them its content would be indeterminate.
        m_bytes = new char[size]();
        m_size = size;
    }
}

CValueBytes::~CValueBytes() { delete[] m_bytes; }

// Relies on the tags being consecutive; a tag added outside the range needs a change here.
bool CValueBytes::IsKnownTag(int tag) { return tag >= TagNone && tag <= TagData; }

void CValueBytes::Release()
{
    delete[] m_bytes;
    m_bytes = nullptr;
    m_size = 0;
}

void CValueBytes::SetObjectMarker()
{
    Release();
    m_tag = TagObject;
    m_size = ObjectMarkerSize;
}

// Owns the passed array from the call on: it is either kept or deleted, so the caller must not
// free it. The old value is gone even when the new one is refused.
bool CValueBytes::AdoptRead(char* bytes, int size)
{
    Release();
    if (bytes == nullptr || size <= 0)
    {
        // An array may exist although the size is 0, so it is freed here too; deleting null does
        // nothing.
        delete[] bytes;
        // No bytes is a value only where a value may have none.
        return size >= 0 && (m_tag == TagNone || m_tag == TagString || m_tag == TagData);
    }
    bool fits = false;
    switch (m_tag)
    {
        case TagNone:
        case TagData:
            fits = true;
            break;
        case TagBool:
            fits = size == 1 && (bytes[0] == 0 || bytes[0] == 1);
            break;
        case TagInt:
        case TagFloat:
            fits = size == 4;
            break;
        case TagDouble:
            fits = size == 8;
            break;
        case TagString:
            // The text is later handed out as a C string: it must end inside the bytes.
            fits = bytes[size - 1] == '\0';
            break;
        // An object or an unknown tag cannot own bytes.
        default:
            fits = false;
            break;
    }
    if (!fits)
    {
        delete[] bytes;
        return false;
    }
    m_bytes = bytes;
    m_size = size;
    return true;
}

// The tag alone is not enough: a holder built with 2 bytes and then tagged as an int would
// otherwise be read past its end.
const char* CValueBytes::Fixed(int tag, int size) const { return m_tag == tag && m_size == size ? m_bytes : nullptr; }

bool CValueBytes::GetBool(bool& value) const
{
    const char* bytes = Fixed(TagBool, 1);
    if (bytes == nullptr)
        return false;
    value = bytes[0] != 0;
    return true;
}

bool CValueBytes::GetInt(int& value) const
{
    const char* bytes = Fixed(TagInt, 4);
    if (bytes == nullptr)
        return false;
    // Goes through the 32-bit types so that the sign comes out right: four bytes of 0xFF give
    // 0xFFFFFFFF, which becomes -1.
    value = static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(GetLittleEndian(bytes, 4))));
    return true;
}

bool CValueBytes::GetFloat(float& value) const
{
    const char* bytes = Fixed(TagFloat, 4);
    if (bytes == nullptr)
        return false;
    const uint32_t bits = static_cast<uint32_t>(GetLittleEndian(bytes, 4));
    // Copies the bit pattern rather than converting the number, without breaking the aliasing
    // rules.
    std::memcpy(&value, &bits, 4);
    return true;
}

bool CValueBytes::GetDouble(double& value) const
{
    const char* bytes = Fixed(TagDouble, 8);
    if (bytes == nullptr)
        return false;
    const uint64_t bits = GetLittleEndian(bytes, 8);
    std::memcpy(&value, &bits, 8);
    return true;
}

bool CValueBytes::GetString(char*& value) const
{
    if (m_tag != TagString)
        return false;
    value = m_bytes != nullptr ? Copy(m_bytes, m_size) : nullptr;
    return true;
}

bool CValueBytes::GetData(char*& data, int& size) const
{
    if (m_tag != TagData)
        return false;
    data = m_bytes != nullptr ? Copy(m_bytes, m_size) : nullptr;
    size = m_bytes != nullptr ? m_size : 0;
    return true;
}

// The old bytes are freed before the copy is made, so the source must not lie in this object's own
// buffer.
void CValueBytes::Store(int tag, const char* bytes, int size)
{
    Release();
    m_tag = tag;
    if (bytes != nullptr && size > 0)
    {
        m_bytes = Copy(bytes, size);
        m_size = size;
    }
}

void CValueBytes::SetBool(bool value)
{
    const char byte = value ? 1 : 0;
    Store(TagBool, &byte, 1);
}

void CValueBytes::SetInt(int value)
{
    char bytes[4];
    PutLittleEndian(bytes, static_cast<uint32_t>(value), 4);
    Store(TagInt, bytes, 4);
}

void CValueBytes::SetFloat(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    char bytes[4];
    PutLittleEndian(bytes, bits, 4);
    Store(TagFloat, bytes, 4);
}

void CValueBytes::SetDouble(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    char bytes[8];
    PutLittleEndian(bytes, bits, 8);
    Store(TagDouble, bytes, 8);
}

// The terminator is counted, which keeps an empty text (1 byte) apart from a null one (0 bytes);
// "ab" takes 3.
void CValueBytes::SetString(const char* value)
{
    Store(TagString, value, value != nullptr ? static_cast<int>(std::strlen(value)) + 1 : 0);
}

void CValueBytes::SetData(const char* data, int size) { Store(TagData, data, size); }

bool CValueBytes::EqualsBool(bool value) const
{
    bool held = false;
    return GetBool(held) && held == value;
}

bool CValueBytes::EqualsInt(int value) const
{
    int held = 0;
    return GetInt(held) && held == value;
}

bool CValueBytes::EqualsFloat(float value) const
{
    float held = 0;
    // Compares the decoded numbers, not the bytes, so that 0.0 equals -0.0.
    return GetFloat(held) && (held == value || (std::isnan(held) && std::isnan(value)));
}

bool CValueBytes::EqualsDouble(double value) const
{
    double held = 0;
    return GetDouble(held) && (held == value || (std::isnan(held) && std::isnan(value)));
}

bool CValueBytes::EqualsString(const char* value) const
{
    if (m_tag != TagString)
        return false;
    if (value == nullptr || m_bytes == nullptr)
        return value == nullptr && m_bytes == nullptr;
    const size_t size = std::strlen(value) + 1;
    // The sizes are compared first, so that memcmp cannot run past the shorter text.
    return static_cast<size_t>(m_size) == size && std::memcmp(m_bytes, value, size) == 0;
}

bool CValueBytes::EqualsData(const char* data, int size) const
{
    if (m_tag != TagData)
        return false;
    if (data == nullptr || m_bytes == nullptr)
        return data == nullptr && m_bytes == nullptr;
    return m_size == size && std::memcmp(m_bytes, data, size) == 0;
}

} // namespace Serialization
} // namespace Orvex
