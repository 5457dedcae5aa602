#pragma once

#include "SkinEngine/ISkinCollectionItem.h"
#include "skin_ui/CGUISkinData.h"

namespace Orvex::SkinEngine {

/// A UI item of a skin collection: skin data of its own (with the outer model's timer
/// provider and thread invoker, no message log) whose edit gestures count as the outer
/// skin's and whose model objects are also listed in the outer model.
class CSkinUICollectionItem : public virtual ISkinCollectionItem
{
public:
    /// outer is borrowed and outlives the item.
    explicit CSkinUICollectionItem(ISkinUI& outer);
    CSkinUICollectionItem(CSkinUICollectionItem const&) = delete;
    CSkinUICollectionItem& operator=(CSkinUICollectionItem const&) = delete;
    /// Disconnect, then the skin data goes with the item's widgets, cells and objects.
    ~CSkinUICollectionItem() override;

    CGUISkinData& GetSkinData() { return m_skinData; }
    /// Leaves the outer skin's gestures, takes the own model's objects out of the outer model
    /// (RemoveItemObjects), then unloads the own skin data.
    void Disconnect() override;

private:
    ISkinUI& m_outer;
    CGUISkinData m_skinData;
};

} // namespace Orvex::SkinEngine
