// The skin editor of an instance: opening, the skin fallbacks with their messages, the size it
// follows, the actions a skin finds.

#include "SkinEditorTestSupport.h"

#include "SkinEngine/ICollection.h"
#include "SkinEngine/LookupObject.h"
#include "SkinEngine/SkinModelObjectTypes.h"
#include "datamodel/IConstAction.h"
#include "tests/editor/EditorTestSupport.h"

using namespace EditorTest;

// A null parent is refused before the editor touches a skin: Open returns false, there is no
// native view or skin window, and no message is put up.
TEST_F(SkinEditorTest, ANewEditorShowsNothingAndOpenWithoutAParentChangesNothing)
{
    EXPECT_STREQ("", Editor().GetText());
    EXPECT_EQ(nullptr, Editor().GetNativeView());
    EXPECT_FALSE(Editor().Open(nullptr));
    EXPECT_EQ(nullptr, Editor().GetNativeView());
    EXPECT_FALSE(Editor().GetSkinWindow().IsCreated());
    EXPECT_TRUE(ModalRequests().empty());
}

// Nothing in the test picks a skin, so the first Open takes the global setting, which names the
// factory file. The editor then reports that skin's 300 by 200 as its own size.
TEST_F(SkinEditorTest, AFreshEditorLoadsTheGlobalSkinAtTheFirstOpenAndFollowsIt)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    ASSERT_TRUE(Editor().Open(HostView()));
    EXPECT_NE(nullptr, Editor().GetNativeView());
    EXPECT_TRUE(Editor().GetSkinWindow().IsLoaded());
    EXPECT_TRUE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), Editor().GetSkinFilePath());
    EXPECT_EQ(300, Editor().GetSize().width);
    EXPECT_EQ(200, Editor().GetSize().height);
    EXPECT_EQ(FactorySkin(), GlobalSkin());
    EXPECT_TRUE(ModalRequests().empty());
}

