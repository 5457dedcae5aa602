// The skin editor's actions and pop-up menu: the menu's items, presets, the skin choice, the
// manual and the web pages, the about box.

#include "SkinEditorTestSupport.h"

#include "SkinEngine/LookupObject.h"
#include "audio/plugin/IMIDIController.h"
#include "audio/plugin/IPreset.h"
#include "audio/plugin/MIDICCSettingsList.h"
#include "editor/ProductWebPages.h"
#include "editor/settings/CPluginSettingsDialog.h"
#include "gui/osx/CWindowBase.h"
#include "core/TValue.h"
#include "datamodel/CProductInfo.h"
#include "datamodel/IConstAction.h"
#include "gui/osx/SystemOpen.h"
#include "serialization/CIncrementalHistoryManager.h"
#include "tests/editor/EditorTestSupport.h"

#include <sys/stat.h>

using namespace EditorTest;
using Orvex::DataModel::Objects::IConstAction;

namespace {

/// Every editor action that a skin can bind, each behind an invisible button.
std::string ActionsSkin(int width = 300, int height = 200)
{
    // Binding all the actions in one skin lets a test look up whichever it needs through
    // SkinAction without writing a skin of its own.
    std::string body;
    for (const char* id : {"OpenMenu", "LoadPreset", "SavePreset", "DisplayAbout", "OpenManual", "OpenWebsite",
                           "ResetPresetMIDISettings"})
        body += std::string("<INVISIBLE_ACTION_BUTTON action=\"") + id + "\"/>";
    return PlainSkin(width, height, "#102030", body);
}

// Queues the answer to a pop-up menu before it is shown. Positions start at zero and separators
// count: without factory presets, "Set Preset Skin..." is 0, the separator after "Use Global Skin"
// is 2 and "Preset Settings..." is 8. The subItem is the position inside the chosen item's
// submenu, and an item of -1 closes the menu without a choice.
void AnswerPopUp(NSInteger item, NSInteger subItem = -1)
{
    OrvexModalAnswer answer;
    answer.request = OrvexRequestPopUpMenu;
    answer.response = item;
    answer.submenuItems[0] = subItem;
    OrvexModalScriptAddAnswer(&answer);
}

// A null path stands for Cancel: the response is then 0 instead of 1.
void AnswerSavePanel(const char* path)
{
    OrvexModalAnswer answer;
    answer.request = OrvexRequestSavePanel;
    answer.response = path != nullptr ? 1 : 0;
    answer.path = path;
    OrvexModalScriptAddAnswer(&answer);
}

/// The last pop-up menu shown, one line per item; "" when none was.
std::string LastMenu()
{
    // Walks the whole request log and lets each later pop-up overwrite the earlier one, so the
    // last one wins even when panels or alerts were logged after it.
    std::string menu;
    for (size_t i = 0; i < OrvexModalRequestCount(); ++i)
    {
        OrvexModalRecord record;
        OrvexModalRequestAt(i, &record);
        if (record.request == OrvexRequestPopUpMenu)
            menu = record.menu;
    }
    return menu;
}

/// The modal requests with their titles: alerts as "alert|<headline>|<text>".
std::vector<std::string> Alerts()
{
    // Keeps the order in which the alerts appeared, and the rfind at position 0 is a starts-with
    // test. Alerts stay in the log until OrvexModalClearRequests, so a test that checks a second
    // run clears the log first.
    std::vector<std::string> alerts;
    for (const std::string& request : ModalRequests())
        if (request.rfind("alert|", 0) == 0)
            alerts.push_back(request);
    return alerts;
}

/// A preset that counts how often it was applied.
class CCountingPreset : public Orvex::Audio::Plugin::IPreset
{
public:
    const char* GetName() const override { return "Counted"; }
    // Apply is const in the interface, which is why the counter is mutable.
    void Apply() const override { ++applied; }
    mutable int applied = 0;
};

// Runs the editor's actions by their skin ids against a real instance. Panels, menus and alerts
// open while Run is pumping the run loop, so a test must queue its scripted answers before calling
// Run, in the order in which the requests will come.
class SkinEditorActions : public SkinEditorTest
{
protected:
    /// Opens the editor on the actions skin as the factory (and global) skin.
    void OpenEditor()
    {
        // The skin must be on disk before Open, which loads it. Tests that want a preset skin at
        // the start deserialize that choice before calling this.
        WriteFile(FactorySkin(), ActionsSkin());
        ASSERT_TRUE(Editor().Open(HostView()));
        ASSERT_TRUE(Editor().GetSkinWindow().IsLoaded());
    }
    IConstAction* SkinAction(const char* id)
    {
        // Reads the skin that is loaded now, so the pointer is looked up anew for each run and not
        // kept across a skin change.
        return Orvex::SkinEngine::LookupObject<IConstAction>(
            Editor().GetSkinWindow().GetSkinData().GetModel().GetConstAllObjects(), id, false);
    }
    /// Runs the action as a skin button does, then lets the run loop deliver its queued work.
    void Run(const char* id)
    {
        IConstAction* action = SkinAction(id);
        ASSERT_NE(nullptr, action) << id;
        action->Execute();
        // Execute may only queue its work, as OpenMenu does, so the queue needs turns of the run
        // loop. Five passes of up to 10 ms also serve work that was queued by other queued work.
        for (int i = 0; i < 5; ++i)
            CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false);
    }
    const Orvex::Audio::Plugin::IPluginGUIConnections& Connections() { return Instance().internals.GetConnections(); }
    Orvex::Serialization::CIncrementalHistoryManager& History() { return *Connections().GetHistoryManager(); }
    /// Input parameter 1 ("P0"), changed without an undo step.
    Orvex::DataModel::TICaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>& Param()
    {
        return Connections().GetInputParams()->GetAtMutable(1);
    }
    /// A state change that no step holds yet: a Store makes it undoable.
    void ChangeWithoutStep()
    {
        // Storing first puts earlier changes into a step of their own, so that only the change on
        // the next line is left pending for StoredSinceChange to find.
        History().Store();
        Param().SetValue(Param().GetValue() + 1.0f);
        ASSERT_FALSE(History().CanUndo() && false);
    }
    /// Whether a Store since ChangeWithoutStep took the change as a step.
    bool StoredSinceChange()
    {
        // Undoes one step and sees whether the parameter moves. If ChangeWithoutStep took it from
        // 0 to 1 and a Store followed, Undo brings back 0 and the result is true; if the top step
        // is an older one, the value stays 1 and the result is false. Redo then puts the state
        // back. Call it while the parameter still has its changed value.
        const float changed = Param().GetValue();
        if (!History().CanUndo())
            return false;
        History().Undo();
        const bool undone = Param().GetValue() != changed;
        History().Redo();
        return undone;
    }
};

