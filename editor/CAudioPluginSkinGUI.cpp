/*
 * Shows a skin as the plugin's editor inside a view that the host supplies. SetConnections brings
 * the model, the history and the default settings; Open creates the isolation widget in the host's
 * view and loads a skin into it, trying other files when one fails. Loading parses the skin,
 * offers it the objects and actions it asks for and only then builds its window. State calls may
 * come from another thread and are then carried to the thread that opened the view. Nested calls
 * take m_guiLock again, so it must be recursive.
 */
#include "editor/CAudioPluginSkinGUI.h"

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "audio/plugin/AudioPluginFolders.h"
#include "audio/plugin/CAudioPluginDefaultSettings.h"
#include "audio/plugin/CAudioPluginModel.h"
#include "editor/ModelObjectsPublishing.h"
#include "editor/PluginSkinObjects.h"
#include "core/CAutoLock.h"
#include "core/CFilePath.h"
#include "core/TValue.h"
#include "core/IThreadInvoker.h"
#include "gui/NativeServices.h"
#include "gui/osx/CFileOpenDialog.h"
#include "platform/objc/message.h"
#include "serialization/CIncrementalHistoryManager.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

#include <algorithm>

namespace Orvex::Audio::Plugin {

namespace {

// These names are part of saved states: with another spelling, states already written would read
// as having no editor choice or no skin path.
const char kUseDefaultKey[] = "useDefault";
const char kSkinFileKey[] = "skinFile";

const char kErrorTitle[] = "Error";
const char kCouldNotLoadSkin[] = "Could not load skin. Please choose a valid skin file.";
const char kCouldNotLoadGlobalSkin[] = "Could not load global skin. Loading factory default skin instead.";
const char kCouldNotLoadDefaultSkin[] = "Could not load factory default skin. Please reinstall the software.";

/// One state streaming call handed to the skin's thread: it runs there under the GUI lock and
/// keeps the result.
class CStateCall : public Core::ICommand
{
public:
    explicit CStateCall(System::CCriticalSection& lock) : m_lock(lock) {}
    void Execute() override
    {
        // Taken on the thread that runs the call, so the thread waiting for it need not hold the
        // lock.
        Core::CAutoLock guard(m_lock);
        result = Run();
        ran = true;
    }
    virtual bool Run() = 0;

