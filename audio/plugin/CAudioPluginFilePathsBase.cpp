/*
 * Hands out the stored paths as borrowed text: a pointer belongs to the member behind it, so it is
 * valid only while this object lives and must not be freed by the caller.
 */
#include "audio/plugin/CAudioPluginFilePathsBase.h"

namespace Orvex::Audio::Plugin {

CAudioPluginFilePathsBase::CAudioPluginFilePathsBase() = default;

CAudioPluginFilePathsBase::~CAudioPluginFilePathsBase() = default;

const char* CAudioPluginFilePathsBase::GetModelFile() const { return m_modelFile.GetString(); }

const char* CAudioPluginFilePathsBase::GetSharedModelFile() const { return m_sharedModelFile.GetString(); }

const char* CAudioPluginFilePathsBase::GetManualFile() const { return m_manualFile.GetString(); }

const char* CAudioPluginFilePathsBase::GetGlobalPreferencesFile() const { return m_globalPreferencesFile.GetString(); }

// The factory skin is held in m_defaultSkinFile; both names mean the same path.
const char* CAudioPluginFilePathsBase::GetFactorySkinFile() const { return m_defaultSkinFile.GetString(); }

const char* CAudioPluginFilePathsBase::GetFactoryPresetsFile() const { return m_factoryPresetsFile.GetString(); }

const char* CAudioPluginFilePathsBase::GetLegalFolder() const { return m_legalFolder.GetString(); }

} // namespace Orvex::Audio::Plugin