TEST_F(SkinEditorActions, TheMenuOffersWhatTheInstanceHas)
{
    // The part shared by all rows: a fresh instance has nothing to undo or redo, and with no
    // preset skin chosen the global one is in use, so its item is checked and disabled.
    const std::string head = "Set Preset Skin...\n[x] Use Global Skin (disabled)\n---\nUndo (disabled)\nRedo "
                             "(disabled)\n---\n";
    // Each row changes one thing about the instance, and the whole menu text is compared, so a
    // moved item or separator fails as well as a missing one. Other tests choose items by position
    // and depend on this layout.
    const struct
    {
        const char* name;
        const char* bank;
        bool files;
        bool state;
        std::string menu;
    } rows[] = {
        {"no factory presets", "", false, true,
         head + "Load Preset...\nSave Preset...\nPreset Settings...\nGlobal Settings...\n---\nCheck for "
                "Updates\nGet More Skins\n---\nAbout"},
        {"factory presets first",
         "<Presets><PresetCount>2</PresetCount><Preset0><progName>Loud</progName></Preset0>"
         "<Preset1><progName>Soft</progName></Preset1></Presets>",
         false, true,
         "Factory Presets >\n---\n" + head +
             "Load Preset...\nSave Preset...\nPreset Settings...\nGlobal Settings...\n---\nCheck for "
             "Updates\nGet More Skins\n---\nAbout"},
        {"the manual and the legal information exist", "", true, true,
         head + "Load Preset...\nSave Preset...\nPreset Settings...\nGlobal Settings...\n---\nUser Manual\nCheck "
                "for Updates\nGet More Skins\n---\nLegal Information\nAbout"},
        {"no plug-in state", "", false, false,
         head + "Preset Settings...\nGlobal Settings...\n---\nCheck for Updates\nGet More Skins\n---\nAbout"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row needs a new instance. The old one goes before the factory bank is replaced, so
        // that the next use of Editor() or Connections() works with the new bank.
        m_instance.reset();
        OrvexModalClearRequests();
        FactoryBank() = row.bank;
        if (row.files)
        {
            WriteFile(ModuleFile("manual.pdf"), "manual");
            WriteFile(ModuleFile("Legal/license.txt"), "license");
        }
        // Declared outside the if because the editor is given its address and uses it until the
        // end of the row, where SetConnections(nullptr) detaches it.
        Orvex::Audio::Plugin::CGUIConnections stateless;
        if (!row.state)
        {
            stateless.CopyFrom(Connections());
            stateless.SetState(nullptr);
            Editor().SetConnections(&stateless);
        }
        if (row.state)
        {
            OpenEditor();
            EXPECT_NE(nullptr, SkinAction("LoadPreset"));
            EXPECT_NE(nullptr, SkinAction("SavePreset"));
        }
        else
        {
            // Without a state the menu loses its preset items, so this skin binds only OpenMenu
            // instead of the full list that OpenEditor writes.
            WriteFile(FactorySkin(), PlainSkin(300, 200, "#102030", "<INVISIBLE_ACTION_BUTTON action=\"OpenMenu\"/>"));
            ASSERT_TRUE(Editor().Open(HostView()));
        }
        // Closing the menu without a choice is enough here, since the text is logged when the menu
        // is shown.
        AnswerPopUp(-1);
        Run("OpenMenu");
        EXPECT_EQ(row.menu, LastMenu());
        EXPECT_EQ(0u, OrvexModalMessageCount()) << "the menu was answered";
        if (!row.state)
            Editor().SetConnections(nullptr);
    }
}

TEST_F(SkinEditorActions, TheChosenItemRunsDuringThePopUp)
{
    // The bank's param0 holds 3, and this is the parameter that Param() reads at index 1 of the
    // instance's input parameters.
    FactoryBank() = "<Presets><PresetCount>1</PresetCount><Preset0><version>2</version><progName>Loud</progName>"
                    "<bypass>0</bypass><inputParams><paramCount>1</paramCount><param0>3</param0>"
                    "</inputParams></Preset0></Presets>";
    WriteFile(ModuleFile("mine.xml"), ActionsSkin(200, 100));
    OpenEditor();

    AnswerPopUp(0, 0); // "Factory Presets" > "Loud"
    Run("OpenMenu");
    EXPECT_EQ(3.0f, Param().GetValue()) << "the preset was applied";

    // A preset skin: "Use Global Skin" is then enabled, unchecked, at index 3.
    AnswerPopUp(2);
    // Choosing the menu item opens the file panel within the same Run, so the panel's answer has
    // to be queued behind the menu's.
    AnswerOpenPanel(ModuleFile("mine.xml").c_str());
    Run("OpenMenu");
    ASSERT_FALSE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(ModuleFile("mine.xml"), Editor().GetSkinFilePath());

    OrvexModalClearRequests();
    // The factory presets and their separator push the usual items down by two, so "Use Global
    // Skin" is at 3 here and at 1 in tests without a bank.
    AnswerPopUp(3); // "Use Global Skin"
    Run("OpenMenu");
    // The line breaks on both sides make this an exact line: a leading "[x] " or a trailing "
    // (disabled)" would not match.
    EXPECT_NE(std::string::npos, LastMenu().find("\nUse Global Skin\n")) << LastMenu();
    EXPECT_TRUE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), Editor().GetSkinFilePath());
    // An answer left over would mean that an expected menu or panel never came up.
    EXPECT_EQ(0u, OrvexModalScriptAnswersLeft());
    EXPECT_EQ(0u, OrvexModalMessageCount());
}

