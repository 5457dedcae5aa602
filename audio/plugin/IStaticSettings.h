#pragma once

#include "core/IConstVector.h"

namespace Orvex::DataModel::Objects {
class IConstParamInfo;
}

namespace Orvex::Audio::Plugin {

class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;

/// The settings that all instances of one plug-in module share: its file paths and its
/// global default settings. Built with the first instance and kept until the module is
/// unloaded.
class IStaticSettings
{
public:
    /// [main-thread] The first call sizes the default settings to these parameters (inputs
    /// with "Bypass" first) and loads "global.pref"; later calls do nothing.
    virtual void Initialise(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                            const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) = 0;
    virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
    virtual const IAudioPluginDataPath& GetFilePaths() const = 0;
    virtual ~IStaticSettings() = default;
};

} // namespace Orvex::Audio::Plugin
