#pragma once

#include "skin_ui/CGUISkinWindow.h"
#include "audio/plugin/CGUIConnections.h"
#include "audio/plugin/IPluginGUI.h"
#include "core/CCharString.h"
#include "core/CCriticalSection.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "core/TConstCommand.h"
#include "datamodel/TActionWrapper.h"
#include "datamodel/TConstAsyncActionWrapper.h"
#include "gui/osx/CCustomWidget.h"
#include "gui/osx/COSXThreadInvoker.h"
#include "serialization/CMemDataObject.h"

#include <memory>
#include <thread>

namespace Orvex::Serialization {
class IHistoryManager;
}
namespace Orvex::SkinEngine {
class ISkinModelExposure;
}

namespace Orvex::Audio::Plugin {

/// The skin editor of one plug-in instance: a skin window inside an isolation view that the
/// host's view embeds. It shows the current preset's skin, or the global skin of the default
/// settings while the preset follows it ("useDefault"), falling back to a skin the user picks,
/// then to the global skin, then to the factory default skin. Before a skin loads it puts the
/// plug-in's defines and objects, its actions and the plug-in model's objects into the skin's
/// model. Its state (the skin choice and the skin's kept model state) travels in the plug-in
/// state under "GUI":
///   "useDefault" (bool); "skinFile" (only when "useDefault" is false: relative to the data
///   folder when the file lies inside it, compared letter for letter, else the full path);
///   then the skin window's "version" and "state".
/// Skins find the actions under "OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite",
/// "Undo" and "Redo" (with a history), "LoadPreset" and "SavePreset" (with a plug-in state) and
/// "ResetPresetMIDISettings".
///
/// [main-thread], except Serialize and Deserialize: [any-thread]. The GUI lock guards the
/// connections, opening, closing, loading and the state; nothing waits for the main thread
/// while holding it.
class CAudioPluginSkinGUI : public virtual IPluginGUI
{
public:
    CAudioPluginSkinGUI();
    CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
    CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;
    ~CAudioPluginSkinGUI() override;

    // IPluginGUI
    void OnIdle() override {}
    /// Tears the views and the Undo and Redo actions down first; with a record, follows its
    /// plug-in model, hands its history to the skin window and takes the global skin file.
    void SetConnections(IPluginGUIConnections* connections) override;
    /// The first time (or after Close): loads the skin with its fallbacks (the result leaves
    /// the editor open, maybe empty) and re-captures the current undo step; again without
    /// Close: moves the editor to the new parent, loading nothing. False only for a null parent
    /// or a parent that takes no view.
    bool Open(TNativeView parent) override;
    void Close() override;
    void SetVisible(bool visible) override;
    void SetRectangle(int left, int top, int right, int bottom) override;
    Core::C2DRectangle GetRectangle() const override;
    /// The skin window's size, held at 0 to CGUISkinWindow::kMaxSide a side.
    Core::C2DSize GetSize() const override;
    const char* GetText() const override { return ""; }
    TNativeView GetNativeView() const override;
    Core::CEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    Core::CEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
    float GetOpacity() const override;
    Core::CEventProvider& GetOpacityChangedEvent() override { return m_opacityChangedEvent; }

    /// [any-thread] From another thread while the skin is shown, runs SerializeState on the
    /// skin's thread and waits for it without holding the GUI lock; otherwise runs it at once
    /// under the lock. SerializeState's result.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// [any-thread] The same for DeserializeState.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

    /// The three entries; true when every write succeeded.
    virtual bool SerializeState(Serialization::IWriteDataStream& stream) const;
    /// Reads the skin choice and the skin's kept state. A stream without "useDefault" (the
    /// empty stream of a state without "GUI") resets both: the global skin, no kept state.
    /// "useDefault" false without a readable "skinFile", or a kept state that does not read,
    /// is false with the choice and the kept state as they were. While the skin is shown, a
    /// changed choice loads with the fallbacks and their messages; the state still counts as
    /// read (true).
    virtual bool DeserializeState(const Serialization::IReadDataStream& stream);

    // Queries.
    bool IsUsingGlobalSkin() const { return m_useGlobalSkin; }
    /// The full path of the skin shown or to be shown.
    const char* GetSkinFilePath() const { return m_skinFilePath.GetString(); }
    /// The skin window, for the editor's tools and tests to look into the loaded skin.
    SkinEngine::CGUISkinWindow& GetSkinWindow() { return m_skinWindow; }

private:
    typedef DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> CAction;
    typedef DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> CAsyncAction;
    typedef DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager> CHistoryAction;