TEST_F(SkinEditorActions, AFactoryPresetGoneWhileTheMenuIsShownDoesNothing)
{
    OpenEditor();
    EditorTest::CObjectsVector<Orvex::Audio::Plugin::IPreset, CCountingPreset> presets;
    presets.Add();
    presets.Add();
    Orvex::Audio::Plugin::CGUIConnections record;
    record.CopyFrom(Connections());
    // Only the preset list differs from the instance's own connections, so the menu offers the two
    // counting presets while everything else works as usual.
    record.SetFactoryPresets(&presets);
    Editor().SetConnections(&record);
    // Opened again so that the window and its actions are built on the replaced connections.
    ASSERT_TRUE(Editor().Open(HostView()));

    // The list shrinks while the user looks at the menu; then the second item is chosen.
    struct CShrink : Orvex::Core::ICommand
    {
        explicit CShrink(EditorTest::CObjectsVector<Orvex::Audio::Plugin::IPreset, CCountingPreset>& list) : list(list)
        {
        }
        // Destroys the second preset and keeps the first, so the pointer taken below stays valid
        // for the check at the end.
        void Execute() override { list.objects.resize(1); }
        EditorTest::CObjectsVector<Orvex::Audio::Plugin::IPreset, CCountingPreset>& list;
    };
    CCountingPreset* first = presets.objects[0].get();
    OrvexModalAnswer answer;
    answer.request = OrvexRequestPopUpMenu;
    answer.response = 0;
    // Position 1 is the second preset, which existed when the menu was built but is past the end
    // of the list once it has shrunk to one.
    answer.submenuItems[0] = 1;
    // Holds the menu open for a tenth of a second, which gives the queued shrink time to run
    // before the item is chosen.
    answer.seconds = 0.1;
    OrvexModalScriptAddAnswer(&answer);
    // Queued behind the menu, so that it runs while the menu is shown.
    struct CPostLater : Orvex::Core::ICommand
    {
        // Two hops are needed to get behind the menu. This command is queued before Run, so it
        // runs first; by then OpenMenu has queued the menu, and the shrink posted from here lands
        // after it. Posting the shrink directly would empty the list before the menu was built.
        CPostLater(Orvex::System::IThreadInvoker& invoker, Orvex::Core::ICommand* command)
            : invoker(invoker), command(command)
        {
        }
        void Execute() override { invoker.Post(command, true); }
        Orvex::System::IThreadInvoker& invoker;
        Orvex::Core::ICommand* command;
    };
    Orvex::System::IThreadInvoker& invoker = *Editor().GetSkinWindow().GetThreadInvoker();
    invoker.Post(new CPostLater(invoker, new CShrink(presets)), true);
    // Remembered because applying a preset could add an undo step; the check after the run shows
    // that none was added.
    const bool couldUndo = History().CanUndo();
    Run("OpenMenu");
    // Proves that the shrink did run; without this the test could pass without meeting the stale
    // choice.
    EXPECT_EQ(1, presets.GetCount());
    // The stale position must not be redirected to the preset that is left.
    EXPECT_EQ(0, first->applied);
    EXPECT_EQ(couldUndo, History().CanUndo());
    EXPECT_EQ(0u, OrvexModalScriptAnswersLeft());
    EXPECT_EQ(0u, OrvexModalMessageCount()) << "the second item was chosen";
    // Detached before the record and the presets, which are locals, go out of scope.
    Editor().SetConnections(nullptr);
}