// Each row takes a new instance, scripts the answers to alerts and file dialogs, opens the editor
// once and compares the recorded requests in order. Open returns true even when no skin loads, so
// success has to be read from IsLoaded().
TEST_F(SkinEditorTest, ASkinThatDoesNotLoadFallsBackToTheUsersChoiceThenTheGlobalThenTheFactorySkin)
{
    const std::string couldNotLoad = "alert|Error|Could not load skin. Please choose a valid skin file.";
    struct Row
    {
        const char* name;
        const char* preset;              // the preset's own skin; null: it follows the global skin
        const char* global;              // the global skin file
        bool factoryExists;              // default.xml
        // {nullptr} is one dialog that gets cancelled. {"broken.xml", "global.xml"} is two
        // dialogs, the second shown because the first choice does not load.
        std::vector<const char*> chosen; // the dialog's answers; the last is cancelled when null
        // The requests in the order they must appear, with their parts joined by bars. A request
        // too many or too few fails the row just as a wrong text does.
        std::vector<std::string> requests;
        const char* shown; // the skin file at the end; null: nothing loaded
        bool followsGlobal;
        // A fallback that loads replaces the global setting, so missing.xml turns into
        // default.xml. When nothing loads the old path stays, which is why that row ends with
        // missing.xml.
        const char* globalAfter;
    };
    const Row rows[] = {
        {"the global skin missing, the dialog cancelled",
         nullptr,
         "missing.xml",
         true,
         {nullptr},
         {couldNotLoad, "open|Choose global skin|"},
         "default.xml",
         true,
         "default.xml"},
        {"the preset's skin missing, the dialog cancelled, the global skin works",
         "missing.xml",
         "global.xml",
         true,
         {nullptr},
         {couldNotLoad, "open|Choose skin for current preset|", "alert|Information|Loading global skin."},
         "global.xml",
         true,
         "global.xml"},
        {"the preset's skin and the global skin missing",
         "missing.xml",
         "gone.xml",
         true,
         {nullptr},
         {couldNotLoad, "open|Choose skin for current preset|", "alert|Information|Loading global skin.",
          "alert|Error|Could not load global skin. Loading factory default skin instead."},
         "default.xml",
         true,
         "default.xml"},
        {"nothing loads",
         nullptr,
         "missing.xml",
         false,
         {nullptr},
         {couldNotLoad, "open|Choose global skin|",
          "alert|Error|Could not load factory default skin. Please reinstall the software."},
         nullptr,
         true,
         "missing.xml"},
        {"a chosen skin that fails asks again",
         nullptr,
         "missing.xml",
         true,
         {"broken.xml", "global.xml"},
         {couldNotLoad, "open|Choose global skin|", couldNotLoad, "open|Choose global skin|"},
         "global.xml",
         true,
         "global.xml"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The fallbacks run when an editor opens, so the row needs an instance that has not been
        // opened yet. The recorded requests are cleared too, or those of the row before would be
        // compared again.
        m_instance.reset();
        OrvexModalClearRequests();
        if (row.factoryExists)
            WriteFile(FactorySkin(), PlainSkin(300, 200));
        WriteFile(ModuleFile("global.xml"), PlainSkin(320, 240));
        // This file exists but its tag is never closed, so it fails while being parsed, whereas
        // missing.xml fails because there is no file.
        WriteFile(ModuleFile("broken.xml"), "<SKIN width=\"10\"");
        // Set before Open, because the editor reads the global path when it first loads a skin.
        Instance().internals.GetConnections().GetDefaultSettings()->SetSkinFile(ModuleFile(row.global).c_str());
        if (row.preset != nullptr)
        {
            // A preset brings its own skin through the saved state. Rows without one skip this
            // step, and their editor follows the global skin.
            Orvex::Serialization::CMemDataObject state;
            WritePresetState(state, ModuleFile(row.preset));
            ASSERT_TRUE(Editor().Deserialize(state));
        }
        // A dialog comes right after the alert that the skin could not load, so the answers are
        // queued in pairs: alert first, then the panel. A null path cancels the panel.
        for (const char* chosen : row.chosen)
        {
            AnswerAlert();
            AnswerOpenPanel(chosen != nullptr ? ModuleFile(chosen).c_str() : nullptr);
        }
        // Answers for the alerts that may follow the last dialog. This queues more than a row
        // uses: the second row has three requests, of which only one is an alert after the dialog.
        for (size_t i = 0; i < row.requests.size(); ++i)
            AnswerAlert();

        ASSERT_TRUE(Editor().Open(HostView())) << "the editor opens whatever loaded";
        EXPECT_EQ(row.requests, ModalRequests());
        for (size_t i = 0; i < OrvexModalRequestCount(); ++i)
        {
            OrvexModalRecord record;
            OrvexModalRequestAt(i, &record);
            if (record.request == OrvexRequestAlert)
            {
                // The notice that the global skin is being loaded is informational; the failures
                // carry the critical style.
                EXPECT_EQ(std::string(record.headline) == "Information" ? NSInformationalAlertStyle
                                                                        : NSCriticalAlertStyle,
                          record.style)
                    << record.text;
            }
        }
        EXPECT_EQ(row.shown != nullptr, Editor().GetSkinWindow().IsLoaded());
        if (row.shown != nullptr)
        {
            EXPECT_EQ(ModuleFile(row.shown), Editor().GetSkinFilePath());
        }
        EXPECT_EQ(row.followsGlobal, Editor().IsUsingGlobalSkin());
        EXPECT_EQ(ModuleFile(row.globalAfter), GlobalSkin());
        // Drops the surplus alert answers, so the next row begins with its own script.
        OrvexModalScriptClear();
    }
}

// Leads the editor from a missing global skin to the factory skin, then reads the preferences file
// while the editor is still open: the new path has to be on disk without waiting for Close.
TEST_F(SkinEditorTest, TheShownGlobalSkinIsSavedInTheGlobalPreferences)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    Instance().internals.GetConnections().GetDefaultSettings()->SetSkinFile(ModuleFile("missing.xml").c_str());
    // One alert and one cancelled dialog are enough here, since the factory skin then loads
    // without a further message.
    AnswerAlert();
    AnswerOpenPanel(nullptr);
    ASSERT_TRUE(Editor().Open(HostView()));
    std::ifstream file(ModuleFile("global.pref"));
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, saved.find(FactorySkin())) << saved;
}

