// The work of the editor's actions and pop-up menu items.
#include <cstdio>
#include <unistd.h>
#include <memory>

#include "audio/plugin/CAudioPluginDefaultSettings.h"
#include "audio/plugin/IAudioPluginDataPath.h"
#include "audio/plugin/IMIDIController.h"
#include "audio/plugin/IPreset.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "editor/ProductWebPages.h"
#include "editor/settings/CPluginSettingsWindows.h"
#include "core/CFilePath.h"
#include "core/TArgCommand.h"
#include "core/TArgCommandWrapper.h"
#include "core/TValue.h"
#include "datamodel/CAction.h"
#include "datamodel/IConstProductInfo.h"
#include "gui/NativeServices.h"
#include "gui/osx/CFileOpenDialog.h"
#include "gui/osx/CFileSaveDialog.h"
#include "gui/osx/CMenuBase.h"
#include "gui/osx/CPopupMenu.h"
#include "gui/osx/SystemOpen.h"
#include "serialization/CIncrementalHistoryManager.h"
#include "serialization/CXmlDataObject.h"

namespace Orvex::Audio::Plugin {

namespace {

// Saving and loading both build their XML document with this root name, so the two sides change
// together or not at all.
const char kPresetRoot[] = "Preset";
const char kPresetFileType[] = "Presets Files (*.preset)";
const char kPresetExtension[] = "preset";
const char kThisPlugin[] = "This Plug-in";

/// Writes the document beside the file and renames it over the file, so that a write that
/// fails half-way keeps an older preset; true when the file holds the document.
bool SaveReplacing(Serialization::CXmlDataObject const& document, const char* path)
{
    // Appending to the full path keeps the temporary file in the target's own folder, for example
    // "Lead.preset.tmp" beside "Lead.preset". The rename then stays on one file system, where it
    // replaces the old file in a single step.
    Core::CCharString temporary(path);
    temporary.Append(".tmp");
    // Whatever holds the name goes first, so that the write opens a new regular file (never a
    // FIFO or a device left there); a folder stays and fails the write.
    unlink(temporary.GetString());
    // The order of the two tests matters: the rename runs after a complete write, so a failed
    // write never touches the preset already at the path.
    if (!document.SaveToFile(temporary.GetString()) || std::rename(temporary.GetString(), path) != 0)
    {
        // Clears away a partly written or unrenamed temporary file; the file at the path is still
        // the older one.
        std::remove(temporary.GetString());
        return false;
    }
    return true;
}

/// Runs the dialog; true with the chosen path on OK.
bool RunForPath(GUI::Dialogs::CFileDialog& dialog, GUI::IObject* owner, Core::CCharString& path)
{
    // The dialog hands back an array that belongs to the caller, hence the delete[] below once the
    // path has taken the text. On cancel the function leaves before that, with the caller's path
    // as it was.
    char* chosen = nullptr;
    if (!dialog.Run(owner, &chosen))
        return false;
    path = chosen;
    delete[] chosen;
    return true;
}

/// The text, or "" for null.
const char* Text(const char* text) { return text != nullptr ? text : ""; }

} // namespace

// Gives the settings windows a narrow way into the editor's private fields. Reads and writes go
// straight to the editor, with no copy held here, so a change made through a window is at once
// what the editor's other methods see.
class CAudioPluginSkinGUI::COwner : public ISettingsWindowsOwner
{
public:
    explicit COwner(CAudioPluginSkinGUI& editor) : m_editor(editor) {}
    GUI::CWidgetBase* GetSkinWidget() override { return &m_editor.m_skinWindow; }
    const char* GetSkinFilePath() const override { return m_editor.m_skinFilePath.GetString(); }
    // Changes the field and nothing else. The new file is shown after a separate
    // LoadSkinWithFallbacks call, and listeners hear of the change through NotifyStateChanged.
    void SetSkinFilePath(const char* path) override { m_editor.m_skinFilePath = path; }
    bool GetUseGlobalSkin() const override { return m_editor.m_useGlobalSkin; }
    void SetUseGlobalSkin(bool useGlobal) override { m_editor.m_useGlobalSkin = useGlobal; }
    void LoadSkinWithFallbacks() override { m_editor.LoadSkinWithFallbacks(); }
    void NotifyStateChanged() override { m_editor.m_stateChangedEvent.Notify(); }

private:
    // A plain reference: the editor has to outlive the owner, which holds because owners are
    // locals of the editor's own methods.
    CAudioPluginSkinGUI& m_editor;
};

// Builds the menu afresh at each opening, so its entries follow what the connections offer at that
// moment: factory presets, undo and redo, a plug-in state, a manual and a legal folder each add
// their entries when present.
void CAudioPluginSkinGUI::OpenMenu()
{
    // The temporary items, and the sub-menu, outlive the menu that shows them.
    CAction skinsPage(this, &CAudioPluginSkinGUI::OpenSkinsWebPage);
    CAction presetSkin(this, &CAudioPluginSkinGUI::SetPresetSkin);
    CAction globalSkin(this, &CAudioPluginSkinGUI::UseGlobalSkin);
    CAction presetSettings(this, &CAudioPluginSkinGUI::OpenPresetSettings);
    CAction globalSettings(this, &CAudioPluginSkinGUI::OpenGlobalSettings);
    skinsPage.GetActionInfo().SetName("Get More Skins");
    presetSkin.GetActionInfo().SetName("Set Preset Skin...");
    globalSkin.GetActionInfo().SetName("Use Global Skin");
    presetSettings.GetActionInfo().SetName("Preset Settings...");
    globalSettings.GetActionInfo().SetName("Global Settings...");
    // While the preset follows the global skin this entry is checked, further down, and greyed
    // out, since choosing it again would do nothing.
    globalSkin.SetEnabled(!m_useGlobalSkin);

    // The pop-up menu takes screen coordinates.
    const Core::C2DPoint at = GUI::GetMouseScreenPosition();

    // Declared before the menu on purpose: locals are destroyed in reverse order, so the menu goes
    // first and never refers to a sub-menu that is already gone.
    std::unique_ptr<GUI::CMenu> factoryPresets;
    GUI::CPopupMenu menu;
    IPluginGUIConnections::IPresets* presets = m_connections.GetFactoryPresets();
    // A missing or empty list adds neither the sub-menu nor its separator, which moves the later
    // entries up by two; the check mark's index below allows for that.
    if (presets != nullptr && presets->GetCount() > 0)
    {
        using CLoadCommand = Core::TArgCommand<CAudioPluginSkinGUI, int>;
        factoryPresets = std::make_unique<GUI::CMenu>("Factory Presets");
        for (int i = 0; i < presets->GetCount(); ++i)
        {
            // Each entry carries its own index, fixed while the menu is built: with three presets
            // the commands hold 0, 1 and 2, and the chosen one reaches LoadFactoryPreset with its
            // number.
            auto* load = new Core::TArgCommandWrapper<CLoadCommand>(
                CLoadCommand(this, &CAudioPluginSkinGUI::LoadFactoryPreset), i);
            // The command and the item are heap objects with no other owner here, so both are
            // passed on with true. The entries that are locals or members of the editor are added
            // with false.
            auto* item = new DataModel::Objects::CAction(load, true);
            item->GetActionInfo().SetName(presets->GetAt(i).GetName());
            factoryPresets->AddActionItem(item, true);
        }
        menu.AddSubMenu(factoryPresets.get(), false);
        menu.AddSeparator();
    }
    menu.AddActionItem(&presetSkin, false);
    menu.AddActionItem(&globalSkin, false);
    menu.AddSeparator();
    if (m_undoAction != nullptr)
        menu.AddActionItem(m_undoAction.get(), false);
    if (m_redoAction != nullptr)
        menu.AddActionItem(m_redoAction.get(), false);
    menu.AddSeparator();
    if (m_connections.GetState() != nullptr)
    {
        menu.AddActionItem(&m_loadPresetAction, false);
        menu.AddActionItem(&m_savePresetAction, false);
    }
    menu.AddActionItem(&presetSettings, false);
    menu.AddActionItem(&globalSettings, false);
    menu.AddSeparator();
    const IAudioPluginDataPath* paths = m_connections.GetFilePaths();
    // The path object is tested before it is used, and the entry appears when the manual is really
    // on disk. The legal folder below is handled the same way.
    if (paths != nullptr && Core::CFilePath::Exists(paths->GetManualFile()))
        menu.AddActionItem(&m_manualAction, false);
    menu.AddActionItem(&m_updatesAction, false);
    menu.AddActionItem(&skinsPage, false);
    menu.AddSeparator();
    if (paths != nullptr && Core::CFilePath::Exists(paths->GetLegalFolder()))
        menu.AddActionItem(&m_legalAction, false);
    menu.AddActionItem(&m_aboutAction, false);
    // Indexes count the sub-menu and its separator.
    menu.SetItemChecked(factoryPresets != nullptr ? 3 : 1, m_useGlobalSkin);

    menu.Popup(m_skinWindow, at);
}

void CAudioPluginSkinGUI::SavePreset()
{
    Serialization::ISerializable* state = m_connections.GetState();
    if (state == nullptr)
        return;
    GUI::Dialogs::CFileSaveDialog dialog;
    dialog.SetTitle("Save Preset As");
    dialog.AddFileType(kPresetFileType, kPresetExtension);
    dialog.SetDefaultExtension(kPresetExtension);
    Core::CCharString path;
    if (!RunForPath(dialog, &m_skinWindow, path))
        return;

    Serialization::CXmlDataObject document(kPresetRoot, 0);
    // The state is written to the document in memory first; if that fails, the disk is not touched
    // at all. Either failure gives the user the same message.
    if (!state->Serialize(document) || !SaveReplacing(document, path.GetString()))
        ShowError("Could not save preset file.", "Save Preset Error");
}

void CAudioPluginSkinGUI::LoadPreset()
{
    Serialization::ISerializable* state = m_connections.GetState();
    if (state == nullptr)
        return;
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle("Load Preset");
    dialog.AddFileType(kPresetFileType, kPresetExtension);
    Core::CCharString path;
    if (!RunForPath(dialog, &m_skinWindow, path))
        return;

    Serialization::CXmlDataObject document(kPresetRoot, 0);
    // A document that did not load is empty, and an empty stream would reset the instance.
    if (!document.LoadFromFile(path.GetString()) || !state->Deserialize(document))
        ShowError("Could not load preset file. Invalid preset file.", "Load Preset Error");
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
        history->Store();
}

void CAudioPluginSkinGUI::LoadFactoryPreset(int index)
{
    IPluginGUIConnections::IPresets* presets = m_connections.GetFactoryPresets();
    // The list is fetched again rather than kept from the menu, so the index is checked against
    // the current count: with five presets, 0 to 4 pass and 5 is ignored.
    if (presets == nullptr || index < 0 || index >= presets->GetCount())
        return;
    presets->GetAt(index).Apply();
    // Stored after the preset is applied, so that the history captures the new state and not the
    // one before it.
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
        history->Store();
}

void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
    CAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
    IMIDIController* controller = m_connections.GetMIDIController();
    IPluginGUIConnections::CSwitch* inputDefault = m_connections.GetMIDIInputDefault();
    IPluginGUIConnections::CSwitch* outputDefault = m_connections.GetMIDIOutputDefault();
    // All four parts are required before anything changes; a missing one leaves the MIDI settings
    // untouched instead of half reset.
    if (defaults == nullptr || controller == nullptr || inputDefault == nullptr || outputDefault == nullptr)
        return;
    defaults->GetInputCCSettings(controller->GetMIDIInputSettings());
    defaults->GetOutputCCSettings(controller->GetMIDIOutputSettings());
    inputDefault->SetValue(true);
    outputDefault->SetValue(true);
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
        history->Store();
}