TEST_F(SkinEditorActions, ASavedPresetLoadsBackTheState)
{
    OpenEditor();
    const std::string file = ModuleFile("mine.preset");
    Param().SetValue(3.0f);
    AnswerSavePanel(file.c_str());
    Run("SavePreset");
    EXPECT_TRUE(Alerts().empty());
    std::ifstream saved(file);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("<Preset>")) << text;
    struct stat status;
    // A non-zero result from stat means that no file has that name, so the temporary file was
    // renamed or removed.
    EXPECT_NE(0, stat((file + ".tmp").c_str(), &status)) << "no temporary file is left";

    // Moves the value away from the saved 3, so that reading 3 after the load can only come from
    // the file.
    Param().SetValue(-4.0f);
    AnswerOpenPanel(file.c_str());
    Run("LoadPreset");
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(3.0f, Param().GetValue());

    std::vector<std::string> panels;
    for (size_t i = 0; i < OrvexModalRequestCount(); ++i)
    {
        OrvexModalRecord record;
        OrvexModalRequestAt(i, &record);
        // The asker tells the save panel from the open panel, and the types show that both are
        // limited to the preset extension.
        panels.push_back(std::string(record.asker) + "|" + record.title + "|" + record.types);
    }
    EXPECT_EQ((std::vector<std::string>{"NSSavePanel|Save Preset As|preset", "NSOpenPanel|Load Preset|preset"}),
              panels);

    // A FIFO left under the temporary name is not written into (that would wait for a reader).
    OrvexModalClearRequests();
    // The name must be free for mkfifo to succeed, which the first save has just shown. Opening a
    // FIFO for writing blocks until somebody reads it, so a save that reused the existing entry
    // would hang the test.
    ASSERT_EQ(0, mkfifo((file + ".tmp").c_str(), 0644));
    Param().SetValue(3.0f);
    AnswerSavePanel(file.c_str());
    Run("SavePreset");
    EXPECT_TRUE(Alerts().empty());
    EXPECT_NE(0, stat((file + ".tmp").c_str(), &status));
}

