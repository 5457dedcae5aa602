/*
 * A function-local static gives every caller the same object by reference.
 */
#include "audio/plugin/GetStaticSettings.h"

namespace Orvex::Audio::Plugin {

TAudioPluginConfig<CAudioPluginDllFilePaths>& GetStaticSettings()
{
    static TAudioPluginConfig<CAudioPluginDllFilePaths> settings;
    return settings;
}

} // namespace Orvex::Audio::Plugin