    // Stays false when the invoker never runs the command, which RunStateCall reports as a
    // failure.
    bool ran = false;
    bool result = false;

private:
    System::CCriticalSection& m_lock;
};

template <class F>
class TStateCall : public CStateCall
{
public:
    TStateCall(System::CCriticalSection& lock, F call) : CStateCall(lock), m_call(call) {}
    bool Run() override { return m_call(); }

private:
    F m_call;
};

/// Whether the skin window would take the kept state of the stream: "version" 2 with "state",
/// or the old form with the entries inline.
bool ReadsAsSkinState(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    // A missing version counts as 0. Versions 0 and 1 have their entries inline in the stream;
    // from 2 on they are read from the nested "state" object.
    if (!stream.ReadInt("version", version))
        version = 0;
    // The trial read fills a local state that is thrown away, so the skin window is not touched.
    SkinEngine::CSkinModel::CState state;
    return version <= 1 ? state.Deserialize(stream) : stream.ReadObject("state", state);
}

/// A new[] text as a string; null gives the empty one.
Core::CCharString TakeText(char* text)
{
    Core::CCharString result(text != nullptr ? text : "");
    delete[] text;
    return result;
}

} // namespace

// The initialisers call m_skinWindow.GetThreadInvoker(), so m_skinWindow must be declared ahead of
// the actions. m_stateInvoker has no thread until Open sets one; RunStateCall does not use it
// before a skin window exists, and the first one is created from Open.
CAudioPluginSkinGUI::CAudioPluginSkinGUI()
    : m_useGlobalSkin(true), m_sizeCommand(this, &CAudioPluginSkinGUI::OnSkinWindowSizeChanged),
      m_notifyCommand(this, &CAudioPluginSkinGUI::NotifySizeChanged),
      m_windowEventForwarder(&m_stateChangedEvent, &Core::INotify::Notify),
      m_opacityEventForwarder(&m_opacityChangedEvent, &Core::INotify::Notify),
      m_openMenuAction(this, &CAudioPluginSkinGUI::OpenMenu, m_skinWindow.GetThreadInvoker()),
      m_loadPresetAction(this, &CAudioPluginSkinGUI::LoadPreset, m_skinWindow.GetThreadInvoker()),
      m_savePresetAction(this, &CAudioPluginSkinGUI::SavePreset),
      m_aboutAction(this, &CAudioPluginSkinGUI::DisplayAbout), m_manualAction(this, &CAudioPluginSkinGUI::OpenManual),
      m_updatesAction(this, &CAudioPluginSkinGUI::OpenWebsite),
      m_resetMIDIAction(this, &CAudioPluginSkinGUI::ResetPresetMIDISettings),
      m_legalAction(this, &CAudioPluginSkinGUI::OpenLegalInformation),
      m_midiInputCommand(this, &CAudioPluginSkinGUI::OnMIDIInputSettingChanged),
      m_midiOutputCommand(this, &CAudioPluginSkinGUI::OnMIDIOutputSettingChanged), m_stateInvoker(nullptr)
{
    m_dataFolder = TakeText(GetPluginDataFolder());
    // The forwarders pass the window's events on as the editor's own. They are members connected
    // by reference, so the destructor has to take them off again.
    m_skinWindow.GetWindowEvent().ConnectRef(m_windowEventForwarder);
    m_skinWindow.GetOpacityChangedEvent().ConnectRef(m_opacityEventForwarder);
    m_skinWindow.SetMenuCommand(&m_openMenuAction);
    m_loadPresetAction.GetActionInfo().SetName("Load Preset...");
    m_savePresetAction.GetActionInfo().SetName("Save Preset...");
    m_manualAction.GetActionInfo().SetName("User Manual");
    m_updatesAction.GetActionInfo().SetName("Check for Updates");
    m_legalAction.GetActionInfo().SetName("Legal Information");
    m_aboutAction.GetActionInfo().SetName("About");
}

CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    // The listeners come off before the views are destroyed, so that the teardown sends no events
    // through this half-destroyed object.
    m_skinWindow.GetWindowEvent().Disconnect(&m_windowEventForwarder);
    m_skinWindow.GetOpacityChangedEvent().Disconnect(&m_opacityEventForwarder);
    m_skinWindow.GetSizeChangedEvent().Disconnect(&m_sizeCommand);
    m_isolation.Destroy();
    // Takes the skin window's commands off the model and drops the undo and redo actions, which
    // point to the history.
    SetConnections(nullptr);
    m_skinWindow.SetMenuCommand(nullptr);
}

// Connections.

void CAudioPluginSkinGUI::SetConnections(IPluginGUIConnections* connections)
{
    Core::CAutoLock lock(m_guiLock);
    // The old model can only be reached through m_connections, so its events are released before
    // Clear or CopyFrom replaces what is held there. An editor that is open loses its views below
    // and stays without them until the next Open.
    if (CAudioPluginModel* model = m_connections.GetModel())
    {
        model->GetPersistentChangedEvent().Disconnect(&m_skinWindow.GetWindowChangedCommand());
        model->GetPersistentNotifyEvent().Disconnect(&m_skinWindow.GetModelChangedCommand());
    }
    // Queued commands of the actions die with the views, before the actions themselves.
    DestroyViews();
    m_redoAction.reset();
    m_undoAction.reset();

    if (connections == nullptr)
    {
        m_connections.Clear();
        m_skinWindow.SetHistory(nullptr);
        return;
    }
    m_connections.CopyFrom(*connections);
    Serialization::IHistoryManager* history = m_connections.GetHistoryManager();
    m_skinWindow.SetHistory(history);
    if (CAudioPluginModel* model = m_connections.GetModel())
    {
        model->GetPersistentChangedEvent().ConnectRef(m_skinWindow.GetWindowChangedCommand());
        model->GetPersistentNotifyEvent().ConnectRef(m_skinWindow.GetModelChangedCommand());
    }
    if (history != nullptr)
    {
        System::IThreadInvoker* invoker = m_skinWindow.GetThreadInvoker();
        // The action gets the operation, the query for whether it is available and the event that
        // tells of a change in that. It keeps the history's pointer, which is why a later
        // SetConnections resets it before taking new connections.
        m_undoAction = std::make_unique<CHistoryAction>(history, &Serialization::IHistoryManager::Undo, invoker,
                                                        &Serialization::IHistoryManager::CanUndo,
                                                        &Serialization::IHistoryManager::GetCanUndoChangedEvent);
        m_redoAction = std::make_unique<CHistoryAction>(history, &Serialization::IHistoryManager::Redo, invoker,
                                                        &Serialization::IHistoryManager::CanRedo,
                                                        &Serialization::IHistoryManager::GetCanRedoChangedEvent);
        m_undoAction->GetActionInfo().SetName("Undo");
        m_redoAction->GetActionInfo().SetName("Redo");
    }
    TakeGlobalSkinFile();
}