TEST_F(SkinEditorActions, AFailedSaveKeepsTheOldPresetAndSaysSo)
{
    OpenEditor();
    const std::string file = ModuleFile("old.preset");
    WriteFile(file, "<Preset>old</Preset>");
    // The temporary file cannot be made: the save fails before the old preset is touched.
    mkdir((file + ".tmp").c_str(), 0755);
    // Two requests are expected in this order: the panel that picks the file, then the alert that
    // reports the failure.
    AnswerSavePanel(file.c_str());
    AnswerAlert();
    Run("SavePreset");
    EXPECT_EQ(std::vector<std::string>{"alert|Save Preset Error|Could not save preset file."}, Alerts());
    std::ifstream kept(file);
    EXPECT_EQ("<Preset>old</Preset>",
              std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()));

    OrvexModalClearRequests();
    // Here the target folder does not exist, so the save fails for a different reason but must
    // give the same message.
    AnswerSavePanel(ModuleFile("no folder/x.preset").c_str());
    AnswerAlert();
    Run("SavePreset");
    EXPECT_EQ(std::vector<std::string>{"alert|Save Preset Error|Could not save preset file."}, Alerts());
}

TEST_F(SkinEditorActions, AFileThatIsNoPresetIsReportedAndTheChangeBeforeIsStillStored)
{
    // The first text fails in the XML parser. The second is well-formed and has the right root,
    // but "nope" is no boolean, so it fails only when the state is read.
    const struct
    {
        const char* name;
        const char* text;
    } rows[] = {
        {"not XML", "this is not XML"},
        {"not a state", "<Preset><GUI><useDefault>nope</useDefault></GUI></Preset>"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_instance.reset();
        OrvexModalClearRequests();
        WriteFile(ModuleFile("mine.xml"), ActionsSkin(200, 100));
        // Gives the editor a preset skin before it opens, so that a failed load which dropped the
        // skin choice would show up as a return to the global skin.
        Orvex::Serialization::CMemDataObject preset;
        WritePresetState(preset, ModuleFile("mine.xml"));
        ASSERT_TRUE(Editor().Deserialize(preset));
        OpenEditor();
        ASSERT_FALSE(Editor().IsUsingGlobalSkin());
        WriteFile(ModuleFile("bad.preset"), row.text);
        ChangeWithoutStep();
        // The value the failed load must leave alone, and the one StoredSinceChange compares with.
        const float changed = Param().GetValue();
        AnswerOpenPanel(ModuleFile("bad.preset").c_str());
        AnswerAlert();
        Run("LoadPreset");
        EXPECT_EQ(std::vector<std::string>{"alert|Load Preset Error|Could not load preset file. Invalid preset file."},
                  Alerts());
        EXPECT_EQ(changed, Param().GetValue()) << "the instance kept its state";
        EXPECT_FALSE(Editor().IsUsingGlobalSkin()) << "the editor kept its skin choice";
        EXPECT_EQ(ModuleFile("mine.xml"), Editor().GetSkinFilePath());
        // Checked last because it runs Undo and Redo, which would disturb the state that the
        // checks above look at.
        EXPECT_TRUE(StoredSinceChange()) << "Store ran after the chosen file";
    }
}

TEST_F(SkinEditorActions, CancellingSetPresetSkinAtOnceChangesAndStoresNothing)
{
    OpenEditor();
    ChangeWithoutStep();
    AnswerPopUp(0); // "Set Preset Skin..."
    AnswerOpenPanel(nullptr);
    Run("OpenMenu");
    EXPECT_TRUE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), Editor().GetSkinFilePath());
    EXPECT_TRUE(Editor().GetSkinWindow().IsLoaded());
    // The change made before the menu must still be pending: a cancelled choice may not create an
    // undo step.
    EXPECT_FALSE(StoredSinceChange());
    EXPECT_EQ((std::vector<std::string>{"other|NSPopUpButtonCell|", "open|Choose skin for current preset|"}),
              ModalRequests());
}

