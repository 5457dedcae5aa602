#include "SkinEngine/CSkinModelCollectionItem.h"

#include "core/CCharString.h"
#include "core/IConstValueIterator.h"

#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel& outer)
    : outer(outer), model(outer.GetTimerProvider(), outer.GetThreadInvoker(), nullptr)
{
}

CSkinModelCollectionItem::~CSkinModelCollectionItem() { Disconnect(); }

void CSkinModelCollectionItem::Disconnect()
{
    RemoveItemObjects(outer, model);
    model.DisconnectAll();
}

void RemoveItemObjects(ISkinModel& outer, ISkinModel const& item)
{
    // The ids first: removing them from the outer model changes nothing in the item's dictionary.
    std::vector<Core::CCharString> ids;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> iterator(
        item.GetConstAllObjects().CreateIdIterator());
    for (iterator->First(); !iterator->IsDone(); iterator->Next())
        ids.emplace_back(iterator->GetValue());
    // Only what the item published: an outer object of the same id refused the item's own.
    for (const Core::CCharString& id : ids)
    {
        if (outer.GetConstAllObjects().Find(id.GetString()) == item.GetConstAllObjects().Find(id.GetString()))
            outer.RemoveObject(id.GetString());
    }
}

} // namespace Orvex::SkinEngine
