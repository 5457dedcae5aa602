#pragma once

#include "audio/plugin/CAudioPluginDefaultSettings.h"
#include "audio/plugin/IStaticSettings.h"

namespace Orvex::Audio::Plugin {

/// The static settings of a module over a file-paths class TFilePaths: the paths, then the
/// default settings that read and write the paths' "global.pref". Destroyed in reverse:
/// the default settings first (without saving), then the paths.
template <class TFilePaths>
class TAudioPluginConfig : public virtual IStaticSettings
{
public:
    TAudioPluginConfig() : initialised(false), filePaths(), defaultSettings(&filePaths) {}
    TAudioPluginConfig(const TAudioPluginConfig&) = delete;
    TAudioPluginConfig& operator=(const TAudioPluginConfig&) = delete;

    void Initialise(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) override
    {
        if (initialised)
            return;
        defaultSettings.SetParamsInfo(inputs, outputs);
        defaultSettings.Load();
        initialised = true;
    }

    CAudioPluginDefaultSettings& GetDefaultSettings() override { return defaultSettings; }
    const IAudioPluginDataPath& GetFilePaths() const override { return filePaths; }

private:
    bool initialised;
    TFilePaths filePaths;
    CAudioPluginDefaultSettings defaultSettings;
};

} // namespace Orvex::Audio::Plugin
