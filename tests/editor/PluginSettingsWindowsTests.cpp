/*
 * Takes CPluginSettingsWindows through whole modal runs and checks what Ok, Cancel and Escape
 * leave in the controller's settings, the defaults, their preferences file, the history and the
 * editor. OpenPresetSettings and OpenGlobalSettings return after their dialog has closed, so a
 * test first hands its actions to DuringRun, which posts them as a CDuringRun command and adds a
 * wait for the run to play. The command finds the dialog through the key window, acts on it as a
 * user would and closes it. After each such run ExpectRunEndedByTheUser checks the ending and
 * clears the script for the next one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "audio/plugin/CAudioPluginDefaultSettings.h"
#include "audio/plugin/CAudioPluginFilePathsBase.h"
#include "audio/plugin/MIDICCSettingsList.h"
#include "editor/settings/CPluginSettingsWindows.h"
#include "core/TDynamicCollection.h"
#include "datamodel/CParamInfo.h"
#include "gui/osx/CWindowBase.h"
#include "serialization/CIncrementalHistoryManager.h"
#include "tests/editor/SettingsDialogTestSupport.h"

namespace {

using namespace Orvex;
using namespace Orvex::Audio::Plugin;
using namespace SettingsDialogTest;
using SettingsPanesTest::CPaneWindow;

using CParamInfos =
    CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo,
                                      Containers::IVector<DataModel::Objects::IConstParamInfo>,
                                      Core::TDynamicVector<DataModel::Objects::CParamInfo, Core::CStepGrowthStrategy,
                                                           Core::TEqualOperatorCopier<DataModel::Objects::CParamInfo>>>;

// Points the defaults at a file in the temporary directory, so the tests neither read nor
// overwrite the user's own preferences.
class CTestPaths : public CAudioPluginFilePathsBase
{
public:
    // One file per process: ctest runs the tests of this file side by side.
    CTestPaths()
    {
        m_globalPreferencesFile =
            (::testing::TempDir() + "settings-windows-global-" + std::to_string(getpid()) + ".pref").c_str();
    }
};

// Counts the calls of Store and passes them on, so the history still works as it does in the
// plug-in.
class CCountingHistory : public Serialization::CIncrementalHistoryManager
{
public:
    CCountingHistory() : CIncrementalHistoryManager(nullptr) {}
    void Store() override
    {
        ++stores;
        CIncrementalHistoryManager::Store();
    }
    int stores = 0;
};

/// The editor's side, recording what the windows ask of it.
class CTestOwner : public ISettingsWindowsOwner
{
public:
    GUI::CWidgetBase* GetSkinWidget() override { return skin; }
    char const* GetSkinFilePath() const override { return path.c_str(); }
    // The path must not be null, because a std::string is assigned from it.
    void SetSkinFilePath(char const* newPath) override { path = newPath; }
    bool GetUseGlobalSkin() const override { return useGlobal; }
    void SetUseGlobalSkin(bool flag) override { useGlobal = flag; }
    // Notes the path held at the moment of the call, so a test can tell that the new path was set
    // before the skin was loaded.
    void LoadSkinWithFallbacks() override { loads.push_back(path); }
    void NotifyStateChanged() override { ++stateChanges; }

    // Borrowed; the fixture points it at the container of its host window.
    GUI::CWidgetBase* skin = nullptr;
    std::string path = "/skins/preset.xml";
    bool useGlobal = false;
    std::vector<std::string> loads;
    int stateChanges = 0;
};

/// Runs on the run loop of the test's thread once the dialog's modal run plays its script.
class CDuringRun : public Core::ICommand
{
public:
    explicit CDuringRun(std::function<void(CPluginSettingsDialog&)> action) : m_action(std::move(action)) {}
    // The dialog is made inside the Open call, so the test has no pointer to it and the key window
    // is the way to reach it. If that window is no settings dialog, the failure is noted and the
    // run goes on until the script's wait is over.
    void Execute() override
    {
        id key =
            objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSApplication"), S("sharedApplication")), S("keyWindow"));
        auto* dialog = dynamic_cast<CPluginSettingsDialog*>(GUI::GetWindowFromNative(key));
        if (dialog == nullptr)
        {
            ADD_FAILURE() << "no settings dialog is the key window";
            return;
        }
        m_action(*dialog);
    }

private:
    std::function<void(CPluginSettingsDialog&)> m_action;
};

id View(GUI::IWidget& widget) { return static_cast<id>(widget.GetNativeView()); }
// Aims at the view itself, so no screen position has to be worked out.
void UserClick(GUI::IWidget& widget) { OrvexUserClickView(static_cast<NSView*>(View(widget))); }

/// The instance (three inputs, two outputs), its defaults, flags and history, and the editor.
class SettingsWindows : public ::testing::Test
{
protected:
    SettingsWindows() : defaults(&paths), windows(owner)
    {
        // A file left by an earlier process with the same id would feed old settings into the
        // defaults and spoil the check that nothing was saved.
        std::remove(paths.GetGlobalPreferencesFile());
        // Three and two match the parameters of the instance; one test later gives the defaults
        // other counts on purpose.
        CParamInfos inputs(3);
        CParamInfos outputs(2);
        defaults.SetParamsInfo(inputs, outputs);
        objects.connections.SetDefaultSettings(&defaults);
        objects.connections.SetMIDIInputDefault(&inputDefault);
        objects.connections.SetMIDIOutputDefault(&outputDefault);
        objects.connections.SetAutomationOutputDefault(&automationDefault);
        objects.connections.SetHistoryManager(&history);
        owner.skin = &host.container;
        // Comes once the connections are filled in. A test that changes one of them afterwards
        // calls SetConnections again.
        windows.SetConnections(&objects.connections);
        OrvexModalClearMessages();
    }
    ~SettingsWindows() override
    {
        OrvexModalClearMessages();
        std::remove(paths.GetGlobalPreferencesFile());
    }

    /// The action runs during the next modal run, in a step of its own.
    void DuringRun(std::function<void(CPluginSettingsDialog&)> action)
    {
        // Posting does not run the action: it waits in the queue until the dialog's run loop
        // delivers it.
        host.container.GetThreadInvoker()->Post(new CDuringRun(std::move(action)), true);
        // Long enough for the loop to deliver it; what it does ends the run sooner.
        OrvexModalStep wait;
        wait.kind = OrvexStepWait;
        wait.seconds = 2;
        OrvexModalScriptAddStep(&wait);
    }
    void ClickOk()
    {
        DuringRun([](CPluginSettingsDialog& dialog) { UserClick(dialog.GetOkButton()); });
    }
    // The instance's live settings and not a copy: tests set their starting values here and read
    // back what Ok applied.
    Containers::IVector<IMIDICCSetting>& ControllerInputs() { return objects.controller.GetMIDIInputSettings(); }
    /// The run ended by what the script did, not by running out of steps.
    void ExpectRunEndedByTheUser()
    {
        EXPECT_EQ(OrvexModalMessageCount(), 0u) << (OrvexModalMessageCount() > 0 ? OrvexModalMessageAt(0) : "");
        // The wait of DuringRun is still in the script when an action ended the run early. Left
        // there, it would be played in the next run as well.
        OrvexModalScriptClear();
        OrvexModalClearMessages();
    }

    // The order matters: the defaults take the address of the paths and the windows take the
    // owner, so both must exist first and be destroyed last.
    CPaneWindow host{400, 300};
    EditorTest::CPluginObjects objects;
    CTestPaths paths;
    CAudioPluginDefaultSettings defaults;
    Core::TValue<bool> inputDefault{false};
    Core::TValue<bool> outputDefault{false};
    Core::TValue<bool> automationDefault{false};
    CCountingHistory history;
    CTestOwner owner;
    CPluginSettingsWindows windows;
    // Each window gets its own view state, which carries the selected tab from one opening to the
    // next.
    Serialization::CMemDataObject presetState;
    Serialization::CMemDataObject globalState;
};

TEST_F(SettingsWindows, OkOnThePresetWindowAppliesTheTableOrTheGlobalInputSettings)
{
    const struct
    {
        const char* name;
        bool tickUseGlobal;
    } rows[] = {
        {"table edit kept", false},
        {"global settings replace the edit", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The global input settings: CC 70, 71, 72 on channel 9, all enabled.
        CMIDICCSettingsCollection global(3);
        // These values differ from the table's below in channel, controller and enabled flag, so
        // every field tells which side it came from.
        for (int i = 0; i < 3; ++i)
        {
            global.GetAtMutable(i).SetChannel(9);
            global.GetAtMutable(i).SetController(70 + i);
            global.GetAtMutable(i).SetEnabled(true);
        }
        defaults.SetInputCCSettings(global);
        for (int i = 0; i < 3; ++i)
        {
            ControllerInputs().GetAtMutable(i).SetChannel(2);
            ControllerInputs().GetAtMutable(i).SetController(20 + i);
            ControllerInputs().GetAtMutable(i).SetEnabled(false);
        }
        // The tick box starts unticked, so a single click turns it on.
        inputDefault.SetValue(false);
        // Opens on the MIDI Input tab.
        presetState.Clear();
        presetState.WriteInt("v", 0);
        presetState.WriteInt("tab", 1);

        // A plain copy for the lambda to capture.
        bool const tick = row.tickUseGlobal;
        DuringRun([tick](CPluginSettingsDialog& dialog) {
            CMIDICCSettingsPane& pane = dialog.GetMIDIInputPane();
            // Inside the lambda ASSERT leaves just the lambda. The dialog then stays open until
            // the script's wait is over, and the check after the run reports that too.
            ASSERT_EQ(pane.GetRowCount(), 3);
            // Done in both cases, so the second one shows that the global settings win over an
            // edit already made in the table.
            UserClick(*pane.GetRow(1).enable);
            if (tick)
                UserClick(pane.GetControlAt(0)); // "Use global setting"
            UserClick(dialog.GetOkButton());
        });
        windows.OpenPresetSettings(presetState);
        ExpectRunEndedByTheUser();

        EXPECT_EQ(inputDefault.GetValue(), tick);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            IMIDICCSetting const& setting = ControllerInputs().GetAt(i);
            // With the box ticked, row 2 ends as channel 9, controller 72, enabled; without it, as
            // channel 2, controller 22, disabled.
            EXPECT_EQ(setting.GetChannel(), tick ? 9 : 2);
            EXPECT_EQ(setting.GetController(), tick ? 70 + i : 20 + i);
            EXPECT_EQ(setting.IsEnabled(), tick || i == 1) << "only row 1 was ticked in the table";
        }
    }
}

TEST_F(SettingsWindows, OnlyOkOnThePresetWindowStoresAndNotifiesAndCancelChangesNothing)
{
    const struct
    {
        const char* name;
        bool ok;
        bool edit;
    } rows[] = {
        {"Ok with nothing changed", true, false},
        {"Cancel with nothing changed", false, false},
        {"Cancel after an edit", false, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so the counters start again for each of them.
        history.stores = 0;
        owner.stateChanges = 0;
        ControllerInputs().GetAtMutable(1).SetEnabled(false);
        bool const ok = row.ok;
        bool const edit = row.edit;
        std::string title;
        // Capturing the title by reference works because the Open call below does not return
        // before the lambda has run.
        DuringRun([&title, ok, edit](CPluginSettingsDialog& dialog) {
            title = dialog.GetTitle();
            if (edit)
            {
                // Two edits of different kinds, a flag of the owner and a row of the controller,
                // so that Cancel has to hold back both.
                UserClick(*dialog.GetGeneralPane().GetUseGlobalBox());
                // The row is on the second tab, which is brought up first as a user would have to
                // do.
                dialog.GetTabView().SelectTab(1);
                UserClick(*dialog.GetMIDIInputPane().GetRow(1).enable);
            }
            UserClick(ok ? dialog.GetOkButton() : dialog.GetCancelButton());
        });
        windows.OpenPresetSettings(presetState);
        ExpectRunEndedByTheUser();

        EXPECT_EQ(title, "Ambrel Current Preset Settings");
        // Ok counts as a change even when nothing was edited: one store and one notice, against
        // none for Cancel.
        EXPECT_EQ(history.stores, ok ? 1 : 0);
        EXPECT_EQ(owner.stateChanges, ok ? 1 : 0);
        EXPECT_FALSE(ControllerInputs().GetAt(1).IsEnabled());
        EXPECT_FALSE(owner.useGlobal);
        EXPECT_TRUE(owner.loads.empty()) << "the skin path did not change";
    }
}

TEST_F(SettingsWindows, LearnTakesAControlChangeThatArrivesWhileTheDialogRuns)
{
    // Both windows show the last received message through the skin's timers, which must run
    // while the dialog's modal run goes on.
    for (bool const global : {false, true})
    {
        SCOPED_TRACE(global ? "global window" : "preset window");
        // An older message on channel 1, controller 10. Learning has to wait for a new one, so
        // "1/10" in the row would be wrong.
        objects.controller.GetLastMessage().Store(1, 10, 0); // before the dialog opens
        presetState.Clear();
        presetState.WriteInt("v", 0);
        presetState.WriteInt("tab", 1);
        globalState.Clear();
        globalState.WriteInt("v", 0);
        globalState.WriteInt("tab", 1);
        std::string learned;
        CMIDICCMessage& last = objects.controller.GetLastMessage();
        DuringRun([&learned, &last](CPluginSettingsDialog& dialog) {
            CMIDICCSettingsPane& pane = dialog.GetMIDIInputPane();
            ASSERT_EQ(pane.GetRowCount(), 3);
            // Learn is pressed before the message is stored, so the row is already waiting when it
            // comes.
            UserClick(*pane.GetRow(0).learnButton);
            last.Store(5, 33, 90); // the audio thread receives a control change
            // The message proxy refreshes every 50 ms; wait for it with a generous deadline.
            CFAbsoluteTime const deadline = CFAbsoluteTimeGetCurrent() + 10.0;
            // This code runs on the thread that also serves the timers, so sleeping would stop the
            // very refresh it waits for. Running the loop in the modal panel mode, in slices of
            // 0.01 s, lets the timers of that mode fire. After the deadline the loop gives up, and
            // the comparison below fails instead of the test hanging.
            while (SettingsPanesTest::FieldText(*pane.GetRow(0).controller) != "33" &&
                   CFAbsoluteTimeGetCurrent() < deadline)
                CFRunLoopRunInMode(reinterpret_cast<CFStringRef>(NSModalPanelRunLoopMode), 0.01, false);
            learned = SettingsPanesTest::FieldText(*pane.GetRow(0).channel) + "/" +
                      SettingsPanesTest::FieldText(*pane.GetRow(0).controller);
            UserClick(dialog.GetOkButton());
        });
        if (global)
            windows.OpenGlobalSettings(globalState);
        else
            windows.OpenPresetSettings(presetState);
        ExpectRunEndedByTheUser();

        EXPECT_EQ(learned, "5/33") << "the row learns the message that came during the run";
        // The same edit ends in different places: the global window writes to the defaults, the
        // preset window to the instance's controller.
        if (global)
        {
            // The caller brings a collection of the right size, three for the three inputs, and
            // the defaults fill it.
            CMIDICCSettingsCollection stored(3);
            defaults.GetInputCCSettings(stored);
            EXPECT_EQ(stored.GetAt(0).GetChannel(), 5);
            EXPECT_EQ(stored.GetAt(0).GetController(), 33);
        }
        else
        {
            EXPECT_EQ(ControllerInputs().GetAt(0).GetChannel(), 5);
            EXPECT_EQ(ControllerInputs().GetAt(0).GetController(), 33);
        }
    }
}

TEST_F(SettingsWindows, TheGlobalWindowSizesItsCopiesByTheInstancesParameters)
{
    // Defaults sized for another instance: five inputs and one output.
    CParamInfos inputs(5);
    CParamInfos outputs(1);
    // Now the defaults and the instance disagree, 5 and 1 against 3 and 2, so the row counts show
    // which of them the window followed.
    defaults.SetParamsInfo(inputs, outputs);
    int inputRows = -1;
    int outputRows = -1;
    std::string title;
    DuringRun([&](CPluginSettingsDialog& dialog) {
        title = dialog.GetTitle();
        inputRows = dialog.GetMIDIInputPane().GetRowCount();
        outputRows = dialog.GetMIDIOutputPane().GetRowCount();
        EXPECT_EQ(TabLabels(dialog.GetTabView()), "General|MIDI Input|MIDI Output|Automation Output");
        // The box for following the global settings belongs to the preset window. Here the getter
        // gives null, so code that serves both windows has to check it.
        EXPECT_EQ(dialog.GetGeneralPane().GetUseGlobalBox(), nullptr);
        EXPECT_NE(dialog.GetGeneralPane().GetRefreshRateBox(), nullptr);
        UserClick(dialog.GetCancelButton());
    });
    windows.OpenGlobalSettings(globalState);
    ExpectRunEndedByTheUser();
    EXPECT_EQ(title, "Ambrel Global Settings");
    EXPECT_EQ(inputRows, 3);
    EXPECT_EQ(outputRows, 2);
}

TEST_F(SettingsWindows, CancelOnTheGlobalWindowLeavesTheDefaultsAndTheirFileAlone)
{
    defaults.SetSkinFile("/skins/global.xml");
    // The preset follows the global skin, with the same path, so a new global skin that slipped
    // through Cancel would cause a reload and show up in the loads.
    owner.useGlobal = true;
    owner.path = "/skins/global.xml";
    DuringRun([](CPluginSettingsDialog& dialog) {
        UserClick(dialog.GetGeneralPane().GetSkinPathBox());
        OrvexUserTypeText("/skins/new.xml");
        // Leaving the field completes the typing, so the new path has been entered by the time
        // Cancel is clicked.
        OrvexUserLeaveField();
        dialog.GetTabView().SelectTab(1);
        UserClick(*dialog.GetMIDIInputPane().GetRow(1).enable);
        UserClick(dialog.GetCancelButton());
    });
    windows.OpenGlobalSettings(globalState);
    ExpectRunEndedByTheUser();

    // GetSkinFile hands back an array that the caller has to free with delete[].
    char* global = nullptr;
    defaults.GetSkinFile(global);
    EXPECT_STREQ(global, "/skins/global.xml");
    delete[] global;
    CMIDICCSettingsCollection inputs(3);
    defaults.GetInputCCSettings(inputs);
    EXPECT_FALSE(inputs.GetAt(1).IsEnabled());
    // The constructor removed the file, so opening it for reading succeeds only if something saved
    // it since.
    std::FILE* file = std::fopen(paths.GetGlobalPreferencesFile(), "r");
    EXPECT_EQ(file, nullptr) << "nothing saved";
    if (file != nullptr)
        std::fclose(file);
    EXPECT_TRUE(owner.loads.empty());
    EXPECT_EQ(history.stores, 0);
}

TEST_F(SettingsWindows, ANewGlobalSkinReloadsTheEditorOnlyWhenThePresetFollowsIt)
{
    const struct
    {
        const char* name;
        bool follows;
    } rows[] = {
        {"preset follows the global skin", true},
        {"preset has its own skin", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The Ok of the row before left "/skins/new.xml" as the global skin, which would make the
        // same text no change at all.
        defaults.SetSkinFile("");
        // A preset that follows starts with the same empty path as the global skin; the other one
        // has a path that the global skin must not touch.
        owner.path = row.follows ? "" : "/skins/preset.xml";
        owner.useGlobal = row.follows;
        owner.loads.clear();
        owner.stateChanges = 0;
        history.stores = 0;
        DuringRun([](CPluginSettingsDialog& dialog) {
            GUI::Widgets::CTextEditBoxBase& box = dialog.GetGeneralPane().GetSkinPathBox();
            UserClick(box);
            OrvexUserTypeText("/skins/new.xml");
            OrvexUserLeaveField();
            UserClick(dialog.GetOkButton());
        });
        windows.OpenGlobalSettings(globalState);
        ExpectRunEndedByTheUser();

        char* global = nullptr;
        defaults.GetSkinFile(global);
        EXPECT_STREQ(global, "/skins/new.xml");
        delete[] global;
        // The recorded load is the new path, so the owner was given it before the skin was loaded.
        EXPECT_EQ(owner.loads, row.follows ? std::vector<std::string>{"/skins/new.xml"} : std::vector<std::string>{});
        // A history step is stored along with the reload; a global skin that does not concern this
        // preset adds none.
        EXPECT_EQ(history.stores, row.follows ? 1 : 0);
        EXPECT_EQ(owner.stateChanges, 0) << "no state-changed after the global settings";
    }
}

TEST_F(SettingsWindows, EachWindowReopensOnItsOwnLastTab)
{
    // This only queues the action; the Open call after it plays it. The tab is captured by value
    // because the inner lambda runs after this one has returned.
    auto pickAndClose = [this](int tab) {
        DuringRun([tab](CPluginSettingsDialog& dialog) {
            OrvexUserPickTab(static_cast<NSTabView*>(View(dialog.GetTabView())), tab);
            // Character 0x1b with key code 53 is the Escape key. The dialog is cancelled, and the
            // chosen tab must be remembered all the same.
            OrvexUserKeyDown("\x1b", nullptr, 53);
        });
    };
    int shown = -1;
    auto readAndClose = [this, &shown]() {
        DuringRun([&shown](CPluginSettingsDialog& dialog) {
            shown = NativeSelectedTab(dialog.GetTabView());
            OrvexUserKeyDown("\x1b", nullptr, 53);
        });
    };
    // The two windows get different tabs, 2 and 1, so a state shared between them would be
    // noticed.
    pickAndClose(2);
    windows.OpenPresetSettings(presetState);
    ExpectRunEndedByTheUser();
    pickAndClose(1);
    windows.OpenGlobalSettings(globalState);
    ExpectRunEndedByTheUser();

    // The second round picks nothing and just reads the selected tab before it closes the dialog.
    readAndClose();
    windows.OpenPresetSettings(presetState);
    ExpectRunEndedByTheUser();
    EXPECT_EQ(shown, 2);
    readAndClose();
    windows.OpenGlobalSettings(globalState);
    ExpectRunEndedByTheUser();
    EXPECT_EQ(shown, 1);
}

TEST_F(SettingsWindows, WindowsWithoutTheirObjectsDoNotOpen)
{
    objects.connections.SetMIDIOutputDefault(nullptr);
    // Handed over again so that the windows take in the missing object.
    windows.SetConnections(&objects.connections);
    windows.OpenPresetSettings(presetState);
    // No step was queued for this test. A run without steps would end at once and leave a message,
    // so a count of 0 shows that none began.
    EXPECT_EQ(OrvexModalMessageCount(), 0u) << "no modal run was started";

    // The global window works on the defaults, so it is their absence that keeps it shut.
    objects.connections.SetDefaultSettings(nullptr);
    windows.SetConnections(&objects.connections);
    windows.OpenGlobalSettings(globalState);
    EXPECT_EQ(OrvexModalMessageCount(), 0u) << "no modal run was started";
    EXPECT_EQ(history.stores, 0);
}

TEST_F(SettingsWindows, PresetSkinChoiceReloadsOnlyWhenTheWantedPathDiffers)
{
    defaults.SetSkinFile("/skins/global.xml");
    // In the first row the path shown is already the one in use, so switching the flag off asks
    // for the same skin and loads nothing. In the second row "/skins/preset.xml" gives way to
    // "/skins/global.xml", which makes one load.
    const struct
    {
        const char* name;
        bool useGlobalBefore;
        const char* pathBefore;
        bool useGlobalAfter;
        std::vector<std::string> loads;
    } rows[] = {
        {"global skin switched off, the shown path kept", true, "/skins/global.xml", false, {}},
        {"global skin switched on", false, "/skins/preset.xml", true, {"/skins/global.xml"}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        owner.useGlobal = row.useGlobalBefore;
        owner.path = row.pathBefore;
        owner.loads.clear();
        DuringRun([](CPluginSettingsDialog& dialog) {
            // The box starts from the owner's flag, so one click turns it to the opposite: off in
            // the first row, on in the second.
            UserClick(*dialog.GetGeneralPane().GetUseGlobalBox());
            UserClick(dialog.GetOkButton());
        });
        windows.OpenPresetSettings(presetState);
        ExpectRunEndedByTheUser();
        EXPECT_EQ(owner.useGlobal, row.useGlobalAfter);
        EXPECT_EQ(owner.loads, row.loads);
    }
}

} // namespace