namespace {

// Looks the id up among the objects of the loaded skin's model, so the editor must have been
// opened first. The tests rely on null for an action that the skin was not given.
const Orvex::DataModel::Objects::IConstAction* FindAction(Orvex::Audio::Plugin::CAudioPluginSkinGUI& editor,
                                                          const char* id)
{
    return Orvex::SkinEngine::LookupObject<Orvex::DataModel::Objects::IConstAction>(
        editor.GetSkinWindow().GetSkinData().GetModel().GetConstAllObjects(), id, false);
}

} // namespace

TEST_F(SkinEditorTest, ASkinFindsTheActionsItNamesAndThoseOfPresetsAndHistoryOnlyWhenConnected)
{
    const char* const ids[] = {"OpenMenu",
                               "DisplayAbout",
                               "OpenManual",
                               "OpenWebsite",
                               "Undo",
                               "Redo",
                               "LoadPreset",
                               "SavePreset",
                               "ResetPresetMIDISettings",
                               "OpenLegalInformation"};
    std::string list;
    for (const char* id : ids)
        list += std::string(list.empty() ? "" : ";") + id;
    // The skin names all ten ids in one list separated by semicolons, so an action that is not
    // found was withheld by the editor and not left out by the skin.
    const std::string skin =
        PlainSkin(300, 200, "#102030", "<MODEL><EXPOSED_OBJECTS object_ids=\"" + list + "\"/></MODEL>");

    // With an instance: every action but the legal information, which no skin is offered.
    WriteFile(FactorySkin(), skin);
    ASSERT_TRUE(Editor().Open(HostView()));
    for (const char* id : ids)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(std::string(id) != "OpenLegalInformation", FindAction(Editor(), id) != nullptr);
    }
    ASSERT_NE(nullptr, FindAction(Editor(), "LoadPreset"));
    EXPECT_STREQ("Load Preset...", FindAction(Editor(), "LoadPreset")->GetInfo().GetName());
    EXPECT_STREQ("Undo", FindAction(Editor(), "Undo")->GetInfo().GetName());

    // Without a state or a history: no preset or history actions.
    EditorTest::CPluginObjects plugin;
    // Declared after plugin, so it is destroyed before the connections it points to.
    Orvex::Audio::Plugin::CAudioPluginSkinGUI bare;
    // The skin names actions that this editor does not get, so error reporting is turned off
    // before the skin loads.
    bare.GetSkinWindow().SetReportErrors(false);
    // Sharing the first instance's settings makes this editor load the same skin file, so the
    // connections are what differs between the two.
    plugin.connections.SetDefaultSettings(Instance().internals.GetConnections().GetDefaultSettings());
    bare.SetConnections(&plugin.connections);
    Orvex::GUI::CFrameWindow frame;
    ASSERT_TRUE(frame.CreateWithNativeParent(nullptr));
    ASSERT_TRUE(bare.Open(frame.GetContentWidget()->GetNativeView()));
    for (const char* id : {"Undo", "Redo", "LoadPreset", "SavePreset"})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(nullptr, FindAction(bare, id));
    }
    EXPECT_NE(nullptr, FindAction(bare, "OpenMenu"));
    // The editor lets go of the connections first, and then the window that holds its view is
    // destroyed.
    bare.SetConnections(nullptr);
    frame.Destroy();
}

TEST_F(SkinEditorTest, OpenAgainWithoutCloseMovesTheEditorToTheNewParentWithoutReloading)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    ASSERT_TRUE(Editor().Open(HostView()));
    struct CCounter : Orvex::Core::ICommand
    {
        void Execute() override { ++count; }
        int count = 0;
    } loads;
    // Connected after the first Open, so the first load is not counted and a count of 0 means that
    // the second Open kept the loaded skin.
    Editor().GetSkinWindow().GetLoadedChangedEvent().ConnectRef(loads);
    Orvex::GUI::CFrameWindow other;
    ASSERT_TRUE(other.CreateWithNativeParent(nullptr));
    void* otherView = other.GetContentWidget()->GetNativeView();

    ASSERT_TRUE(Editor().Open(otherView));
    EXPECT_EQ(0, loads.count);
    // Asks the native view for its parent directly: the same view must now sit in the other
    // window.
    EXPECT_EQ(static_cast<id>(otherView),
              objc_msgSend<id>(static_cast<id>(Editor().GetNativeView()), Sel("superview")));
    EXPECT_EQ(300, Editor().GetRectangle().width);

    Editor().Close();
    EXPECT_EQ(nullptr, Editor().GetNativeView());
    // The editor outlives this test's local counter, so the event must drop its reference before
    // the counter goes out of scope.
    Editor().GetSkinWindow().GetLoadedChangedEvent().Disconnect(&loads);
    other.Destroy();
}

