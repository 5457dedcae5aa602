/*
 * Keeps text values under names in a hash map whose keys are raw pointers to name copies allocated
 * here. SetValue makes the copy when a name first appears, and RemoveValue and Clear free it, so
 * map and copies must change together. The copy constructor and CopyEntries go through SetValue,
 * which gives each set its own keys.
 */
#include "core/CNamedAttributes.h"

#include "core/CNamedEntriesWalk.h"

#include <cstring>

namespace Orvex {
namespace Containers {

CNamedAttributes::CNamedAttributes() = default;

CNamedAttributes::CNamedAttributes(const CNamedAttributes& other) : CNamedAttributes() { CopyEntries(other); }

CNamedAttributes::~CNamedAttributes() { Clear(); }

const char* CNamedAttributes::GetValue(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const CMap::const_iterator entry = m_entries.find(name);
    return entry != m_entries.end() ? entry->second.GetString() : nullptr;
}

IConstValueIterator<const char*>* CNamedAttributes::CreateNamesIterator() const
{
    // The iterator is allocated for the caller, who deletes it, as CNamedEntriesWalk does.
    return new TStdConstValueIterator<CMap, const char*, CFirstAdapt>(m_entries);
}

IConstValueIterator<const char*>* CNamedAttributes::CreateValuesIterator() const
{
    return new TStdConstValueIterator<CMap, const char*, CSecondAdapt>(m_entries);
}

void CNamedAttributes::SetValue(const char* name, const char* value)
{
    if (name == nullptr)
        return;
    const CMap::iterator entry = m_entries.find(name);
    if (entry != m_entries.end())
    {
        entry->second = value;
        return;
    }
    const std::size_t length = std::strlen(name);
    char* key = new char[length + 1];
    std::memcpy(key, name, length + 1);
    // The search above ruled out an equal key, so the entry takes over the new copy; a refused
    // insertion would leave it without an owner.
    m_entries.emplace(key, Core::CCharString(value != nullptr ? value : ""));
}

void CNamedAttributes::RemoveValue(const char* name)
{
    if (name == nullptr)
        return;
    const CMap::iterator entry = m_entries.find(name);
    if (entry == m_entries.end())
        return;
    // The name text must outlive the erase, because the map may still hash the key while unlinking
    // the entry.
    const char* key = entry->first;
    m_entries.erase(entry);
    delete[] key;
}

void CNamedAttributes::Clear()
{
    for (CMap::iterator entry = m_entries.begin(); entry != m_entries.end();)
    {
        const char* key = entry->first;
        entry = m_entries.erase(entry);
        delete[] key;
    }
}

void CNamedAttributes::CopyEntries(const IConstNamedAttributes& source)
{
    for (CNamedEntriesWalk walk(source); !walk.IsDone(); walk.Next())
        SetValue(walk.GetName(), walk.GetValue());
}

} // namespace Containers
} // namespace Orvex
