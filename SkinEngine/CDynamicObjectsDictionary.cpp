/*
 * Maps ids to heap-allocated holders, each pairing an object with its ownership flag; deleting a
 * holder deletes the object if it is owned. Remove and Detach both go through Take and differ only
 * in whether the object survives. Add notifies after inserting and Take before erasing, so
 * listeners of both events can still find the object by its id. Clear and the destructor notify
 * nobody.
 */
#include "SkinEngine/CDynamicObjectsDictionary.h"

#include "core/CMemMessageLog.h"
#include "core/IMessageLog.h"
#include "core/TMapKeyConverter.h"
#include "core/TStdConstIterator.h"
#include "core/TStdConstValueIterator.h"
#include "core/TStdIterator.h"

namespace Orvex::SkinEngine {

using Core::CCharString;
using Runtime::IDynamicObject;

CDynamicObjectsDictionary::CDynamicObjectsDictionary(CoreUtilities::CMemMessageLog* log) : messageLog(log)
{
    entries.reserve(100);
}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary() { Clear(); }

void CDynamicObjectsDictionary::Clear()
{
    // Take the map first: an owned object's destructor may look into this dictionary.
    CMap old;
    // From here on, a Find made by a destructor returns null and a Remove does nothing, and the
    // loop below walks a map that no such call can change.
    old.swap(entries);
    for (auto& entry : old)
        delete entry.second;
}

// An owned object is taken over even on failure: with a null or duplicate id, deleting the holder
// deletes the object too, so the caller must not touch it after false. An object passed with owned
// false is left alone.
bool CDynamicObjectsDictionary::Add(char const* id, IDynamicObject* object, bool owned)
{
    auto* holder = new CHolder{object, owned};
    if (id == nullptr)
    {
        delete holder;
        return false;
    }
    auto inserted = entries.emplace(CCharString(id), holder);
    if (!inserted.second)
    {
        if (messageLog != nullptr)
        {
            CCharString text("'");
            text.Append(id);
            text.Append("' : this object identifier already exists, use another identifier.");
            messageLog->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
        }
        delete holder;
        return false;
    }
    // The entry carries the caller's id pointer, not the stored key.
    Entry entry{id, object};
    objectAddedEvent.Notify(entry);
    return true;
}

CDynamicObjectsDictionary::CHolder* CDynamicObjectsDictionary::Take(char const* id)
{
    if (id == nullptr)
        return nullptr;
    CCharString key(id);
    auto found = entries.find(key);
    if (found == entries.end())
        return nullptr;
    CHolder* holder = found->second;
    Entry entry{id, holder->object};
    objectRemovedEvent.Notify(entry);
    // A listener may have taken the entry out already: erase only what is still this one.
    found = entries.find(key);
    // Null tells the caller that the holder is no longer its to delete. A listener that removed
    // this id has already destroyed the holder, so the pointer is compared here but not
    // dereferenced.
    if (found == entries.end() || found->second != holder)
        return nullptr;
    entries.erase(found);
    return holder;
}

IDynamicObject* CDynamicObjectsDictionary::Detach(char const* id, bool* owned)
{
    CHolder* holder = Take(id);
    if (holder == nullptr)
        return nullptr;
    IDynamicObject* object = holder->object;
    if (owned != nullptr)
        *owned = holder->owned;
    // Cleared so that the holder's destructor spares the object. If *owned came back true,
    // deleting the object is now up to the caller.
    holder->owned = false;
    delete holder;
    return object;
}

// Listeners hear of the removal while the object still exists. For an absent id Take returns null,
// and deleting null does nothing.
void CDynamicObjectsDictionary::Remove(char const* id) { delete Take(id); }

IDynamicObject* CDynamicObjectsDictionary::Find(char const* id) const
{
    if (id == nullptr)
        return nullptr;
    auto found = entries.find(CCharString(id));
    return found == entries.end() ? nullptr : found->second->object;
}

// The iterator is allocated with new and has to be deleted by the caller, as with the two below.
Containers::IIterator<IDynamicObject>* CDynamicObjectsDictionary::CreateIterator()
{
    return new Containers::TStdIterator<CMap, IDynamicObject, CDicoConverter>(entries);
}

Containers::IConstIterator<IDynamicObject>* CDynamicObjectsDictionary::CreateConstIterator() const
{
    return new Containers::TStdConstIterator<CMap, IDynamicObject, CDicoConstConverter>(entries);
}

Containers::IConstValueIterator<char const*>* CDynamicObjectsDictionary::CreateIdIterator() const
{
    return new Containers::TStdConstValueIterator<CMap, char const*,
                                                  Containers::TMapKeyConverter<CMap::value_type, char const*>>(entries);
}

// Returns the former log so that a caller can put it back later; neither log is deleted.
CoreUtilities::CMemMessageLog* CDynamicObjectsDictionary::SetMessageLog(CoreUtilities::CMemMessageLog* log)
{
    CoreUtilities::CMemMessageLog* previous = messageLog;
    messageLog = log;
    return previous;
}

} // namespace Orvex::SkinEngine