TEST_F(SkinEditorTest, OpenAgainWithoutCloseAfterASkinThatDidNotLoadAsksNothingMore)
{
    // No skin at all: the global skin is the missing factory skin.
    const std::vector<std::string> chain = {
        "alert|Error|Could not load skin. Please choose a valid skin file.", "open|Choose global skin|",
        "alert|Error|Could not load factory default skin. Please reinstall the software."};
    // Exactly the three answers that the first Open needs: alert, cancelled dialog, alert. None is
    // left for the second Open, which must not ask.
    AnswerAlert();
    AnswerOpenPanel(nullptr);
    AnswerAlert();
    // The host measures the editor in a window of its own, then opens it in its view.
    Orvex::GUI::CFrameWindow measuring;
    ASSERT_TRUE(measuring.CreateWithNativeParent(nullptr));
    ASSERT_TRUE(Editor().Open(measuring.GetContentWidget()->GetNativeView()));
    ASSERT_EQ(chain, ModalRequests());
    ASSERT_FALSE(Editor().GetSkinWindow().IsLoaded());

    // The skin is still not loaded at this point, so the second Open has to tell an editor that is
    // already open from one that has yet to try.
    ASSERT_TRUE(Editor().Open(HostView()));
    EXPECT_EQ(chain, ModalRequests()) << "the fallbacks ran once";
    EXPECT_EQ(static_cast<id>(HostView()),
              objc_msgSend<id>(static_cast<id>(Editor().GetNativeView()), Sel("superview")));

    // After Close, an open tries again.
    Editor().Close();
    // Close ends that state, and the next Open runs the fallbacks again. The script is longer than
    // the two alerts and one dialog of the first run.
    AnswerAlert();
    AnswerOpenPanel(nullptr);
    for (int i = 0; i < 3; ++i)
        AnswerAlert();
    ASSERT_TRUE(Editor().Open(HostView()));
    EXPECT_GT(ModalRequests().size(), chain.size());
    Editor().Close();
    measuring.Destroy();
}

// The window of the skin may grow without this limit, but the size given to the host stops at
// 16384. One row of 10000 is below it and is reported unchanged.
TEST_F(SkinEditorTest, AnEditorWhoseSkinGrowsPastTheCapIsReportedAtTheCap)
{
    WriteFile(FactorySkin(), "<SKIN><COLUMN><COLLECTION id=\"rows\" count=\"1\"><CELL width=\"100\" "
                             "height=\"10000\"/></COLLECTION></COLUMN></SKIN>");
    ASSERT_TRUE(Editor().Open(HostView()));
    ASSERT_TRUE(Editor().GetSkinWindow().IsLoaded());
    EXPECT_EQ(10000, Editor().GetSize().height);
    auto* rows = Orvex::SkinEngine::LookupObject<Orvex::DataModel::ICollection>(
        Editor().GetSkinWindow().GetSkinData().GetModel().GetConstAllObjects(), "rows", false);
    ASSERT_NE(nullptr, rows);
    // Growing the collection after the load resizes the skin: 3 rows of 10000 make 30000 in the
    // skin window, and the editor reports 16384. The width of 100 is below the cap and stays.
    rows->SetCount(3);
    EXPECT_EQ(30000, Editor().GetSkinWindow().GetSize().height);
    EXPECT_EQ(100, Editor().GetSize().width);
    EXPECT_EQ(16384, Editor().GetSize().height);
}
