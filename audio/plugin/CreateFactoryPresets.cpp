/*
 * Tries the bank file first, then wraps the owner in the list that matches the outcome.
 */
#include "audio/plugin/CreateFactoryPresets.h"

#include "audio/plugin/CAudioPluginLegacyPresets.h"
#include "audio/plugin/CAudioPluginXMLPresets.h"
#include "audio/plugin/IPresetsOwner.h"
#include "serialization/CXmlDataObject.h"

namespace Orvex::Audio::Plugin {

Containers::IVector<IPreset>* CreateFactoryPresets(IPresetsOwner& owner, const char* path)
{
    // Evaluated left to right, so a null or empty path never touches the owner's bank.
    if (path != nullptr && path[0] != '\0' && owner.GetPresetsBank().LoadFromFile(path))
        return new CAudioPluginXMLPresets(owner);
    return new CAudioPluginLegacyPresets(owner);
}

} // namespace Orvex::Audio::Plugin
