/*
 * Holds named values in a map whose items each own a CDataBuffer, and can write itself to another
 * stream and read itself back. A write fills a fresh buffer and then puts it under its name; a
 * read finds the buffer and leaves the type check to it. In a stream the map becomes ItemsCount
 * followed by a numbered ItemName and Item for each entry. An object value is a nested object of
 * this class, so both directions recurse through the buffers.
 */
#include "serialization/CMemDataObject.h"

#include "serialization/CDataBuffer.h"
#include "serialization/CPresenceProbe.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"
#include "serialization/ItemNames.h"

namespace Orvex {
namespace Serialization {

CMemDataObject::CMemDataObject() { m_items.reserve(100); }

CMemDataObject::~CMemDataObject() = default;

const CDataBuffer* CMemDataObject::Find(const char* name) const
{
    const auto item = m_items.find(Core::CCharString(name));
    return item != m_items.end() ? item->second.get() : nullptr;
}

void CMemDataObject::Put(const char* name, std::unique_ptr<CDataBuffer> buffer)
{
    m_items[Core::CCharString(name)] = std::move(buffer);
}

bool CMemDataObject::ReadBool(const char* name, bool& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetBool(value);
}

bool CMemDataObject::ReadInt(const char* name, int& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetInt(value);
}

bool CMemDataObject::ReadFloat(const char* name, float& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetFloat(value);
}

bool CMemDataObject::ReadDouble(const char* name, double& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetDouble(value);
}

bool CMemDataObject::ReadString(const char* name, char*& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetString(value);
}

bool CMemDataObject::ReadData(const char* name, char*& data, int& size) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetData(data, size);
}

bool CMemDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetObject(object);
}

// Tells only that the name is listed: a text stored as null, or an object whose Serialize failed,
// counts too.
bool CMemDataObject::HasValue(const char* name) const { return Find(name) != nullptr; }

template <class TSet>
bool CMemDataObject::WriteValue(const char* name, TSet set)
{
    std::unique_ptr<CDataBuffer> buffer(new CDataBuffer(0));
    const bool result = set(*buffer);
    // Listed whatever set returned, so a failed WriteObject still replaces the old value. Until
    // this point the old one can be read.
    Put(name, std::move(buffer));
    return result;
}

bool CMemDataObject::WriteBool(const char* name, const bool& value)
{
    return WriteValue(name, [&](CDataBuffer& b) { return b.SetBool(value); });
}

bool CMemDataObject::WriteInt(const char* name, const int& value)
{
    return WriteValue(name, [&](CDataBuffer& b) { return b.SetInt(value); });
}

bool CMemDataObject::WriteFloat(const char* name, const float& value)
{
    return WriteValue(name, [&](CDataBuffer& b) { return b.SetFloat(value); });
}

bool CMemDataObject::WriteDouble(const char* name, const double& value)
{
    return WriteValue(name, [&](CDataBuffer& b) { return b.SetDouble(value); });
}

bool CMemDataObject::WriteString(const char* name, const char* value)
{
    return WriteValue(name, [&](CDataBuffer& b) { return b.SetString(value); });
}

bool CMemDataObject::WriteData(const char* name, const char* data, int size)
{
    return WriteValue(name, [&](CDataBuffer& b) { return b.SetData(data, size); });
}

bool CMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    return WriteValue(name, [&](CDataBuffer& b) { return b.SetObject(object); });
}

bool CMemDataObject::RemoveValue(const char* name)
{
    m_items.erase(Core::CCharString(name));
    return true;
}

void CMemDataObject::Clear() { m_items.clear(); }

bool CMemDataObject::Serialize(IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("ItemsCount", static_cast<int>(m_items.size()));
    // The index ties a name to its holder; it follows the map's iteration order, not the order of
    // writing.
    int i = 0;
    for (const auto& item : m_items)
    {
        // Both writes are done before their results are combined; in one && expression a failure
        // would skip the calls after it.
        const bool name = stream.WriteString(ItemName("ItemName", i), item.first);
        const bool holder = stream.WriteObject(ItemName("Item", i), *item.second);
        ok = ok && name && holder;
        ++i;
    }
    return ok;
}

bool CMemDataObject::Deserialize(const IReadDataStream& stream)
{
    Clear();
    // Starts at 0 so that, if a failed read leaves it alone, the loop is skipped and the object
    // stays empty.
    int count = 0;
    bool ok = stream.ReadInt("ItemsCount", count);
    // Refuse a count no stream could hold.
    if (count < 0 || count > MaxReadItemCount)
        return false;
    for (int i = 0; i < count; ++i)
    {
        std::unique_ptr<CDataBuffer> buffer(new CDataBuffer(0));
        // The probe is read in place of the buffer, so that an item that is there but fails to
        // load can be told from an absent one.
        CPresenceProbe probe(*buffer);
        const bool holder = stream.ReadObject(ItemName("Item", i), probe);
        char* text = nullptr;
        const bool name = stream.ReadString(ItemName("ItemName", i), text);
        Core::CCharString itemName(text, true);
        // An item with only one half readable is skipped. For a name that occurs twice the first
        // item stays, because try_emplace does not overwrite.
        if (holder && name)
            m_items.try_emplace(itemName, std::move(buffer));
        // With an accepted count of 1000 but only two items, the pass with i at 2 finds neither
        // name nor holder, makes the result false and leaves the loop.
        ok = ok && holder && name;
        // An item missing altogether ends the list: the count may be far larger than the stream.
        if (!name && !probe.WasPresent())
            break;
    }
    return ok;
}

} // namespace Serialization
} // namespace Orvex
