#pragma once

#include "SkinEngine/IConstCollection.h"
#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "core/TArgEventProvider.h"

#include <memory>

namespace Orvex::Containers {
class CNamedAttributes;
}

namespace Orvex::SkinEngine {

class CCollectionItemBudget;
class ISkinCollectionItemFactory;

/// The mechanism of the skin collections: keeps as many items as its count says, building
/// item i with the attribute named by the item id name (default "item_id") set to
/// name + "[" + i + "]", and destroying items from the end, each disconnected before any is
/// destroyed. Nothing is built before a factory is given.
///
/// Used on the thread that runs the skin; takes no lock.
class CSkinCollectionBase : public virtual DataModel::IConstCollection
{
public:
    /// name: the collection's id (null or empty allowed).
    explicit CSkinCollectionBase(char const* name);
    CSkinCollectionBase(CSkinCollectionBase const&) = delete;
    CSkinCollectionBase& operator=(CSkinCollectionBase const&) = delete;
    /// Destroys the factory and with it every item.
    ~CSkinCollectionBase() override;

    int GetCount() const override { return count; }
    Core::TArgEventProvider<int>& GetCountChangingEvent() override { return countChangingEvent; }
    Core::CEventProvider& GetCountChangedEvent() override { return countChangedEvent; }
    /// Disconnects every item.
    void Disconnect() override;

    void SetItemIdName(char const* name) { itemIdName = name; }
    /// Takes ownership of the factory (replacing and destroying an earlier one), then
    /// builds the items of the current count.
    void SetFactory(ISkinCollectionItemFactory* newFactory);
    /// Where items are taken from before they are built and given back to when they go
    /// (borrowed, outlives the collection); null: no bound but the collection's own.
    void SetItemBudget(CCollectionItemBudget* newBudget) { budget = newBudget; }

protected:
    /// Adds what an item of index needs besides its id; nothing here.
    virtual void AddItemAttributes(Containers::CNamedAttributes& attributes, int index);
    /// Builds or destroys items until the factory holds count of them.
    void Update();
    void DisconnectItems(int from, int to);

    int count = 0;
    Core::CCharString name;
    Core::CCharString itemIdName;
    std::unique_ptr<ISkinCollectionItemFactory> factory;
    CCollectionItemBudget* budget = nullptr;
    /// The budget cut this collection once, with a warning.
    bool budgetWarned = false;
    Core::TArgEventProvider<int> countChangingEvent;
    Core::CEventProvider countChangedEvent;
};

} // namespace Orvex::SkinEngine
