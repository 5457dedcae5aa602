/*
 * Makes one entry per preset of the owner's filter; an entry keeps just the owner's address and
 * its index, so nothing is copied here.
 */
#include "audio/plugin/CAudioPluginLegacyPresets.h"

#include "audio/dsp/ILegacyPresets.h"
#include "audio/plugin/IPresetsOwner.h"

namespace Orvex::Audio::Plugin {

CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(IPresetsOwner& owner)
{
    const int count = owner.GetFilterPresets().GetCount() > 0 ? owner.GetFilterPresets().GetCount() : 0;
    m_Elements.Resize(count, true);
    for (int i = 0; i < count; ++i)
        m_Elements.GetData()[i].SetOwner(&owner, i);
}

} // namespace Orvex::Audio::Plugin
