/*
 * Sizes the list once from the bank's declared count, then binds each entry to its index; names
 * and states stay in the bank until an entry is asked.
 */
#include "audio/plugin/CAudioPluginXMLPresets.h"

#include "audio/plugin/IPresetsOwner.h"
#include "serialization/CXmlDataObject.h"

namespace Orvex::Audio::Plugin {

CAudioPluginXMLPresets::CAudioPluginXMLPresets(IPresetsOwner& owner)
{
    int count = 0;
    if (!owner.GetPresetsBank().ReadInt("PresetCount", count) || count < 0)
        count = 0;
    // 20000 becomes 16384.
    if (count > MaxCount)
        count = MaxCount;
    m_Elements.Resize(count, true);
    for (int i = 0; i < count; ++i)
        m_Elements.GetData()[i].SetOwner(&owner, i);
}

} // namespace Orvex::Audio::Plugin
