#pragma once

#include "audio/plugin/IPluginGUIConnections.h"
#include "serialization/CMemDataObject.h"

namespace Orvex::GUI {
class CWidgetBase;
}
namespace Orvex::Audio::Plugin {

class IAudioPluginDefaultSettings;

/// The editor as its settings windows see it. [main-thread]
class ISettingsWindowsOwner
{
public:
    /// The skin window: the parent of the windows and the source of their timers; null while
    /// the editor has none.
    virtual GUI::CWidgetBase* GetSkinWidget() = 0;
    virtual char const* GetSkinFilePath() const = 0;
    virtual void SetSkinFilePath(char const* path) = 0;
    virtual bool GetUseGlobalSkin() const = 0;
    virtual void SetUseGlobalSkin(bool useGlobal) = 0;
    /// Loads the skin file path, falling back as the editor does when it does not load.
    virtual void LoadSkinWithFallbacks() = 0;
    virtual void NotifyStateChanged() = 0;
    virtual ~ISettingsWindowsOwner() = default;
};

/// The editor's "Current Preset Settings" and "Global Settings" windows: each runs the
/// settings dialog modally on working copies and applies them only after "Ok". The editor
/// keeps one view state (the selected tab) per window. [main-thread]
class CPluginSettingsWindows
{
public:
    /// owner: borrowed, outlives this object.
    explicit CPluginSettingsWindows(ISettingsWindowsOwner& owner);
    CPluginSettingsWindows(CPluginSettingsWindows const&) = delete;
    CPluginSettingsWindows& operator=(CPluginSettingsWindows const&) = delete;

    /// Keeps the instance's objects that the windows use (borrowed until the next call); null
    /// forgets them.
    void SetConnections(IPluginGUIConnections const* connections);

    /// Edits what the current preset stores; only with the MIDI controller, the default
    /// settings, the three default flags and the skin window. The dialog opens with the
    /// state and leaves its own in it.
    void OpenPresetSettings(Serialization::CMemDataObject& state);
    /// Edits the global defaults and saves them; only with the default settings, the MIDI
    /// controller and the skin window.
    void OpenGlobalSettings(Serialization::CMemDataObject& state);

private:
    ISettingsWindowsOwner& m_owner;
    DataModel::Objects::IConstProductInfo const* m_product = nullptr;
    IPluginGUIConnections::IInputParams* m_inputs = nullptr;
    IPluginGUIConnections::IOutputParams* m_outputs = nullptr;
    Serialization::CIncrementalHistoryManager* m_history = nullptr;
    IMIDIController* m_controller = nullptr;
    IAudioPluginDefaultSettings* m_defaults = nullptr;
    IPluginGUIConnections::CSwitch* m_inputDefault = nullptr;
    IPluginGUIConnections::CSwitch* m_outputDefault = nullptr;
    IPluginGUIConnections::CSwitch* m_automationDefault = nullptr;
};

} // namespace Orvex::Audio::Plugin
