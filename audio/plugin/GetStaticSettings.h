#pragma once

#include "audio/plugin/CAudioPluginDllFilePaths.h"
#include "audio/plugin/TAudioPluginConfig.h"

namespace Orvex::Audio::Plugin {

/// [any-thread] The module's one set of static settings, over the paths of the module that
/// contains this code: built on the first call (once, also when several threads call at
/// once), destroyed when the module is unloaded.
TAudioPluginConfig<CAudioPluginDllFilePaths>& GetStaticSettings();

} // namespace Orvex::Audio::Plugin
