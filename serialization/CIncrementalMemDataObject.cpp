/*
 * Fills a map of names to reference-counted entries, sharing an entry with the basis wherever the
 * written value equals the one there. A write looks the name up in the basis, then either takes
 * another reference to that entry or lists a new one and clears m_unchanged. IsUnchanged combines
 * that flag with a count of names, so its answer is meaningful only once the filling is finished.
 * Reads look at this object's own map alone, which is why a snapshot can outlive its basis.
 */
#include "serialization/CIncrementalMemDataObject.h"

#include "serialization/IDeSerialize.h"
#include "serialization/ISerialize.h"

namespace Orvex {
namespace Serialization {

// The destructor of CSharedEntry is private, so entries are freed only here. Null is accepted,
// which Put relies on for a name that was not listed before.
void CIncrementalMemDataObject::CSharedEntry::Release(CSharedEntry* entry)
{
    if (entry != nullptr && --entry->m_references == 0)
        delete entry;
}

// m_basis is declared before m_basisNames and so is already set when CountBasisNames reads it.
CIncrementalMemDataObject::CIncrementalMemDataObject(CIncrementalMemDataObject* basis)
    : m_basis(basis), m_unchanged(basis != nullptr), m_basisNames(CountBasisNames())
{
    m_entries.reserve(100);
}

CIncrementalMemDataObject::~CIncrementalMemDataObject() { Clear(); }

size_t CIncrementalMemDataObject::CountBasisNames() const { return m_basis != nullptr ? m_basis->m_entries.size() : 0; }

CIncrementalMemDataObject::CSharedEntry* CIncrementalMemDataObject::Find(const char* name) const
{
    const auto entry = m_entries.find(Core::CCharString(name));
    return entry != m_entries.end() ? entry->second : nullptr;
}

CIncrementalMemDataObject::CSharedEntry* CIncrementalMemDataObject::FindInBasis(const char* name) const
{
    return m_basis != nullptr ? m_basis->Find(name) : nullptr;
}

void CIncrementalMemDataObject::Put(const char* name, CSharedEntry* entry)
{
    // operator[] adds a null slot for a new name. The caller's reference moves into the slot, and
    // the old entry is released only after it has been replaced.
    CSharedEntry*& listed = m_entries[Core::CCharString(name)];
    CSharedEntry* const previous = listed;
    listed = entry;
    CSharedEntry::Release(previous);
}

bool CIncrementalMemDataObject::ReadBool(const char* name, bool& value) const
{
    const CSharedEntry* entry = Find(name);
    return entry != nullptr && entry->m_buffer.GetBool(value);
}

bool CIncrementalMemDataObject::ReadInt(const char* name, int& value) const
{
    const CSharedEntry* entry = Find(name);
    return entry != nullptr && entry->m_buffer.GetInt(value);
}

bool CIncrementalMemDataObject::ReadFloat(const char* name, float& value) const
{
    const CSharedEntry* entry = Find(name);
    return entry != nullptr && entry->m_buffer.GetFloat(value);
}

bool CIncrementalMemDataObject::ReadDouble(const char* name, double& value) const
{
    const CSharedEntry* entry = Find(name);
    return entry != nullptr && entry->m_buffer.GetDouble(value);
}

bool CIncrementalMemDataObject::ReadString(const char* name, char*& value) const
{
    const CSharedEntry* entry = Find(name);
    return entry != nullptr && entry->m_buffer.GetString(value);
}

bool CIncrementalMemDataObject::ReadData(const char* name, char*& data, int& size) const
{
    const CSharedEntry* entry = Find(name);
    return entry != nullptr && entry->m_buffer.GetData(data, size);
}

bool CIncrementalMemDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    const CSharedEntry* entry = Find(name);
    return entry != nullptr && entry->m_buffer.GetObject(object);
}

bool CIncrementalMemDataObject::HasValue(const char* name) const { return Find(name) != nullptr; }

template <class TEquals, class TSet>
bool CIncrementalMemDataObject::WriteValue(const char* name, TEquals equals, TSet set)
{
    RemoveValue(name);
    CSharedEntry* basisEntry = FindInBasis(name);
    // If the basis alone lists a=1, writing a=1 raises that entry's count from 1 to 2 and lists
    // the same entry; writing a=2 creates an entry with a count of 1.
    if (basisEntry != nullptr && equals(basisEntry->m_buffer))
    {
        basisEntry->AddReference();
        Put(name, basisEntry);
        return true;
    }
    // Stays false even if the same name is later written with the basis's value; only
    // ResetUnchanged can set it again.
    m_unchanged = false;
    CSharedEntry* entry = new CSharedEntry();
    const bool result = set(entry->m_buffer);
    Put(name, entry);
    return result;
}

bool CIncrementalMemDataObject::WriteBool(const char* name, const bool& value)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsBool(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetBool(value); });
}

