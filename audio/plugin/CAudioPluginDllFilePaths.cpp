/*
 * Works out the paths once, in the constructor, by joining fixed names to the data folder and the
 * preferences folder. The folder texts are only needed meanwhile and are freed at its end.
 */
#include "audio/plugin/CAudioPluginDllFilePaths.h"

#include "audio/plugin/AudioPluginFolders.h"
#include "core/CFilePath.h"

#include <memory>

namespace Orvex::Audio::Plugin {

namespace {

// folder / first [/ second]
Core::CCharString Join(const char* folder, const char* first, const char* second = nullptr)
{
    Core::CFilePath path(folder);
    path.AppendComponent(first);
    if (second != nullptr)
        path.AppendComponent(second);
    return Core::CCharString(path.GetString());
}

} // namespace

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths()
{
    const std::unique_ptr<char[]> dataFolder(GetPluginDataFolder());
    const std::unique_ptr<char[]> preferencesFolder(GetPreferencesFolder("Morvik Audio"));

    m_modelFile = Join(dataFolder.get(), "Model", "model.model");
    m_sharedModelFile = Join(dataFolder.get(), "Model", "shared.model");
    m_manualFile = Join(dataFolder.get(), "manual.pdf");
    m_legalFolder = Join(dataFolder.get(), "Legal");
    m_defaultSkinFile = Join(dataFolder.get(), "Skins", "default.xml");
    m_factoryPresetsFile = Join(dataFolder.get(), "Presets", "factory.presets");
    // Without a preferences folder the path stays empty, which CAudioPluginDefaultSettings takes
    // as having no file: its Load and Save then return false at once.
    if (preferencesFolder)
        m_globalPreferencesFile = Join(preferencesFolder.get(), "global.pref");
}

} // namespace Orvex::Audio::Plugin
