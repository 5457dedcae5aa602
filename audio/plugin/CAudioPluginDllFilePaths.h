#pragma once

#include "audio/plugin/CAudioPluginFilePathsBase.h"

namespace Orvex::Audio::Plugin {

/// The paths of the module that contains this code: its data folder, "<module base name>
/// data" next to the module file, and its preferences folder,
/// "<user preferences>/Morvik Audio/<module base name>".
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase
{
public:
    /// [main-thread] Creates the preferences folders (mode 0700) when missing; the data
    /// folder is not created or checked. Without a user preferences folder the preferences
    /// file stays empty and nothing is created.
    CAudioPluginDllFilePaths();
};

} // namespace Orvex::Audio::Plugin
