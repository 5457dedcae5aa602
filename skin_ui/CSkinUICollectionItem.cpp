/*
 * Joins a collection item's own skin data to the outer skin's capture handling, and undoes this on
 * Disconnect or destruction.
 */
#include "skin_ui/CSkinUICollectionItem.h"

#include "SkinEngine/CSkinModelCollectionItem.h"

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
    // Needs the item's model still filled, so it runs before Unload.
    RemoveItemObjects(m_outer.GetModel(), m_skinData.GetModel());
    m_skinData.Unload();
}

} // namespace Orvex::SkinEngine
