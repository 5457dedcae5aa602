#pragma once

#include "audio/plugin/IAudioPluginDataPath.h"
#include "core/CCharString.h"

namespace Orvex::Audio::Plugin {

/// Holds the seven paths of a module, all empty until a derived class fills them. The getters
/// need no lock: the paths are written once, during construction.
class CAudioPluginFilePathsBase : public virtual IAudioPluginDataPath
{
public:
    CAudioPluginFilePathsBase();
    ~CAudioPluginFilePathsBase() override;

    const char* GetModelFile() const override;
    const char* GetSharedModelFile() const override;
    const char* GetManualFile() const override;
    const char* GetGlobalPreferencesFile() const override;
    const char* GetFactorySkinFile() const override;
    const char* GetFactoryPresetsFile() const override;
    const char* GetLegalFolder() const override;

protected:
    Core::CCharString m_modelFile;
    Core::CCharString m_sharedModelFile;
    Core::CCharString m_manualFile;
    Core::CCharString m_globalPreferencesFile;
    Core::CCharString m_defaultSkinFile;
    Core::CCharString m_factoryPresetsFile;
    Core::CCharString m_legalFolder;
};

} // namespace Orvex::Audio::Plugin
