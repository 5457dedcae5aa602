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
    std::vector<Core::CCharString> ids;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> iterator(
        model.GetConstAllObjects().CreateIdIterator());
    for (iterator->First(); !iterator->IsDone(); iterator->Next())
        ids.emplace_back(iterator->GetValue());
    // Only what the item published: an outer object of the same id refused the item's own.
    for (const Core::CCharString& id : ids)
    {
        if (outer.GetConstAllObjects().Find(id.GetString()) == model.GetConstAllObjects().Find(id.GetString()))
            outer.RemoveObject(id.GetString());
    }
    model.DisconnectAll();
}

} // namespace Orvex::SkinEngine
