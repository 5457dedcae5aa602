#include "SkinEngine/CSkinCollectionBase.h"

#include "SkinEngine/CCollectionItemBudget.h"
#include "SkinEngine/SkinAttributeNames.h"
#include "SkinEngine/ISkinCollectionItem.h"
#include "SkinEngine/ISkinCollectionItemFactory.h"
#include "core/CNamedAttributes.h"
#include "core/IntToString.h"

namespace Orvex::SkinEngine {

namespace Attribute = AttributeNames;

CSkinCollectionBase::CSkinCollectionBase(char const* name) : name(name), itemIdName(Attribute::kItemId) {}

CSkinCollectionBase::~CSkinCollectionBase()
{
    // The items go as on any shrink: announced, disconnected, then destroyed.
    if (count != 0)
    {
        count = 0;
        Update();
    }
}

void CSkinCollectionBase::SetFactory(ISkinCollectionItemFactory* newFactory)
{
    factory.reset(newFactory);
    Update();
}

void CSkinCollectionBase::AddItemAttributes(Containers::CNamedAttributes&, int) {}

void CSkinCollectionBase::DisconnectItems(int from, int to)
{
    for (int i = from; i < to; ++i)
    {
        if (ISkinCollectionItem* item = factory->GetItem(i))
            item->Disconnect();
    }
}

void CSkinCollectionBase::Disconnect()
{
    if (factory)
        DisconnectItems(0, factory->GetCount());
}

void CSkinCollectionBase::Update()
{
    if (!factory)
        return;
    const int oldCount = factory->GetCount();
    // More items than the skin's budget allows are not built: the count says what is there. The
    // first cut of this collection is logged; later ones (a count or state raised again and
    // again) would only grow the log.
    if (budget != nullptr && count > oldCount)
    {
        const int wanted = count - oldCount;
        const int granted = budget->Take(name.GetString(), wanted, !budgetWarned);
        budgetWarned = budgetWarned || granted < wanted;
        count = oldCount + granted;
    }
    const int newCount = count;
    if (oldCount == newCount)
        return;
    countChangingEvent.Notify(newCount);
    factory->AddSlots(newCount - oldCount);
    for (int i = oldCount; i < newCount; ++i)
    {
        Containers::CNamedAttributes attributes;
        Core::CCharString id(name);
        Core::CCharString index;
        CoreUtilities::IntToString(i, index, true);
        id.Append("[");
        id.Append(index);
        id.Append("]");
        attributes.SetValue(itemIdName.GetString(), id.GetString());
        AddItemAttributes(attributes, i);
        factory->CreateItem(i, attributes);
    }
    if (newCount < oldCount)
    {
        DisconnectItems(newCount, oldCount);
        for (int i = newCount; i < oldCount; ++i)
            factory->DestroyItem(i);
        if (budget != nullptr)
            budget->Give(oldCount - newCount);
    }
    factory->RemoveSlots(newCount - oldCount);
    countChangedEvent.Notify();
}

} // namespace Orvex::SkinEngine