void CAudioPluginSkinGUI::DestroyViews()
{
    m_isolation.Destroy();
    m_skinWindow.Destroy();
}

// The view.

bool CAudioPluginSkinGUI::Open(TNativeView parent)
{
    Core::CAutoLock lock(m_guiLock);
    if (parent == nullptr)
        return false;
    // Open again without Close only moves the editor, also one whose skin did not load: the
    // host measures the editor in a window of its own first, and loading again would take the
    // user through the same failed fallbacks a second time.
    if (m_isolation.IsCreated())
    {
        // The view thread recorded by the first Open stays in force here; only the parent changes.
        GUI::SetNativeParent(m_isolation.GetNativeView(), parent);
        m_isolation.SetSize(GetSize());
        if (m_skinWindow.IsCreated())
            m_skinWindow.ReapplyOpacity();
        return true;
    }
    // The id and the thread object must name the same thread: RunStateCall compares the id to
    // decide whether to call directly, and m_stateInvoker carries the call to the thread object
    // otherwise.
    m_viewThread = std::this_thread::get_id();
    m_stateInvoker.SetThread(
        static_cast<NSThread*>(objc_msgSend<id>(objc_getClass("NSThread"), sel_registerName("currentThread"))));
    m_isolation.SetPosition(Core::C2DPoint(0, 0));
    // The widget starts hidden and is shown by SetVisible, after the skin has been loaded and
    // sized.
    m_isolation.SetVisible(false);
    if (!m_isolation.CreateInNativeView(parent))
        return false;
    // Views destroyed by SetConnections, not Close, leave the size command connected.
    m_skinWindow.GetSizeChangedEvent().Disconnect(&m_sizeCommand);
    m_skinWindow.GetSizeChangedEvent().ConnectRef(m_sizeCommand);
    // The result is not used: when every fallback fails, the empty isolation widget stays open and
    // Open still succeeds.
    LoadSkinWithFallbacks();
    m_isolation.SetSize(GetSize());
    m_isolation.BringToFront();
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
        history->Revert();
    return true;
}

void CAudioPluginSkinGUI::Close()
{
    Core::CAutoLock lock(m_guiLock);
    m_skinWindow.GetSizeChangedEvent().Disconnect(&m_sizeCommand);
    // The skin window gets no Destroy call here; LoadSkin makes one before it builds the next
    // window.
    m_isolation.Destroy();
}

void CAudioPluginSkinGUI::SetVisible(bool visible)
{
    // The shown state is asked of the skin window but changed on the isolation widget that
    // contains it.
    if (visible != m_skinWindow.IsShown())
        m_isolation.SetVisible(visible);
}

void CAudioPluginSkinGUI::SetRectangle(int left, int top, int right, int bottom)
{
    // Edges become a position and a size: (10, 20, 810, 620) gives position (10, 20) and size 800
    // by 600. The skin window lies inside the isolation widget, so it takes the size but not the
    // position.
    const Core::C2DSize size(right - left, bottom - top);
    m_isolation.SetPosition(Core::C2DPoint(left, top));
    m_isolation.SetSize(size);
    m_skinWindow.SetSize(size);
}

Core::C2DRectangle CAudioPluginSkinGUI::GetRectangle() const
{
    return const_cast<GUI::CIsolationWidget&>(m_isolation).GetRectangle();
}

Core::C2DSize CAudioPluginSkinGUI::GetSize() const
{
    // A skin is refused at load when it is larger (or negative); one that grows later is
    // reported at the cap, so that a host never sizes a view it cannot make.
    const Core::C2DSize size = m_skinWindow.GetSize();
    // Each side is limited separately, so a width of -5 is reported as 0 while a valid height
    // passes unchanged.
    return Core::C2DSize(std::clamp(size.width, 0, SkinEngine::CGUISkinWindow::kMaxSide),
                         std::clamp(size.height, 0, SkinEngine::CGUISkinWindow::kMaxSide));
}

