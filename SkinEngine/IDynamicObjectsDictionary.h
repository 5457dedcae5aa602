#pragma once

#include "core/IConstIterator.h"
#include "core/IConstValueIterator.h"
#include "core/IDynamicObject.h"
#include "core/IIterator.h"

namespace Orvex::Runtime {

/// Dynamic objects by identifier text (compared exactly, case-sensitive). Each entry knows
/// whether the dictionary owns its object. Iterators are made on the heap and deleted by the
/// caller; adding or removing entries while one is in use invalidates it.
class IDynamicObjectsDictionary
{
public:
    /// Removes every entry, deleting the owned objects; notifies nothing.
    virtual void Clear() = 0;
    /// Stores the object under a copy of the id. False when the id is taken (or null): the
    /// entry already there is kept, and the offered object is deleted when owned.
    virtual bool Add(char const* id, IDynamicObject* object, bool owned) = 0;
    /// Takes the entry out without deleting its object and hands back the object and (when
    /// owned is not null) its owned flag; null, flag untouched, when the id is not present.
    virtual IDynamicObject* Detach(char const* id, bool* owned) = 0;
    /// Takes the entry out and deletes its object when owned; nothing for an absent id.
    virtual void Remove(char const* id) = 0;
    /// The stored object, or null for a null or absent id.
    virtual IDynamicObject* Find(char const* id) const = 0;
    virtual Containers::IIterator<IDynamicObject>* CreateIterator() = 0;
    virtual Containers::IConstIterator<IDynamicObject>* CreateConstIterator() const = 0;
    /// The ids, in the order of the object iterators.
    virtual Containers::IConstValueIterator<char const*>* CreateIdIterator() const = 0;
    virtual ~IDynamicObjectsDictionary() = default;
};

} // namespace Orvex::Runtime