    // Skin loading.
    /// Loads the skin file path: plug-in defines, pre-parse, publishing, then the skin's view.
    bool LoadSkin();
    /// LoadSkin, then the user's choice, the global skin and the factory default skin, with
    /// their messages; a shown global skin is written to the default settings and saved.
    bool LoadSkinWithFallbacks();
    /// Lets the user choose skin files until one loads; false when cancelled.
    bool ChooseSkin();
    void PublishEditorObjects(SkinEngine::ISkinModelExposure& exposure);
    /// The global skin file of the default settings; the path unchanged without them.
    void TakeGlobalSkinFile();

    // Listeners.
    void OnSkinWindowSizeChanged();
    void NotifySizeChanged();
    void OnMIDIInputSettingChanged();
    void OnMIDIOutputSettingChanged();
    void DestroyViews();
    /// Runs call (bool()) under the GUI lock: at once without a skin view or on the skin's
    /// thread, else on the skin's thread, waiting for it without holding the lock.
    template <class F>
    bool RunStateCall(F call) const;
    void ShowError(const char* text, const char* title);
    void ShowInformation(const char* text, const char* title);

    // The actions' work, defined in CAudioPluginSkinGUIActions.cpp: OpenMenu, LoadPreset,
    // SavePreset, DisplayAbout, OpenManual, OpenWebsite, ResetPresetMIDISettings and
    // OpenLegalInformation run the member actions; OpenSkinsWebPage, SetPresetSkin,
    // UseGlobalSkin, OpenPresetSettings, OpenGlobalSettings and LoadFactoryPreset the pop-up
    // menu's items.
    virtual void DisplayAbout();
    virtual void OpenSkinsWebPage();
    virtual void OpenWebsite();
    virtual void OpenManual();
    virtual void OpenMenu();
    virtual void OpenLegalInformation();
    void LoadPreset();
    void SavePreset();
    void ResetPresetMIDISettings();
    void SetPresetSkin();
    void UseGlobalSkin();
    void OpenPresetSettings();
    void OpenGlobalSettings();
    void LoadFactoryPreset(int index);
    /// The editor as its settings windows see it.
    class COwner;

    bool m_useGlobalSkin;
    Core::CCharString m_skinFilePath;
    Core::CCharString m_dataFolder;
    Core::TCommand<CAudioPluginSkinGUI> m_sizeCommand;
    Core::TCommand<CAudioPluginSkinGUI> m_notifyCommand;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_stateChangedEvent;
    Core::TConstCommand<Core::INotify> m_windowEventForwarder;
    /// The skin window's opacity event, forwarded as the interface's event type.
    Core::CEventProvider m_opacityChangedEvent;
    Core::TConstCommand<Core::INotify> m_opacityEventForwarder;
    SkinEngine::CGUISkinWindow m_skinWindow;
    GUI::CIsolationWidget m_isolation;
    CGUIConnections m_connections;
    CAsyncAction m_openMenuAction;
    CAsyncAction m_loadPresetAction;
    CAction m_savePresetAction;
    CAction m_aboutAction;
    CAction m_manualAction;
    CAction m_updatesAction;
    CAction m_resetMIDIAction;
    CAction m_legalAction;
    Core::TCommand<CAudioPluginSkinGUI> m_midiInputCommand;
    Core::TCommand<CAudioPluginSkinGUI> m_midiOutputCommand;
    std::unique_ptr<CHistoryAction> m_undoAction;
    std::unique_ptr<CHistoryAction> m_redoAction;
    mutable System::CCriticalSection m_guiLock;
    /// The thread that made the views (the skin's thread); guarded by the GUI lock.
    std::thread::id m_viewThread;
    /// Runs the state calls of other threads on the skin's thread, bound at the first Open.
    /// Not the skin window's own invoker, which stops with its view and runs its commands
    /// under a lock that destroying the view takes.
    mutable GUI::COSXThreadInvoker m_stateInvoker;
    Serialization::CMemDataObject m_presetSettingsState;
    Serialization::CMemDataObject m_globalSettingsState;
};

} // namespace Orvex::Audio::Plugin
