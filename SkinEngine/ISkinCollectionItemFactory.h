#pragma once

#include "core/IConstCount.h"

namespace Orvex::Containers {
class CNamedAttributes;
}

namespace Orvex::SkinEngine {

class ISkinCollectionItem;

/// Builds the items of a skin collection into numbered slots; GetCount is the number of
/// slots. Owned by its collection.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount
{
public:
    ~ISkinCollectionItemFactory() override = default;
    /// Appends n empty slots when n > 0.
    virtual void AddSlots(int n) = 0;
    /// Builds the item of slot index from the item's attributes (its ids).
    virtual void CreateItem(int index, Containers::CNamedAttributes& attributes) = 0;
    /// Deletes the item of slot index and empties the slot.
    virtual void DestroyItem(int index) = 0;
    /// The item of slot index, or null.
    virtual ISkinCollectionItem* GetItem(int index) = 0;
    /// Removes -n slots from the end when n < 0.
    virtual void RemoveSlots(int n) = 0;
};

} // namespace Orvex::SkinEngine
