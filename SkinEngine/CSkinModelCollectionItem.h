#pragma once

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/ISkinCollectionItem.h"

namespace Orvex::SkinEngine {

/// A model item of a skin collection: a skin model of its own (with the outer model's timer
/// provider and thread invoker, no message log) whose objects are also listed in the outer
/// model's all-objects dictionary.
class CSkinModelCollectionItem : public virtual ISkinCollectionItem
{
public:
    /// outer is borrowed and outlives the item.
    explicit CSkinModelCollectionItem(ISkinModel& outer);
    /// Disconnect, then the own model goes.
    ~CSkinModelCollectionItem() override;

    ISkinModel& GetModel() { return model; }
    /// Takes the own model's objects out of the outer model (RemoveItemObjects), then
    /// disconnects the own model's links, connectors and wrappers.
    void Disconnect() override;

private:
    ISkinModel& outer;
    CSkinModel model;
};

/// Takes out of outer every object that item published there: each id of item whose object
/// outer holds. An outer object of the same id, which refused item's own, stays.
void RemoveItemObjects(ISkinModel& outer, ISkinModel const& item);

} // namespace Orvex::SkinEngine