bool CIncrementalMemDataObject::WriteInt(const char* name, const int& value)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsInt(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetInt(value); });
}

bool CIncrementalMemDataObject::WriteFloat(const char* name, const float& value)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsFloat(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetFloat(value); });
}

bool CIncrementalMemDataObject::WriteDouble(const char* name, const double& value)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsDouble(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetDouble(value); });
}

bool CIncrementalMemDataObject::WriteString(const char* name, const char* value)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsString(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetString(value); });
}

bool CIncrementalMemDataObject::WriteData(const char* name, const char* data, int size)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsData(data, size); },
        [&](CIncrementalDataBuffer& b) { return b.SetData(data, size); });
}

bool CIncrementalMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    RemoveValue(name);
    CSharedEntry* basisEntry = FindInBasis(name);
    CSharedEntry* entry = new CSharedEntry();
    bool childUnchanged = false;
    // The object is serialised in full each time, as only the filled copy shows whether it equals
    // the basis's. With x=1, y=2 in the basis and x=1, y=3 now, the new nested object shares x,
    // stores y anew and is itself listed as a new entry.
    const bool result =
        entry->m_buffer.SetObject(object, basisEntry != nullptr ? &basisEntry->m_buffer : nullptr, childUnchanged);
    m_unchanged = m_unchanged && childUnchanged;
    // The old value was removed above, so after a failure the name has none; if the basis lists
    // it, the count in IsUnchanged falls short.
    if (!result)
    {
        CSharedEntry::Release(entry);
        return false;
    }
    if (childUnchanged && basisEntry != nullptr)
    {
        // The same values as the basis's object: share that one instead.
        CSharedEntry::Release(entry);
        basisEntry->AddReference();
        entry = basisEntry;
    }
    Put(name, entry);
    return true;
}

void CIncrementalMemDataObject::Clear()
{
    for (auto& listed : m_entries)
        CSharedEntry::Release(listed.second);
    m_entries.clear();
    m_unchanged = false;
}

bool CIncrementalMemDataObject::RemoveValue(const char* name)
{
    const auto listed = m_entries.find(Core::CCharString(name));
    if (listed != m_entries.end())
    {
        CSharedEntry* const entry = listed->second;
        // m_unchanged needs no update here: once a shared name is gone, the map holds fewer names
        // than the basis did.
        m_entries.erase(listed);
        CSharedEntry::Release(entry);
    }
    return true;
}

bool CIncrementalMemDataObject::IsUnchanged() const
{
    // Every listed value is the basis's own; the counts match only when no basis name was
    // left out, so that a state that lost a value counts as changed.
    return m_unchanged && m_basis != nullptr && m_entries.size() == m_basisNames;
}

void CIncrementalMemDataObject::SetBasis(CIncrementalMemDataObject* basis)
{
    m_basis = basis;
    // Entries already listed are kept, but they were compared with the old basis, so the flag no
    // longer holds.
    m_unchanged = false;
    m_basisNames = CountBasisNames();
}

void CIncrementalMemDataObject::ResetUnchanged()
{
    m_unchanged = m_basis != nullptr;
    // Counted again, since the basis may have been refilled with other names after this object was
    // made.
    m_basisNames = CountBasisNames();
}

} // namespace Serialization
} // namespace Orvex