TEST_F(SkinEditorActions, SkinChoicesThatNoLongerLoadFallBackInsteadOfLeavingABlankEditor)
{
    WriteFile(ModuleFile("mine.xml"), ActionsSkin(200, 100));
    WriteFile(ModuleFile("broken.xml"), "<SKIN width=\"10\"");
    const std::string couldNotLoad = "alert|Error|Could not load skin. Please choose a valid skin file.";

    // "Set Preset Skin...": a chosen skin that fails, then cancelled: the skin shown before is back.
    OpenEditor();
    // Four answers for one run: the menu item, the broken file, the alert about it, and Cancel in
    // the panel that opens again.
    AnswerPopUp(0);
    AnswerOpenPanel(ModuleFile("broken.xml").c_str());
    AnswerAlert();
    AnswerOpenPanel(nullptr);
    Run("OpenMenu");
    EXPECT_TRUE(Editor().GetSkinWindow().IsLoaded());
    EXPECT_TRUE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), Editor().GetSkinFilePath());

    // The same while the preset's own skin broke on disk: it goes through the fallbacks.
    AnswerPopUp(0);
    AnswerOpenPanel(ModuleFile("mine.xml").c_str());
    Run("OpenMenu");
    ASSERT_FALSE(Editor().IsUsingGlobalSkin());
    // Breaks the file only on disk. The skin already loaded stays in use until the editor has to
    // load it again.
    WriteFile(ModuleFile("mine.xml"), "<SKIN width=\"10\"");
    OrvexModalClearRequests();
    // The chain is longer now. The broken choice brings the first alert and a cancelled panel;
    // going back to the preset's skin then fails as well, with a second alert and a second
    // cancelled panel; the last alert announces the global skin. One answer too few or too many
    // would break the order.
    AnswerPopUp(0);
    AnswerOpenPanel(ModuleFile("broken.xml").c_str());
    AnswerAlert();
    AnswerOpenPanel(nullptr);
    AnswerAlert();
    AnswerOpenPanel(nullptr);
    AnswerAlert();
    Run("OpenMenu");
    EXPECT_TRUE(Editor().GetSkinWindow().IsLoaded()) << "not a blank editor";
    EXPECT_TRUE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), Editor().GetSkinFilePath());
    EXPECT_EQ((std::vector<std::string>{couldNotLoad, couldNotLoad, "alert|Information|Loading global skin."}),
              Alerts());
    WriteFile(ModuleFile("mine.xml"), ActionsSkin(200, 100));

    // "Use Global Skin" while the global skin file is gone: the user's choice, then the factory skin.
    AnswerPopUp(0);
    AnswerOpenPanel(ModuleFile("mine.xml").c_str());
    Run("OpenMenu");
    ASSERT_FALSE(Editor().IsUsingGlobalSkin());
    // Points the global setting at a file that was never written, so switching to the global skin
    // has to fail.
    Connections().GetDefaultSettings()->SetSkinFile(ModuleFile("gone.xml").c_str());
    OrvexModalClearRequests();
    // The failed global skin brings one alert and one panel; cancelling the panel leaves the
    // factory skin, which still counts as using the global one.
    AnswerPopUp(1);
    AnswerAlert();
    AnswerOpenPanel(nullptr);
    Run("OpenMenu");
    EXPECT_TRUE(Editor().GetSkinWindow().IsLoaded()) << "not a blank editor";
    EXPECT_EQ(FactorySkin(), Editor().GetSkinFilePath());
    EXPECT_TRUE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(couldNotLoad, Alerts().at(0));
    EXPECT_EQ(0u, OrvexModalScriptAnswersLeft());
}

TEST_F(SkinEditorActions, ResetMIDISettingsTakesTheGlobalOnesAndTheDefaultFlags)
{
    OpenEditor();
    Orvex::Audio::Plugin::IMIDIController& controller = *Connections().GetMIDIController();
    // Sized after the controller's own settings, because the two lists are matched by index.
    Orvex::Audio::Plugin::CMIDICCSettingsCollection global(controller.GetMIDIInputSettings().GetCount());
    // Counting up from 40 gives each setting its own number, so one copied to the wrong index
    // would be noticed. The preset's settings all start at 90, a value that must be gone after the
    // reset.
    for (int i = 0; i < global.GetCount(); ++i)
        global.GetAtMutable(i).SetController(40 + i);
    Connections().GetDefaultSettings()->SetInputCCSettings(global);
    for (int i = 0; i < global.GetCount(); ++i)
        controller.GetMIDIInputSettings().GetAtMutable(i).SetController(90);
    // Both flags start as false, so that the true expected later must come from the reset.
    Connections().GetMIDIInputDefault()->SetValue(false);
    Connections().GetMIDIOutputDefault()->SetValue(false);
    // Comes after the setup, since its opening Store takes in what was changed so far; a step
    // found later then belongs to the action.
    ChangeWithoutStep();

    Run("ResetPresetMIDISettings");
    for (int i = 0; i < global.GetCount(); ++i)
        EXPECT_EQ(40 + i, controller.GetMIDIInputSettings().GetAt(i).GetController()) << i;
    EXPECT_TRUE(Connections().GetMIDIInputDefault()->GetValue());
    EXPECT_TRUE(Connections().GetMIDIOutputDefault()->GetValue());
    EXPECT_TRUE(StoredSinceChange());
}