void CAudioPluginSkinGUI::UseGlobalSkin()
{
    if (m_useGlobalSkin)
        return;
    m_useGlobalSkin = true;
    // A copy, because TakeGlobalSkinFile may overwrite the path. Comparing the two afterwards
    // shows whether another skin has to load; with equal paths the reload is skipped.
    const Core::CCharString remembered = m_skinFilePath;
    TakeGlobalSkinFile();
    if (m_skinFilePath == remembered)
        return;
    // With the fallbacks: a global skin that no longer loads would leave a blank editor whose
    // menu is out of reach.
    LoadSkinWithFallbacks();
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
        history->Store();
}

void CAudioPluginSkinGUI::SetPresetSkin()
{
    // The path, flag and window position are kept because trying a skin can change them. Example:
    // the preset follows global skin A, the user picks B, B fails and the user cancels. The flag
    // goes back to true, the path differs from A, so A is restored and loaded again.
    const Core::CCharString rememberedPath = m_skinFilePath;
    const bool rememberedFlag = m_useGlobalSkin;
    const Core::C2DPoint position = m_skinWindow.GetPosition();
    // The dialog asks for the skin of the current preset.
    m_useGlobalSkin = false;
    if (ChooseSkin())
    {
        m_useGlobalSkin = false;
        m_skinWindow.SetPosition(position);
        if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
            history->Store();
        return;
    }
    // The user cancelled, so the preset goes back to following the global skin, or not, as before.
    m_useGlobalSkin = rememberedFlag;
    if (m_skinFilePath == rememberedPath)
        return;
    // A chosen file failed and took the skin down: the old one comes back, with the fallbacks
    // when it no longer loads either.
    m_skinFilePath = rememberedPath;
    if (LoadSkinWithFallbacks())
    {
        m_skinWindow.SetPosition(position);
        if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
            history->Store();
    }
}

