#pragma once

namespace Orvex::Audio::Plugin {

/// The files and folders of one plug-in module. Every getter returns a text owned by the
/// object, never null; an empty text means there is no such path (the preferences file when
/// the user has no preferences folder). The paths never change after construction.
class IAudioPluginDataPath
{
public:
    /// <data folder>/Model/model.model
    virtual const char* GetModelFile() const = 0;
    /// <data folder>/Model/shared.model
    virtual const char* GetSharedModelFile() const = 0;
    /// <data folder>/manual.pdf
    virtual const char* GetManualFile() const = 0;
    /// <preferences folder>/global.pref
    virtual const char* GetGlobalPreferencesFile() const = 0;
    /// <data folder>/Skins/default.xml
    virtual const char* GetFactorySkinFile() const = 0;
    /// <data folder>/Presets/factory.presets
    virtual const char* GetFactoryPresetsFile() const = 0;
    /// <data folder>/Legal
    virtual const char* GetLegalFolder() const = 0;

    virtual ~IAudioPluginDataPath() = default;
};

} // namespace Orvex::Audio::Plugin
