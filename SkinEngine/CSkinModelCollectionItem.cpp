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
    for (const Core::CCharString& id : ids)
        outer.RemoveObject(id.GetString());
    model.DisconnectAll();
}

} // namespace Orvex::SkinEngine
