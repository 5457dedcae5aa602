/*
 * Drives the plug-in's settings dialog in a native macOS window and checks its tabs, its modal
 * result, its stored view state, its layout and its painted background. RunModal does not return
 * until the run is over, so a test first queues the user's clicks and keys as script steps and
 * then starts the run. The steps left over afterwards tell whether the action ended the run or the
 * script ran dry. Open must come before any step that aims at a button, because the click points
 * are worked out from the window as it stands.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/NativeServices.h"
#include "gui/osx/OSXSystemServices.h"
#include "serialization/CMemDataObject.h"
#include "tests/editor/SettingsDialogTestSupport.h"
#include "tests/support/PngCompare.h"

namespace {

using namespace Orvex;
using namespace SettingsDialogTest;
using Audio::Plugin::CPluginSettingsDialog;

// The screens, the modal script and the modal messages are global state shared by all tests of the
// process, so they are set or cleared both before and after each test.
class SettingsDialog : public ::testing::Test
{
protected:
    SettingsDialog()
    {
        NSApplicationLoad();
        // The test's thread has no autorelease pool of its own outside an application event loop;
        // this one collects what AppKit autoreleases during the test.
        pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
        NSRect const screen = NSMakeRect(0, 0, 1280, 800);
        OrvexSetScreens(&screen, 1);
        OrvexModalScriptClear();
        OrvexModalClearMessages();
    }
    ~SettingsDialog() override
    {
        // The dialog has to go before the pool is released, since closing native objects can
        // autorelease more. Left to the member's own destructor, it would go too late.
        dialog.reset();
        objc_msgSend(pool, S("release"));
        OrvexSetScreens(nullptr, 0);
        OrvexModalScriptClear();
        OrvexModalClearMessages();
    }

    /// Creates the dialog over new inputs as the editor does: hidden, created, centred, shown.
    CPluginSettingsDialog& Open(int inputCount, int outputCount, int automationCount = -1)
    {
        // The old dialog was made from the old inputs, which the next line destroys, so it must go
        // first.
        dialog.reset();
        inputs = std::make_unique<CDialogInputs>(inputCount, outputCount, automationCount);
        dialog = inputs->MakeDialog();
        // Kept hidden until it is centred, so that the window does not appear in one place and
        // jump to another.
        dialog->SetVisible(false);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
        // reference.
        EXPECT_TRUE(dialog->CreateWithNativeParent(nullptr));
        dialog->SetTitle("Ambrel Current Preset Settings");
        GUI::CWindowBase::Center(*dialog);
        dialog->SetVisible(true);
        return *dialog;
    }
    id NativeWindow() { return static_cast<id>(dialog->GetNativeHandle()); }
    /// The pane of the tab, when every tab is shown.
    Audio::Plugin::CSettingsPane& Pane(int tab)
    {
        // The index counts the full set of tabs. With no MIDI inputs, tab 1 of the dialog is MIDI
        // Output while entry 1 here is still the MIDI Input pane, so callers need at least one
        // input and one output.
        Audio::Plugin::CSettingsPane* const panes[] = {&dialog->GetGeneralPane(), &dialog->GetMIDIInputPane(),
                                                       &dialog->GetMIDIOutputPane(), &dialog->GetAutomationPane()};
        return *panes[tab];
    }

    id pool;
    // Declared before the dialog, so that the dialog made from the inputs is destroyed first.
    std::unique_ptr<CDialogInputs> inputs;
    std::unique_ptr<CPluginSettingsDialog> dialog;
};

TEST_F(SettingsDialog, ShowsTheTabsThatItsSettingsCall)
{
    // MIDI Input needs an input count above 0, while MIDI Output and Automation Output come as a
    // pair when the output count is above 0. So the counts 1, 2, 0 show all four tabs, and 1, 0, 2
    // show two.
    const struct
    {
        const char* name;
        int inputs, outputs, automation;
        const char* tabs;
    } rows[] = {
        {"every setting", 3, 2, 2, "General|MIDI Input|MIDI Output|Automation Output"},
        {"no output parameters", 3, 0, 0, "General|MIDI Input"},
        {"empty settings", 0, 0, 0, "General"},
        {"outputs only", 0, 2, 2, "General|MIDI Output|Automation Output"},
        {"automation follows the MIDI outputs, not its own count", 1, 2, 0,
         "General|MIDI Input|MIDI Output|Automation Output"},
        {"no automation tab without MIDI outputs", 1, 0, 2, "General|MIDI Input"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Open(row.inputs, row.outputs, row.automation);
        EXPECT_EQ(TabLabels(dialog->GetTabView()), row.tabs);
        EXPECT_EQ(NativeSelectedTab(dialog->GetTabView()), 0) << "the first tab is selected";
        dialog.reset();
    }
}

TEST_F(SettingsDialog, OnlyOkEndsTheRunWithTrue)
{
    enum EAction
    {
        kOk,
        kCancel,
        kEscape,
        kCloseButton,
    };
    const struct
    {
        const char* name;
        EAction action;
        bool result;
    } rows[] = {
        {"Ok", kOk, true},
        {"Cancel", kCancel, false},
        {"Escape", kEscape, false},
        {"close button", kCloseButton, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Open(2, 1);
        switch (row.action)
        {
            case kOk:
                AddClick(ScreenMiddle(dialog->GetOkButton()));
                break;
            case kCancel:
                AddClick(ScreenMiddle(dialog->GetCancelButton()));
                break;
            case kEscape:
                AddEscape();
                break;
            case kCloseButton:
                AddClick(CloseButtonPoint(NativeWindow()));
                break;
        }
        AddWait(); // left over when the action ended the run
        EXPECT_EQ(dialog->RunModal(), row.result);
        EXPECT_FALSE(dialog->IsCreated()) << "the window was closed";
        // Two steps were queued. If the action ends the run, the wait remains and 1 is left; if it
        // does nothing, the wait is played too and 0 are left.
        EXPECT_EQ(OrvexModalScriptStepsLeft(), 1u) << "the action ended the run, not the end of the script";
        EXPECT_EQ(OrvexModalMessageCount(), 0u);
        EXPECT_EQ(TabLabels(dialog->GetTabView()), "") << "closing took the panes out of the tab view";
        OrvexModalScriptClear();
        dialog.reset();
    }
}

TEST_F(SettingsDialog, CreatedAgainItsButtonsStillEndTheRunWithTheirResults)
{
    Open(2, 1);
    AddClick(ScreenMiddle(dialog->GetOkButton()));
    // The run has to be over and the window closed before the same dialog object can be created
    // again.
    ASSERT_TRUE(dialog->RunModal());

    // The commands made by the first creation serve the later ones.
    ASSERT_TRUE(dialog->CreateWithNativeParent(nullptr));
    EXPECT_EQ(TabLabels(dialog->GetTabView()), "General|MIDI Input|MIDI Output|Automation Output");
    AddClick(ScreenMiddle(dialog->GetCancelButton()));
    EXPECT_FALSE(dialog->RunModal());

    ASSERT_TRUE(dialog->CreateWithNativeParent(nullptr));
    AddClick(ScreenMiddle(dialog->GetOkButton()));
    AddWait();
    EXPECT_TRUE(dialog->RunModal());
    // The first two runs used up their single clicks, so the step left is the wait queued for this
    // run.
    EXPECT_EQ(OrvexModalScriptStepsLeft(), 1u);
    EXPECT_EQ(OrvexModalMessageCount(), 0u);
    // Otherwise the leftover wait would be played before the Escape of the next run.
    OrvexModalScriptClear();

    // An Ok of an earlier run is no answer of this one.
    ASSERT_TRUE(dialog->CreateWithNativeParent(nullptr));
    AddEscape();
    // The run before this one returned true, so a result carried over from it would show here.
    EXPECT_FALSE(dialog->RunModal());
    EXPECT_FALSE(dialog->IsCreated());
}

TEST_F(SettingsDialog, TheTabChosenInARunIsItsViewState)
{
    Open(2, 1);
    // Picked in the native view and not through SelectTab, so the dialog has to learn of the
    // change from the native side.
    OrvexUserPickTab(static_cast<NSTabView*>(dialog->GetTabView().GetNativeView()), 2);
    AddEscape();
    EXPECT_FALSE(dialog->RunModal());

    Serialization::CMemDataObject state;
    // The window is closed and its tab view empty by now, so the index must come from what the
    // dialog remembered.
    ASSERT_TRUE(dialog->Serialize(state));
    // Starting at -1 makes a value that was never read differ from both expected ones.
    int version = -1;
    int tab = -1;
    EXPECT_TRUE(state.ReadInt("v", version));
    EXPECT_TRUE(state.ReadInt("tab", tab));
    EXPECT_EQ(version, 0);
    EXPECT_EQ(tab, 2);

    dialog.reset();
    Open(2, 1);
    EXPECT_TRUE(dialog->Deserialize(state));
    EXPECT_EQ(NativeSelectedTab(dialog->GetTabView()), 2);
}

TEST_F(SettingsDialog, AStoredTabIsTakenOnlyWhenBothValuesReadAndTheTabExists)
{
    // Open(2, 1) gives four tabs, so 0 to 3 exist. The read column is about the two values being
    // present, not about the tab being taken: 4 and -1 read well, yet tab 0 stays selected.
    const struct
    {
        const char* name;
        bool writeVersion;
        bool writeTab;
        int tab;
        bool read;
        int selected;
    } rows[] = {
        {"existing tab", true, true, 1, true, 1},         {"last tab", true, true, 3, true, 3},
        {"tab beyond the count", true, true, 4, true, 0}, {"negative tab", true, true, -1, true, 0},
        {"no version", false, true, 1, false, 0},         {"no tab", true, false, 1, false, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Serialization::CMemDataObject state;
        if (row.writeVersion)
            state.WriteInt("v", 0);
        if (row.writeTab)
            state.WriteInt("tab", row.tab);
        Open(2, 1);
        EXPECT_EQ(dialog->Deserialize(state), row.read);
        EXPECT_EQ(NativeSelectedTab(dialog->GetTabView()), row.selected);
        // Saved after the window closed, as the editor does.
        AddEscape();
        // The result does not matter here; the Escape is there to close the window.
        dialog->RunModal();
        ASSERT_FALSE(dialog->IsCreated());
        Serialization::CMemDataObject saved;
        dialog->Serialize(saved);
        int tab = -1;
        saved.ReadInt("tab", tab);
        EXPECT_EQ(tab, row.selected) << "an ignored index is not kept for later";
        dialog.reset();
    }
}

TEST_F(SettingsDialog, BuildingShowsTheWorkingCursorAndRestoresTheUsersCursor)
{
    id arrow = GUI::GetSystemCursor(0);
    id beam = GUI::GetSystemCursor(12);
    // The user's cursor is made something other than the arrow, so that going back to the arrow
    // instead of the earlier cursor would be noticed.
    objc_msgSend(beam, S("set"));
    ASSERT_NE(arrow, beam);
    Open(1, 1);
    EXPECT_EQ(GUI::GetCurrentCursor(), beam);
    // The current cursor outlives the dialog, so it is put back for later tests.
    objc_msgSend(arrow, S("set"));
}

TEST_F(SettingsDialog, TheTabViewSitsAboveTheButtonRowWithCancelRightOfOk)
{
    Open(3, 2);
    CBox const tabs = WindowBox(dialog->GetTabView());
    CBox const ok = WindowBox(dialog->GetOkButton());
    CBox const cancel = WindowBox(dialog->GetCancelButton());

    // Boxes are measured from the window's upper left corner, with y growing downwards. The tab
    // view starts at 4 and is 680 wide, so its right edge is at 684 and Cancel must end at 682.
    EXPECT_EQ(tabs.right - tabs.left, 680);
    EXPECT_EQ(tabs.bottom - tabs.top, 540);
    EXPECT_EQ(tabs.left, 4);
    EXPECT_EQ(tabs.top, 4);
    EXPECT_LE(tabs.bottom + 4, ok.top) << "the buttons are below the tab view";
    EXPECT_EQ(ok.top, cancel.top) << "one row";
    EXPECT_EQ(ok.right + 5, cancel.left) << "Cancel right of Ok, 5 apart";
    EXPECT_EQ(cancel.right + 2, tabs.right) << "the row is aligned right";

    NSRect const content = objc_msgSend<NSRect>(objc_msgSend<id>(NativeWindow(), S("contentView")), S("frame"));
    EXPECT_EQ(int(content.size.width), 4 + 680 + 4) << "the window follows its content";
    // Below the buttons come 2 for the row and 4 for the window's margin.
    EXPECT_EQ(int(content.size.height), cancel.bottom + 2 + 4);

    // The pictures are for looking at; the test checks no more than that they could be written.
    std::string const path = ::testing::TempDir() + "settings-dialog.png";
    EXPECT_TRUE(OrvexWindowWritePNG(static_cast<NSWindow*>(NativeWindow()), path.c_str()));
    dialog->GetTabView().SelectTab(1);
    std::string const midiPath = ::testing::TempDir() + "settings-dialog-midi-input.png";
    EXPECT_TRUE(OrvexWindowWritePNG(static_cast<NSWindow*>(NativeWindow()), midiPath.c_str()));
}

TEST_F(SettingsDialog, EveryPaneFillsWhatItsPageShowsWithTheTextBackground)
{
    const struct
    {
        const char* name;
        int inputs;
        // Whether the MIDI Input page is too tall for its view; its height grows with the number
        // of inputs.
        bool scrolls;
    } rows[] = {{"content smaller than the page", 3, false}, {"content taller than the page", 40, true}};
    const Graphics::CColor background = GUI::GetSystemColor(2);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Open(row.inputs, 2);
        for (int tab = 0; tab < dialog->GetTabCount(); ++tab)
        {
            SCOPED_TRACE(dialog->GetTabTitle(tab));
            dialog->GetTabView().SelectTab(tab);
            Audio::Plugin::CSettingsPane& pane = Pane(tab);
            id scroll = static_cast<id>(pane.GetNativeView());
            // The content size of a scroll view leaves out its scrollers, so it is the area where
            // the pane's background can be seen.
            const NSSize visible = objc_msgSend<NSSize>(scroll, S("contentSize"));
            const Core::C2DSize host = pane.GetBackgroundHost().GetSize();
            // A host smaller than the visible area would leave a strip in another colour at the
            // right or the bottom.
            EXPECT_GE(host.width, int(visible.width));
            EXPECT_GE(host.height, int(visible.height));
            if (row.scrolls && tab == 1)
            {
                EXPECT_GT(host.height, int(visible.height)) << "the rows below still scroll into view";
                EXPECT_EQ(host.width, int(visible.width)) << "nothing to scroll sideways";
            }

            std::string const path = ::testing::TempDir() + "settings-dialog-page-" + std::to_string(row.inputs) +
                                     "-inputs-tab-" + std::to_string(tab) + ".png";
            ASSERT_TRUE(OrvexWindowWritePNG(static_cast<NSWindow*>(NativeWindow()), path.c_str()));
            OrvexTest::CRgbaImage picture;
            std::string error;
            ASSERT_TRUE(OrvexTest::ReadPng(path, picture, &error)) << error;
            // The visible area's lower right corner, beside any scroller.
            CBox const box = WindowBox(pane);
            // Three pixels in from the corner, to stay off the edge. A pane at 10, 20 with a
            // visible area of 100 by 50 is sampled at 107, 67.
            const std::uint8_t* pixel = picture.At(box.left + int(visible.width) - 3, box.top + int(visible.height) - 3);
            EXPECT_EQ(pixel[0], background.r);
            EXPECT_EQ(pixel[1], background.g);
            EXPECT_EQ(pixel[2], background.b);
        }
        dialog.reset();
    }
}

} // namespace
