#pragma once

#include "core/IVector.h"

namespace Orvex::Audio::Plugin {

class IPreset;
class IPresetsOwner;

/// [main-thread] Loads the factory bank at `path` into the owner's bank and returns a new
/// list of its presets (CAudioPluginXMLPresets); when the file is missing, malformed or has
/// no root element, a new list of the filter's built-in presets (CAudioPluginLegacyPresets)
/// instead, empty for a filter without any. Never null; the caller owns the list, which
/// must not outlive the owner.
Containers::IVector<IPreset>* CreateFactoryPresets(IPresetsOwner& owner, const char* path);

} // namespace Orvex::Audio::Plugin