void CAudioPluginSkinGUI::OpenPresetSettings()
{
    // Declared before the windows object that uses it, so it is destroyed after it.
    COwner owner(*this);
    CPluginSettingsWindows windows(owner);
    windows.SetConnections(&m_connections);
    // The window's state object is a member of the editor, so it lasts beyond this call, and it is
    // separate from the one for the global settings.
    windows.OpenPresetSettings(m_presetSettingsState);
}

void CAudioPluginSkinGUI::OpenGlobalSettings()
{
    COwner owner(*this);
    CPluginSettingsWindows windows(owner);
    windows.SetConnections(&m_connections);
    windows.OpenGlobalSettings(m_globalSettingsState);
}

void CAudioPluginSkinGUI::OpenManual()
{
    // Skins can run this action directly, without the menu's check that the manual exists, so
    // missing paths are handled here too.
    const IAudioPluginDataPath* paths = m_connections.GetFilePaths();
    GUI::OpenWithSystem(paths != nullptr ? paths->GetManualFile() : "");
}

void CAudioPluginSkinGUI::OpenLegalInformation()
{
    const IAudioPluginDataPath* paths = m_connections.GetFilePaths();
    GUI::OpenWithSystem(paths != nullptr ? paths->GetLegalFolder() : "");
}

void CAudioPluginSkinGUI::OpenWebsite()
{
    const DataModel::Objects::IConstProductInfo* product = m_connections.GetProductInfo();
    // Without a product the lookup gets a null name; when it finds no pages, nothing is opened.
    if (const CProductWebPages* pages = FindProductWebPages(product != nullptr ? product->GetName() : nullptr))
        GUI::OpenWithSystem(pages->website);
}