IPluginGUI::TNativeView CAudioPluginSkinGUI::GetNativeView() const
{
    return const_cast<GUI::CIsolationWidget&>(m_isolation).GetNativeView();
}

float CAudioPluginSkinGUI::GetOpacity() const { return m_skinWindow.GetOpacity(); }

void CAudioPluginSkinGUI::OnSkinWindowSizeChanged()
{
    if (!m_skinWindow.IsCreated())
        return;
    m_isolation.SetSize(GetSize());
    // Posted rather than notified directly, so that listeners do not run inside the skin window's
    // own size notification. The command is a member, so the invoker must not take ownership of
    // it.
    m_skinWindow.GetThreadInvoker()->Post(&m_notifyCommand, false);
}

// No size is passed along. A listener that reads GetSize gets the size of that moment, so several
// queued runs all report the latest one.
void CAudioPluginSkinGUI::NotifySizeChanged() { m_sizeChangedEvent.Notify(); }

// Skin loading.

void CAudioPluginSkinGUI::TakeGlobalSkinFile()
{
    // Without default settings the present path stays as it is. With them, a null text from
    // GetSkinFile leaves the path empty.
    if (CAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings())
    {
        char* path = nullptr;
        defaults->GetSkinFile(path);
        m_skinFilePath = TakeText(path);
    }
}

bool CAudioPluginSkinGUI::LoadSkin()
{
    Core::CAutoLock lock(m_guiLock);
    // The old window goes before the new file is tried, so a failed load leaves no skin window at
    // all.
    m_skinWindow.Destroy();
    // The defines go into the model factory's variables before PreParse, so that they are in place
    // when the skin is parsed.
    SetPluginDefines(m_connections, m_skinWindow.GetUIFactory().GetElementsHandler().GetModelFactory().GetVariables());
    // This first pass finds out which objects the skin asks for, without building the window. Null
    // means that the file cannot be used.
    SkinEngine::ISkinModelExposure* exposure = m_skinWindow.PreParse(m_skinFilePath.GetString());
    if (exposure == nullptr)
        return false;
    PublishEditorObjects(*exposure);
    // The same file is given again, now that the model holds the objects the skin refers to.
    return m_skinWindow.CreateInParent(m_isolation, m_skinFilePath.GetString(), true);
}

void CAudioPluginSkinGUI::PublishEditorObjects(SkinEngine::ISkinModelExposure& exposure)
{
    SkinEngine::ISkinModel& model = m_skinWindow.GetSkinData().GetModel();
    PublishPluginObjects(m_connections, model, &exposure, &m_skinWindow.GetWindowChangedCommand(),
                         &m_skinWindow.GetModelChangedCommand(), &m_midiInputCommand, &m_midiOutputCommand);

    const bool history = m_connections.GetHistoryManager() != nullptr;
    const bool state = m_connections.GetState() != nullptr;
    // An action reaches the skin when its condition holds, its pointer is set and the skin has
    // requested its id. Undo and Redo are null without a history; the preset actions need the
    // connections to supply a state.
    const struct
    {
        const char* id;
        DataModel::Objects::IConstAction* action;
        bool offered;
    } actions[] = {
        {"OpenMenu", &m_openMenuAction, true},
        {"DisplayAbout", &m_aboutAction, true},
        {"OpenManual", &m_manualAction, true},
        {"OpenWebsite", &m_updatesAction, true},
        {"Undo", m_undoAction.get(), history},
        {"Redo", m_redoAction.get(), history},
        {"LoadPreset", &m_loadPresetAction, state},
        {"SavePreset", &m_savePresetAction, state},
        {"ResetPresetMIDISettings", &m_resetMIDIAction, true},
    };
    // The model is handed pointers to actions that this object owns, so the views have to be
    // destroyed before the actions, as SetConnections does.
    for (const auto& entry : actions)
        if (entry.offered && entry.action != nullptr && exposure.IsRequested(entry.id))
            model.AddAction(entry.id, entry.action, false);

    // The plugin's own model and the shared one are mirrored in turn; either may be null.
    if (CAudioPluginModel* pluginModel = m_connections.GetModel())
        for (SkinEngine::ISkinModel* source : {pluginModel->GetModel(), pluginModel->GetSharedModel()})
            if (source != nullptr)
                MirrorModelObjects(model, *source, &exposure);
}

