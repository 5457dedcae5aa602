#pragma once

#include <unordered_map>

namespace Orvex::Core {

/// The listener list shared by CEventProvider and TArgEventProvider: a doubly linked list in
/// connection order whose walk never re-enters a running entry.
///
/// A notification may connect listeners and remove entries that are not running. Removing a
/// running entry (a listener disconnecting itself) is made safe too: the entry is only marked
/// and is freed by its walk once the call has returned. Destroying the list while a walk runs
/// is a caller error.
///
/// The entries are also indexed by listener, so that Remove costs in proportion to the
/// entries of that listener, not to the length of the list.
template <class L>
class TEventListenerList
{
public:
    struct CItem
    {
        L* listener;
        bool inCall;
        bool removed;
        CItem* previous;
        CItem* next;
    };

    TEventListenerList() = default;
    TEventListenerList(TEventListenerList const&) = delete;
    TEventListenerList& operator=(TEventListenerList const&) = delete;

    ~TEventListenerList()
    {
        for (CItem* item = head; item != nullptr;)
        {
            CItem* next = item->next;
            delete item;
            item = next;
        }
    }

    void Append(L* listener)
    {
        CItem* item = new CItem{listener, false, false, tail, nullptr};
        index.emplace(listener, item);
        if (tail != nullptr)
            tail->next = item;
        else
            head = item;
        tail = item;
    }

    void Remove(L* listener)
    {
        auto [it, end] = index.equal_range(listener);
        while (it != end)
        {
            CItem* item = it->second;
            if (item->removed)
            {
                ++it;
            }
            else if (item->inCall)
            {
                item->removed = true; // freed by its walk once the call returns
                ++it;
            }
            else
            {
                it = index.erase(it);
                Unlink(item);
            }
        }
    }

    /// Runs call(listener) for each entry that is not running, in list order; the next entry
    /// is taken after the call returns, so entries connected meanwhile run in this pass.
    template <class F>
    void Walk(F const& call)
    {
        for (CItem* item = head; item != nullptr;)
        {
            if (item->inCall)
            {
                item = item->next;
                continue;
            }
            item->inCall = true;
            call(*item->listener);
            item->inCall = false;
            CItem* next = item->next;
            if (item->removed)
                Free(item);
            item = next;
        }
    }

private:
    void Free(CItem* item)
    {
        auto [it, end] = index.equal_range(item->listener);
        for (; it != end; ++it)
        {
            if (it->second == item)
            {
                index.erase(it);
                break;
            }
        }
        Unlink(item);
    }

    void Unlink(CItem* item)
    {
        if (item->previous != nullptr)
            item->previous->next = item->next;
        else
            head = item->next;
        if (item->next != nullptr)
            item->next->previous = item->previous;
        else
            tail = item->previous;
        delete item;
    }

    CItem* head = nullptr;
    CItem* tail = nullptr;
    std::unordered_multimap<L*, CItem*> index;
};

} // namespace Orvex::Core
