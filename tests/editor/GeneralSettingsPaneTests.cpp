/*
 * Drives the general settings pane through its native controls and compares what the fields show
 * with the values behind them. The fixture builds the pane in a real window from a skin path and
 * two optional values, and the presence of those values decides which rows appear. Clicks, typing
 * and scripted file dialogs then act as the user, and the tests read back the path, the flag and
 * the rate. Tests that open several configurations reset the pane in between.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "editor/settings/CGeneralSettingsPane.h"
#include "datamodel/CCaptureString.h"
#include "tests/editor/SettingsPanesTestSupport.h"

namespace {

using namespace Orvex;
using namespace Orvex::Audio::Plugin;
using namespace SettingsPanesTest;

class GeneralPane : public ::testing::Test
{
protected:
    // A null pointer leaves out the row of that value. The pane works on the caller's values
    // directly, so a test sees a change in its own variable. The size is set before the controls
    // are created.
    void Open(Core::TValue<bool>* useGlobal, Core::TValue<double>* rate)
    {
        pane = std::make_unique<CGeneralSettingsPane>(path, useGlobal, rate);
        pane->SetSize(Core::C2DSize(580, 300));
        ASSERT_TRUE(pane->CreateInWidget(window.container));
    }

    CPaneWindow window{620, 320};
    DataModel::Objects::CCaptureString path;
    // Declared last, so the pane is destroyed before the path it edits and the window it sits in.
    std::unique_ptr<CGeneralSettingsPane> pane;
};

TEST_F(GeneralPane, PresetAndGlobalConfigurationsShowTheirOwnRows)
{
    Core::TValue<bool> useGlobal(false);
    Core::TValue<double> rate(20.0);
    const struct
    {
        const char* name;
        Core::TValue<bool>* useGlobal;
        Core::TValue<double>* rate;
        int labels;
    } cases[] = {
        {"preset", &useGlobal, nullptr, 2},
        {"global", nullptr, &rate, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(c.useGlobal, c.rate);
        // A box exists exactly when its value was passed in.
        EXPECT_EQ(pane->GetUseGlobalBox() != nullptr, c.useGlobal != nullptr);
        EXPECT_EQ(pane->GetRefreshRateBox() != nullptr, c.rate != nullptr);
        // "Skin file path:" plus "Use global skin", or plus "Output data refresh rate:" and "Hz".
        EXPECT_EQ(pane->GetLabelCount(), c.labels);
        EXPECT_EQ(FieldText(pane->GetBrowseButton()), "Browse...");
        // The two lock targets are the path box and the Browse button; without the flag there is
        // nothing to lock them.
        EXPECT_EQ(pane->GetLockTargetCount(), c.useGlobal != nullptr ? 2 : 0);
        pane.reset();
    }
}

TEST_F(GeneralPane, UseGlobalSkinLocksThePathAndBrowseTogether)
{
    Core::TValue<bool> useGlobal(true);
    Open(&useGlobal, nullptr);
    ASSERT_NE(pane->GetUseGlobalBox(), nullptr);
    EXPECT_TRUE(pane->GetUseGlobalBox()->IsChecked());
    EXPECT_FALSE(NativeEnabled(pane->GetSkinPathBox()));
    EXPECT_FALSE(NativeEnabled(pane->GetBrowseButton()));
    EXPECT_TRUE(NativeEnabled(*pane->GetUseGlobalBox()));

    // One click must clear the flag and enable both controls again. The check box itself was never
    // locked, or the user could not get back.
    Click(*pane->GetUseGlobalBox());
    EXPECT_FALSE(useGlobal.GetValue());
    EXPECT_TRUE(NativeEnabled(pane->GetSkinPathBox()));
    EXPECT_TRUE(NativeEnabled(pane->GetBrowseButton()));
}

TEST_F(GeneralPane, TheRateBoxKeepsTheRateWithinItsRange)
{
    // The box shows whole numbers: 20.4 appears as 20.
    Core::TValue<double> rate(20.4);
    Open(nullptr, &rate);
    auto& box = *pane->GetRefreshRateBox();
    EXPECT_EQ(FieldText(box), "20");
    // The rows build on each other: 0 is raised to 1, 1000 is lowered to 500, 50 is kept, and
    // "abc" is no number, so the 50 of the row before comes back.
    const struct
    {
        const char* typed;
        double stored;
        const char* shown;
    } cases[] = {{"0", 1.0, "1"}, {"1000", 500.0, "500"}, {"50", 50.0, "50"}, {"abc", 50.0, "50"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Selecting the old text first makes the typed text replace it; otherwise "50" would be
        // added to what is there.
        box.SelectAllText();
        OrvexUserTypeText(c.typed);
        OrvexUserLeaveField();
        EXPECT_EQ(rate.GetValue(), c.stored);
        EXPECT_EQ(FieldText(box), c.shown);
    }
}

TEST_F(GeneralPane, BrowseReplacesThePathOnlyWhenConfirmed)
{
    const std::string existing = ::testing::TempDir() + "general-pane-skin.xml";
    std::ofstream(existing) << "<SKIN/>";
    path.SetValue(existing.c_str());
    Open(nullptr, nullptr);
    EXPECT_EQ(FieldText(pane->GetSkinPathBox()), existing);

    OrvexModalAnswer cancel;
    cancel.request = OrvexRequestOpenPanel;
    cancel.response = 0;
    ASSERT_TRUE(OrvexModalScriptAddAnswer(&cancel));
    Click(pane->GetBrowseButton());
    // No answer left proves that the click did open the dialog. Without this check, a button that
    // does nothing would pass as a cancelled one.
    EXPECT_EQ(OrvexModalScriptAnswersLeft(), 0u);
    EXPECT_STREQ(path.GetValue(), existing.c_str());
    EXPECT_EQ(FieldText(pane->GetSkinPathBox()), existing);

    OrvexModalAnswer confirm;
    confirm.request = OrvexRequestOpenPanel;
    confirm.response = 1;
    // The test does not create this file: the pane takes over the confirmed path as it is.
    confirm.path = "/skins/Other.xml";
    ASSERT_TRUE(OrvexModalScriptAddAnswer(&confirm));
    Click(pane->GetBrowseButton());
    EXPECT_EQ(OrvexModalScriptAnswersLeft(), 0u);
    EXPECT_STREQ(path.GetValue(), "/skins/Other.xml");
    EXPECT_EQ(FieldText(pane->GetSkinPathBox()), "/skins/Other.xml");
    std::remove(existing.c_str());
}

TEST_F(GeneralPane, RebuildingKeepsTheControlsAndOneSetOfLabelsAndLockTargets)
{
    Core::TValue<bool> useGlobal(false);
    Open(&useGlobal, nullptr);
    const int labels = pane->GetLabelCount();
    for (int build = 0; build < 2; ++build)
    {
        SCOPED_TRACE(build);
        // The same pane object is taken down and built again. Labels and lock targets must drop to
        // 0 in between, or the second build would add to the first.
        pane->Destroy();
        EXPECT_EQ(pane->GetLabelCount(), 0);
        EXPECT_EQ(pane->GetLockTargetCount(), 0);
        ASSERT_TRUE(pane->CreateInWidget(window.container));
        EXPECT_EQ(pane->GetLabelCount(), labels);
        EXPECT_EQ(pane->GetLockTargetCount(), 2);
    }
    // After two rebuilds one click must still reach the flag and lock the controls of the current
    // build.
    Click(*pane->GetUseGlobalBox());
    EXPECT_TRUE(useGlobal.GetValue());
    EXPECT_FALSE(NativeEnabled(pane->GetSkinPathBox()));
    EXPECT_FALSE(NativeEnabled(pane->GetBrowseButton()));
    OrvexWindowWritePNG(static_cast<NSWindow*>(window.NativeWindow()),
                        (::testing::TempDir() + "general-pane-locked.png").c_str());
}

} // namespace