bool CAudioPluginSkinGUI::LoadSkinWithFallbacks()
{
    Core::CAutoLock lock(m_guiLock);
    CAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
    // A preset without a path falls back to the global skin, and the flag is set to match. The
    // global path is read again here because the settings may have changed since the last load.
    if (m_skinFilePath.GetLength() == 0 || m_useGlobalSkin)
    {
        TakeGlobalSkinFile();
        m_useGlobalSkin = true;
    }
    bool loaded = LoadSkin();
    if (!loaded)
    {
        ShowError(kCouldNotLoadSkin, kErrorTitle);
        // ChooseSkin loads the chosen file itself, so true means that a skin window exists
        // already.
        loaded = ChooseSkin();
    }
    // This step is for a preset's skin only. When the global skin was the one that failed, trying
    // it again would gain nothing, so the factory default comes next.
    if (!loaded && !m_useGlobalSkin)
    {
        m_useGlobalSkin = true;
        ShowInformation("Loading global skin.", "Information");
        TakeGlobalSkinFile();
        loaded = LoadSkin();
        if (!loaded)
            ShowError(kCouldNotLoadGlobalSkin, kErrorTitle);
    }
    if (!loaded)
    {
        char* factory = nullptr;
        char* global = nullptr;
        if (defaults != nullptr)
        {
            defaults->GetDefaultSkinFile(factory);
            defaults->GetSkinFile(global);
        }
        m_skinFilePath = TakeText(factory);
        m_useGlobalSkin = m_skinFilePath != TakeText(global).GetString();
        if (!LoadSkin())
        {
            ShowError(kCouldNotLoadDefaultSkin, kErrorTitle);
            return false;
        }
    }
    // Reached only with a skin loaded, so a path that failed never enters the settings. A file
    // picked in the dialog for the global skin becomes the new global setting here.
    if (m_useGlobalSkin && defaults != nullptr)
    {
        defaults->SetSkinFile(m_skinFilePath.GetString());
        defaults->Save();
    }
    return true;
}

bool CAudioPluginSkinGUI::ChooseSkin()
{
    // Each attempt overwrites m_skinFilePath, so the path at entry is copied to give every dialog
    // the same starting place.
    const Core::CCharString remembered = m_skinFilePath;
    for (;;)
    {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(m_useGlobalSkin ? "Choose global skin" : "Choose skin for current preset");
        dialog.AddFileType("Skin Files (*.xml)", "xml");
        if (remembered.GetLength() > 0 && Core::CFilePath::Exists(remembered.GetString()))
            dialog.SetInitialPath(remembered.GetString());
        char* chosen = nullptr;
        // Cancelling ends the loop. m_skinFilePath then holds the last file tried and is not put
        // back.
        if (!dialog.Run(nullptr, &chosen))
            return false;
        m_skinFilePath = TakeText(chosen);
        if (LoadSkin())
            return true;
        ShowError(kCouldNotLoadSkin, kErrorTitle);
    }
}

void CAudioPluginSkinGUI::ShowError(const char* text, const char* title)
{
    GUI::ShowErrorMessage(GetNativeView(), text, title);
}

void CAudioPluginSkinGUI::ShowInformation(const char* text, const char* title)
{
    GUI::ShowInfoMessage(GetNativeView(), text, title);
}

// The MIDI settings that the skin changes.

void CAudioPluginSkinGUI::OnMIDIInputSettingChanged()
{
    // A capture means that a control of the skin is being edited. Changes that arrive without one,
    // for example from a restored state, leave the default switch alone.
    if (m_skinWindow.GetSkinData().IsCaptured())
        if (IPluginGUIConnections::CSwitch* flag = m_connections.GetMIDIInputDefault())
            flag->SetValue(false);
}

void CAudioPluginSkinGUI::OnMIDIOutputSettingChanged()
{
    // The same rule as for the input: only an edit made in the skin turns the default off.
    if (m_skinWindow.GetSkinData().IsCaptured())
        if (IPluginGUIConnections::CSwitch* flag = m_connections.GetMIDIOutputDefault())
            flag->SetValue(false);
}