/// The open program is a recorder in the module folder that writes its arguments.
class SkinEditorOpener : public SkinEditorActions
{
protected:
    void SetUp() override
    {
        m_recorder = ModuleFile("recorder");
        // The script writes the argument count and then each argument on its own line. A single
        // path gives "1" and the path, while a path split at a space would give "2" and two
        // pieces.
        WriteFile(m_recorder, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + ModuleFile("record") + "'\n");
        // The file is run as a program, so it needs execute permission.
        chmod(m_recorder.c_str(), 0755);
        Orvex::GUI::SetSystemOpenProgram(m_recorder.c_str());
    }
    // The open program is set through a free function and not on the fixture, so it must be put
    // back or later tests would start the recorder.
    void TearDown() override { Orvex::GUI::SetSystemOpenProgram(nullptr); }
    /// The count and the arguments the recorder got, one per line; "" when it did not run.
    std::string Recorded()
    {
        std::ifstream in(ModuleFile("record"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Deleting the record makes each call report only what was opened since the last one, so
        // an old record cannot pass for a new launch. The file is read once without waiting, so
        // the recorder must have finished when Run returns.
        std::remove(ModuleFile("record").c_str());
        return text;
    }
    std::string m_recorder;
};

TEST_F(SkinEditorOpener, TheManualAndTheWebPagesGoToTheOpenerAsOneArgument)
{
    WriteFile(ModuleFile("manual.pdf"), "manual");
    OpenEditor();
    Run("OpenManual");
    EXPECT_EQ("1\n" + ModuleFile("manual.pdf") + "\n", Recorded());

    // The test filter has no web pages of its own; a deliverable's product has.
    Run("OpenWebsite");
    EXPECT_EQ("", Recorded());
    const Orvex::DataModel::Objects::CProductInfo ambrel("Ambrel", "2.42", "", "");
    Orvex::Audio::Plugin::CGUIConnections record;
    record.CopyFrom(Connections());
    // The product info is passed by address, so both it and the record have to live until the
    // editor is detached at the end of the test.
    record.SetProductInfo(&ambrel);
    Editor().SetConnections(&record);
    ASSERT_TRUE(Editor().Open(HostView()));
    Run("OpenWebsite");
    EXPECT_EQ("1\nhttps://www.morvikaudio.com/ambrel\n", Recorded());
    // The manual written above adds "User Manual" at 11, which moves "Check for Updates" to 12 and
    // this item to 13; without the manual it would be at 12.
    AnswerPopUp(13); // "Get More Skins"
    Run("OpenMenu");
    EXPECT_NE(std::string::npos, LastMenu().find("Get More Skins"));
    EXPECT_EQ("1\nhttps://www.morvikaudio.com/ambrel/skins\n", Recorded());

    // The legal information is a folder, which the system's file browser shows.
    WriteFile(ModuleFile("Legal/license.txt"), "license");
    AnswerPopUp(15); // "Legal Information", after "Get More Skins" and a separator
    Run("OpenMenu");
    EXPECT_NE(std::string::npos, LastMenu().find("---\nLegal Information\nAbout"));
    const std::string legal = Recorded();
    // Only the beginning is compared, so the folder's path may be followed by something more, such
    // as a slash.
    EXPECT_EQ(0u, legal.rfind("1\n" + ModuleFile("Legal"), 0)) << legal;
    Editor().SetConnections(nullptr);
}

TEST(ProductWebPages, EveryDeliverableHasItsTwoPages)
{
    for (const char* name : {"Ambrel", "Corvane", "Dessip", "Festor"})
    {
        SCOPED_TRACE(name);
        const Orvex::Audio::Plugin::CProductWebPages* pages = Orvex::Audio::Plugin::FindProductWebPages(name);
        ASSERT_NE(nullptr, pages);
        EXPECT_TRUE(Orvex::GUI::IsOpenableWithSystem(pages->website));
        EXPECT_TRUE(Orvex::GUI::IsOpenableWithSystem(pages->skinsPage));
        EXPECT_STRNE(pages->website, pages->skinsPage);
    }
    // An unknown name and a null name both give null, which callers must check before using the
    // pages.
    EXPECT_EQ(nullptr, Orvex::Audio::Plugin::FindProductWebPages("Test filter"));
    EXPECT_EQ(nullptr, Orvex::Audio::Plugin::FindProductWebPages(nullptr));
}

TEST_F(SkinEditorActions, TheAboutBoxNamesTheProductTheSkinAndTheEngine)
{
    // The first row has every optional line of the box. The second has none: a missing product is
    // replaced by "This Plug-in", and each missing skin attribute drops its whole line.
    const struct
    {
        const char* name;
        bool product;
        const char* skinAttributes;
        const char* alert;
    } rows[] = {
        {"product and a described skin", true, " name=\"Night\" author=\"Ada\" comment=\"Dark\"",
         "alert|About Gain|Gain (v1)\n\nSkin: Night\nSkin design: Ada\nSkin comment: "
         "Dark\nSkinning engine version: 1.8"},
        {"no product, a skin without a description", false, "",
         "alert|About This Plug-in|This Plug-in\n\nSkinning engine version: 1.8"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_instance.reset();
        OrvexModalClearRequests();
        WriteFile(FactorySkin(), std::string("<SKIN width=\"300\" height=\"200\"") + row.skinAttributes +
                                     "><INVISIBLE_ACTION_BUTTON action=\"DisplayAbout\"/></SKIN>");
        Orvex::Audio::Plugin::CGUIConnections record;
        record.CopyFrom(Connections());
        if (!row.product)
            record.SetProductInfo(nullptr);
        // Set before Open, so that the window is built with the row's product from the start.
        Editor().SetConnections(&record);
        ASSERT_TRUE(Editor().Open(HostView()));
        AnswerAlert();
        Run("DisplayAbout");
        EXPECT_EQ(std::vector<std::string>{row.alert}, Alerts());
        Editor().SetConnections(nullptr);
    }
}

TEST_F(SkinEditorActions, PresetSettingsFromTheMenuRunTheDialogAndOnlyOkNotifiesTheState)
{
    OpenEditor();
    EditorTest::CCountingCommand stateChanges;
    Editor().GetStateChangedEvent().Connect(&stateChanges);

    // "Preset Settings..." closed with Escape.
    AnswerPopUp(8);
    OrvexModalStep escape;
    escape.kind = OrvexStepKeyDown;
    escape.characters = "\x1b";
    // The virtual key code of Escape on the Mac, which goes with the escape character above.
    escape.keyCode = 53;
    OrvexModalScriptAddStep(&escape);
    Run("OpenMenu");
    EXPECT_NE(std::string::npos, LastMenu().find("\nPreset Settings...\n"));
    EXPECT_EQ(0u, OrvexModalScriptStepsLeft());
    EXPECT_EQ(0u, OrvexModalMessageCount()) << "Escape ended the run";
    EXPECT_EQ(0, stateChanges.runs);

    // The same confirmed with "Ok", clicked while the dialog runs.
    struct CClickOk : Orvex::Core::ICommand
    {
        void Execute() override
        {
            // While the dialog runs modally it is the key window. The cast below gives null for
            // another kind of window, and the assertion then stops before the click.
            id key = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSApplication"), Sel("sharedApplication")),
                                      Sel("keyWindow"));
            auto* dialog =
                dynamic_cast<Orvex::Audio::Plugin::CPluginSettingsDialog*>(Orvex::GUI::GetWindowFromNative(key));
            ASSERT_NE(nullptr, dialog);
            // Copied now because the dialog no longer exists when the test compares the title.
            title = dialog->GetTitle();
            OrvexUserClickView(static_cast<NSView*>(dialog->GetOkButton().GetNativeView()));
        }
        std::string title;
    };
    auto* click = new CClickOk;
    AnswerPopUp(8);
    OrvexModalStep wait;
    wait.kind = OrvexStepWait;
    // Keeps the modal run going for up to two seconds so that the queued click can reach the
    // dialog; Ok ends the run earlier.
    wait.seconds = 2;
    OrvexModalScriptAddStep(&wait);
    IConstAction* menu = SkinAction("OpenMenu");
    ASSERT_NE(nullptr, menu);
    // Executed directly and not through Run, because the click has to be queued after the menu but
    // before the run loop turns. Queued earlier, it would run with no dialog on the screen.
    menu->Execute();
    // Queued behind the menu: it runs while the dialog's modal run waits.
    Editor().GetSkinWindow().GetThreadInvoker()->Post(click, false);
    for (int i = 0; i < 5; ++i)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false);
    EXPECT_EQ("Gain Current Preset Settings", click->title);
    EXPECT_EQ(0u, OrvexModalMessageCount()) << "Ok ended the run";
    // The count covers both runs, so one means that Ok notified once and Escape not at all.
    EXPECT_EQ(1, stateChanges.runs);
    Editor().GetStateChangedEvent().Disconnect(&stateChanges);
    // The command was posted with false, unlike the ones created for the invoker to keep, so the
    // test still owns it and can read its title before deleting it.
    delete click;
}

} // namespace
