#include "gui/osx/CObjectAdapterList.h"

#include "core/CAutoLock.h"

#include <unordered_set>

namespace Orvex::GUI {

CObjectAdapterList::~CObjectAdapterList() { DetachAll(); }

void CObjectAdapterList::Add(IObjectAdapter* adapter)
{
    Core::CAutoLock guard(lock);
    entries.push_back(adapter);
}

void CObjectAdapterList::Remove(IObjectAdapter* adapter)
{
    Core::CAutoLock guard(lock);
    entries.remove(adapter);
}

void CObjectAdapterList::DetachAll()
{
    Core::CAutoLock guard(lock);
    // Every adapter removes itself from this list while it is deleted: walk a list of our own.
    // An adapter added twice is detached and deleted once.
    while (!entries.empty())
    {
        std::list<IObjectAdapter*> taken;
        taken.swap(entries);
        std::unordered_set<IObjectAdapter*> done;
        for (IObjectAdapter* adapter : taken)
        {
            if (adapter == nullptr || !done.insert(adapter).second)
                continue;
            adapter->Detach();
            delete adapter;
        }
    }
}

CObjectAdapterList& GetObjectAdapterList()
{
    static CObjectAdapterList list;
    return list;
}

} // namespace Orvex::GUI