// State streaming.

template <class F>
bool CAudioPluginSkinGUI::RunStateCall(F call) const
{
    {
        Core::CAutoLock lock(m_guiLock);
        // Without a skin window there is no thread to respect, and on the view's own thread
        // waiting for itself would never end; both cases call directly, with the lock still held.
        // Open writes m_viewThread under the same lock.
        if (!m_skinWindow.IsCreated() || std::this_thread::get_id() == m_viewThread)
            return call();
    }
    // Waiting with the lock held would deadlock against the main thread's Open. The command
    // takes the lock on the skin's thread; the views may have gone meanwhile, which the state
    // calls handle.
    TStateCall<F> command(m_guiLock, call);
    // The command and the stream it refers to live on the waiting caller's side, so Invoke must
    // not return while a run is still to come, nor delete the command.
    m_stateInvoker.Invoke(&command, false);
    return command.ran && command.result;
}

bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream& stream) const
{
    return RunStateCall([this, &stream] { return SerializeState(stream); });
}

bool CAudioPluginSkinGUI::Deserialize(const Serialization::IReadDataStream& stream)
{
    return RunStateCall([this, &stream] { return DeserializeState(stream); });
}

bool CAudioPluginSkinGUI::SerializeState(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteBool(kUseDefaultKey, m_useGlobalSkin);
    if (!m_useGlobalSkin)
    {
        Core::CFilePath path(m_skinFilePath.GetString());
        // A path inside the data folder is stored relative to it: with the folder /Data,
        // /Data/Skins/a.xml becomes Skins/a.xml. DeserializeState resolves it against its own data
        // folder, so the state still finds the skin where that folder lies elsewhere.
        path.MakeRelativeToCaseSensitive(m_dataFolder.GetString());
        // The write stands before "&& ok" so that it takes place even when the one above failed;
        // the failure is still reported.
        ok = stream.WriteString(kSkinFileKey, path.GetString()) && ok;
    }
    return m_skinWindow.Serialize(stream) && ok;
}

bool CAudioPluginSkinGUI::DeserializeState(const Serialization::IReadDataStream& stream)
{
    Core::CAutoLock lock(m_guiLock);
    bool useGlobal = true;
    Core::CCharString path;
    const bool hasChoice = stream.ReadBool(kUseDefaultKey, useGlobal);
    if (!hasChoice)
        useGlobal = true; // no editor state: the global skin with nothing kept
    else if (!useGlobal)
    {
        char* text = nullptr;
        const bool read = stream.ReadString(kSkinFileKey, text);
        Core::CFilePath absolute(text);
        delete[] text;
        // A state that names its own skin but gives no path is refused before any member changes.
        if (!read)
            return false;
        absolute.MakeAbsolute(m_dataFolder.GetString());
        path = absolute.GetString();
    }
    // The kept state is read after a reload (unloading keeps the old skin's values), so it is
    // checked first: a state that does not read changes nothing.
    Serialization::CMemDataObject emptyState;
    const Serialization::IReadDataStream* skinState = &stream;
    if (!hasChoice)
    {
        const SkinEngine::CSkinModel::CState none;
        // Version 2 makes the skin window look for the nested "state" object. emptyState is
        // declared outside this block because skinState points to it until the last line of the
        // method.
        emptyState.WriteInt("version", 2);
        emptyState.WriteObject("state", none);
        skinState = &emptyState;
    }
    else if (!ReadsAsSkinState(stream))
        return false;

    const bool rememberedFlag = m_useGlobalSkin;
    const Core::CCharString rememberedPath = m_skinFilePath;
    m_useGlobalSkin = useGlobal;
    if (m_useGlobalSkin)
        TakeGlobalSkinFile();
    else
        m_skinFilePath = path;
    // Compared after the global path has been read again, so a new global setting also counts as a
    // change when the flag stays the same. An unchanged choice keeps the loaded skin and only
    // restores its values.
    const bool changed = m_useGlobalSkin != rememberedFlag || m_skinFilePath != rememberedPath;
    // With no skin window, the choice is only kept for a later load.
    if (changed && m_skinWindow.IsCreated())
        LoadSkinWithFallbacks();
    return m_skinWindow.Deserialize(*skinState);
}

} // namespace Orvex::Audio::Plugin
