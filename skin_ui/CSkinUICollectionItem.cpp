#include "skin_ui/CSkinUICollectionItem.h"

#include "core/CCharString.h"
#include "core/IConstValueIterator.h"

#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI& outer)
    : m_outer(outer), m_skinData(outer.GetModel().GetTimerProvider(), outer.GetModel().GetThreadInvoker(), nullptr)
{
    m_outer.RegisterCaptureObject(&m_skinData);
}

CSkinUICollectionItem::~CSkinUICollectionItem() { Disconnect(); }

void CSkinUICollectionItem::Disconnect()
{
    m_outer.UnregisterCaptureObject(&m_skinData);
    ISkinModel& model = m_skinData.GetModel();
    ISkinModel& outerModel = m_outer.GetModel();
    // The ids first: removing them from the outer model changes nothing in our dictionary.
    std::vector<Core::CCharString> ids;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> iterator(
        model.GetConstAllObjects().CreateIdIterator());
    for (iterator->First(); !iterator->IsDone(); iterator->Next())
        ids.emplace_back(iterator->GetValue());
    // Only what the item published: an outer object of the same id refused the item's own.
    for (Core::CCharString const& id : ids)
    {
        if (outerModel.GetConstAllObjects().Find(id.GetString()) == model.GetConstAllObjects().Find(id.GetString()))
            outerModel.RemoveObject(id.GetString());
    }
    m_skinData.Unload();
}

} // namespace Orvex::SkinEngine
