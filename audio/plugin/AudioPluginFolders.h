#pragma once

namespace Orvex::Audio::Plugin {

// The folders of a plug-in module: its data folder next to the module file, and its
// preferences folder under the user's preferences folder. Every text returned is new[],
// freed by the caller with delete[].

/// The data folder of the module at modulePath: the module's directory joined with its base
/// name (file name without its last extension) followed by " data". Not created.
char* GetPluginDataFolder(const char* modulePath);
/// The data folder of the module that contains this code.
char* GetPluginDataFolder();

/// The preferences folder of the module that contains this code: the user preferences
/// folder / makerFolderName / the module's base name, each level created (mode 0700) when
/// missing. Null, creating nothing, when there is no user preferences folder.
char* GetPreferencesFolder(const char* makerFolderName);

/// root / firstName / secondName, creating each of the three folders with mode 0700 when
/// missing; an existing folder counts as success and other failures are ignored. Null,
/// creating nothing, when root is null or empty.
char* MakeFolderPath(const char* root, const char* firstName, const char* secondName);

} // namespace Orvex::Audio::Plugin
