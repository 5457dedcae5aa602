#pragma once

#include "core/CCriticalSection.h"
#include "gui/osx/IObjectAdapter.h"

#include <list>

namespace Orvex::GUI {

/// The live adapters of one bundle, handed back (detached) and deleted when the bundle unloads,
/// before its run-time classes are disposed of. One per loaded bundle (GetObjectAdapterList);
/// every operation holds its lock. Entries are kept in the order of addition; a pointer added
/// twice is there twice and leaves with one Remove.
class CObjectAdapterList
{
public:
    CObjectAdapterList() = default;
    CObjectAdapterList(CObjectAdapterList const&) = delete;
    CObjectAdapterList& operator=(CObjectAdapterList const&) = delete;
    /// DetachAll.
    ~CObjectAdapterList();

    /// [any-thread] Appends the adapter (not owned until DetachAll).
    void Add(IObjectAdapter* adapter);
    /// [any-thread] Removes every entry of the adapter; nothing for one never added.
    void Remove(IObjectAdapter* adapter);
    /// [any-thread] Detaches and deletes every adapter once, in the order of addition, and
    /// empties the list. Adapters may Remove themselves while they are deleted.
    void DetachAll();

private:
    System::CCriticalSection lock;
    std::list<IObjectAdapter*> entries;
};

/// The adapter list of the calling code's bundle, made on first use and emptied at unload. Made
/// after the bundle's first run-time class, it goes before the class registry at unload.
CObjectAdapterList& GetObjectAdapterList();

} // namespace Orvex::GUI