void CAudioPluginSkinGUI::OpenSkinsWebPage()
{
    const DataModel::Objects::IConstProductInfo* product = m_connections.GetProductInfo();
    if (const CProductWebPages* pages = FindProductWebPages(product != nullptr ? product->GetName() : nullptr))
        GUI::OpenWithSystem(pages->skinsPage);
}

void CAudioPluginSkinGUI::DisplayAbout()
{
    const DataModel::Objects::IConstProductInfo* product = m_connections.GetProductInfo();
    Core::CCharString title("About ");
    Core::CCharString text;
    if (product != nullptr)
    {
        // Text turns a null name or version into an empty string before it is appended. A product
        // "Abc" of version "1.2" gives the title "About Abc" and the first line "Abc (v1.2)".
        title.Append(Text(product->GetName()));
        text.Append(Text(product->GetName()));
        text.Append(" (v");
        text.Append(Text(product->GetVersion()));
        text.Append(")");
    }
    else
    {
        title.Append(kThisPlugin);
        text.Append(kThisPlugin);
    }
    // Each later label begins with its own line break, so this extra one leaves a blank line under
    // the product line, whichever skin details follow.
    text.Append("\n");
    const struct
    {
        const char* label;
        const char* value;
    } lines[] = {
        {"\nSkin: ", m_skinWindow.GetSkinName()},
        {"\nSkin design: ", m_skinWindow.GetAuthor()},
        {"\nSkin comment: ", m_skinWindow.GetComment()},
    };
    // A detail the skin leaves null or empty is dropped together with its label, so no label
    // stands without a value.
    for (const auto& line : lines)
        if (line.value != nullptr && line.value[0] != '\0')
        {
            text.Append(line.label);
            text.Append(line.value);
        }
    text.Append("\nSkinning engine version: ");
    text.Append(Text(m_skinWindow.GetEngineVersion()));
    ShowInformation(text.GetString(), title.GetString());
}

} // namespace Orvex::Audio::Plugin
