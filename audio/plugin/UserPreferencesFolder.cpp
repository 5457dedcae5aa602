#include "audio/plugin/UserPreferencesFolder.h"

#include "core/CFilePath.h"

#include <cstdlib>

namespace Orvex::Audio::Plugin {

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

} // namespace

char* GetUserPreferencesFolder()
{
    // A relative value is invalid for XDG_CONFIG_HOME and is skipped like an unset one.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsolute(config))
        return Core::CFilePath(config).Detach();
    const char* home = std::getenv("HOME");
    if (!IsAbsolute(home))
        return nullptr;
    Core::CFilePath path(home);
    path.AppendComponent(".config");
    return path.Detach();
}

} // namespace Orvex::Audio::Plugin
