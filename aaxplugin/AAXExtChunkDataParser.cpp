/*
 * Turns a list of named numbers into the byte layout of a plug-in chunk and back. The records lie
 * in three parallel vectors whose equal indexes belong together, and each value waits as a raw
 * 64-bit slot, so one pair of byte routines serves all types. Adding fills the list for
 * GetChunkData, and loading fills it for the lookups by name, which move a shared cursor and so
 * are not const. A caller needs GetChunkDataSize before GetChunkData, to provide the room.
 */
#include "aaxplugin/AAXExtChunkDataParser.h"

#include <cstring>

#include "platform/aax/AAX_SPlugInChunk.h"

namespace OrvexExt::AAXPlugin {

namespace {

constexpr int32_t kMarkerSize = 4;
// Counts the prefix and the NUL too, so a loaded name has at most 252 characters of its own.
constexpr int32_t kMaxNameBytes = 255;

// Rounds up to a multiple of 4 and leaves multiples alone: 7 gives 8, 8 stays 8.
int32_t Align4(int32_t offset) { return (offset + 3) & ~3; }

/// Bytes taken by prefix, name and NUL, padded to a multiple of 4.
int32_t PaddedNameSize(const std::string& name) { return Align4(2 + static_cast<int32_t>(name.size()) + 1); }

uint64_t DoubleBits(double value)
{
    // The bytes are copied because reading a double through an integer pointer would break the
    // aliasing rules.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double BitsToDouble(uint64_t bits)
{
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Works by shifts, so the result does not depend on the machine's byte order: 0x0102 in 4 bytes
// gives 00 00 01 02.
void WriteBigEndian(unsigned char* out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * (bytes - 1 - i)));
}

uint64_t ReadBigEndian(const unsigned char* in, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | in[i];
    return value;
}

const char* Prefix(int32_t type)
{
    switch (type)
    {
        case AAXExtChunkDataParser::eDouble:
            return "d_";
        case AAXExtChunkDataParser::eFloat:
            return "f_";
        case AAXExtChunkDataParser::eInt16:
            return "s_";
        default:
            return "l_";
    }
}

// Space taken in the chunk, padding included. It must match the steps of offset in GetChunkData,
// or the caller would reserve the wrong amount.
int32_t ValueSize(int32_t type) { return type == AAXExtChunkDataParser::eDouble ? 8 : 4; }

} // namespace

AAXExtChunkDataParser::AAXExtChunkDataParser() : m_cursor(-1), m_version(-1) {}

void AAXExtChunkDataParser::Clear()
{
    m_cursor = -1;
    m_version = -1;
    m_names.clear();
    m_values.clear();
    m_types.clear();
}

void AAXExtChunkDataParser::Append(const char* name, uint64_t slot, EType type)
{
    m_names.emplace_back(name ? name : "");
    m_values.push_back(slot);
    m_types.push_back(type);
}

void AAXExtChunkDataParser::AddInt32(const char* name, int32_t value)
{
    // Going through uint32_t stops sign extension: -1 is kept as 0x00000000FFFFFFFF.
    Append(name, static_cast<uint32_t>(value), eInt32);
}

void AAXExtChunkDataParser::AddDouble(const char* name, double value) { Append(name, DoubleBits(value), eDouble); }

int32_t AAXExtChunkDataParser::GetChunkDataSize() const
{
    // A double named Gain takes 2 + 4 + 1 = 7 bytes, padded to 8, and 8 for its value, so a chunk
    // with it alone has 4 + 16 = 20 bytes.
    int32_t size = kMarkerSize;
    for (size_t i = 0; i < m_names.size(); ++i)
        size += PaddedNameSize(m_names[i]) + ValueSize(m_types[i]);
    return size;
}

int32_t AAXExtChunkDataParser::GetChunkData(AAX_SPlugInChunk& chunk) const
{
    const int32_t size = GetChunkDataSize();
    chunk.fSize = size;
    if (size <= 0)
        return 0;
    unsigned char* data = reinterpret_cast<unsigned char*>(chunk.fData);
    // Supplies all padding in advance, as the loop below steps over those bytes without writing
    // them.
    std::memset(data, 0, static_cast<size_t>(size));
    std::memset(data, 1, kMarkerSize);
    int32_t offset = kMarkerSize;
    for (size_t i = 0; i < m_names.size(); ++i)
    {
        std::memcpy(data + offset, Prefix(m_types[i]), 2);
        std::memcpy(data + offset + 2, m_names[i].c_str(), m_names[i].size() + 1);
        offset += PaddedNameSize(m_names[i]);
        switch (m_types[i])
        {
            case eDouble:
                WriteBigEndian(data + offset, m_values[i], 8);
                offset += 8;
                break;
            case eInt16:
                WriteBigEndian(data + offset, m_values[i] & 0xFFFFu, 2);
                offset += 4;
                break;
            default:
                WriteBigEndian(data + offset, m_values[i] & 0xFFFFFFFFu, 4);
                offset += 4;
                break;
        }
    }
    return 0;
}

bool AAXExtChunkDataParser::LoadChunk(const AAX_SPlugInChunk& chunk)
{
    Clear();
    m_version = chunk.fVersion;
    const int32_t size = chunk.fSize;
    if (size < kMarkerSize)
        return false;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(chunk.fData);
    static const unsigned char marker[kMarkerSize] = {1, 1, 1, 1};
    if (std::memcmp(data, marker, kMarkerSize) != 0)
        return false;

    int32_t offset = kMarkerSize;
    while (offset < size)
    {
        // Ends the search at the end of the data or at the name limit, whichever is nearer.
        const int32_t limit = size - offset < kMaxNameBytes ? size - offset : kMaxNameBytes;
        const void* nul = std::memchr(data + offset, 0, static_cast<size_t>(limit));
        if (!nul)
            return false;
        const int32_t nameLength = static_cast<int32_t>(static_cast<const unsigned char*>(nul) - (data + offset));
        if (nameLength < 2)
            return false;
        const char kind = static_cast<char>(data[offset]);
        EType type;
        int32_t valueBytes;
        int32_t advance;
        switch (kind)
        {
            case 'd':
                type = eDouble, valueBytes = 8, advance = 8;
                break;
            case 'f':
                type = eFloat, valueBytes = 4, advance = 4;
                break;
            case 'l':
                type = eInt32, valueBytes = 4, advance = 4;
                break;
            case 's':
                type = eInt16, valueBytes = 2, advance = 4;
                break;
            default:
                // The value size of an unknown kind is unknown: nothing after it can be trusted.
                return false;
        }
        const std::string name(reinterpret_cast<const char*>(data + offset + 2), static_cast<size_t>(nameLength - 2));
        const int32_t valueOffset = Align4(offset + nameLength + 1);
        // Padding alone can pass the end: in 10 bytes of data, a name whose NUL is at 9 puts its
        // value at 12.
        if (valueOffset > size || size - valueOffset < valueBytes)
            return false;
        Append(name.c_str(), ReadBigEndian(data + valueOffset, valueBytes), type);
        offset = valueOffset + advance;
    }
    return true;
}

int AAXExtChunkDataParser::FindName(const char* name)
{
    const std::string wanted = name ? name : "";
    const int count = GetCount();
    // After a hit on the last record the search restarts at the front. Otherwise, with three
    // records and the cursor at 1, the order is 2, 0, 1. A miss does not advance the cursor.
    if (m_cursor >= count - 1)
        m_cursor = -1;
    for (int i = m_cursor + 1; i < count; ++i)
    {
        if (m_names[i] == wanted)
            return m_cursor = i;
    }
    for (int i = 0; i <= m_cursor; ++i)
    {
        if (m_names[i] == wanted)
            return m_cursor = i;
    }
    return -1;
}

bool AAXExtChunkDataParser::FindSlot(const char* name, EType type, uint64_t* slot)
{
    const int index = FindName(name);
    // Only the record FindName stopped at is tested. One of another type is a miss, though the
    // cursor has moved to it.
    if (index < 0 || m_types[index] != type)
        return false;
    *slot = m_values[index];
    return true;
}

bool AAXExtChunkDataParser::GetInt32Value(const char* name, int32_t* out)
{
    uint64_t slot = 0;
    if (!FindSlot(name, eInt32, &slot))
        return false;
    // A null out merely asks whether the record exists.
    if (out)
        *out = static_cast<int32_t>(static_cast<uint32_t>(slot));
    return true;
}

bool AAXExtChunkDataParser::GetDoubleValue(const char* name, double* out)
{
    uint64_t slot = 0;
    if (!FindSlot(name, eDouble, &slot))
        return false;
    if (out)
        *out = BitsToDouble(slot);
    return true;
}

} // namespace OrvexExt::AAXPlugin
