/*
 * Opens the automation settings pane in a native test window, clicks its check boxes and compares
 * the boxes with the settings behind them. The controls come in a fixed order: the use-global box
 * if a flag is given, the "all" box, then one box per row. Open records where the "all" box
 * stands, and the box helpers of the fixture count from there, so Open must run first. The last
 * test saves the window as pictures and compares pixels, to see the background fill and the look
 * of locked boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "audio/plugin/CAutomationSetting.h"
#include "editor/settings/CAutomationSettingsPane.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CParamInfo.h"
#include "gui/NativeServices.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/SettingsPanesTestSupport.h"
#include "tests/support/PngCompare.h"
#include "widgets/gui/CGUISysParamCheckBox.h"

namespace {

using namespace Orvex;
using namespace Orvex::Audio::Plugin;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using SettingsPanesTest::Click;
using SettingsPanesTest::CPaneWindow;

using CSettings = EditorTest::CObjectsVector<IAutomationSetting, CAutomationSetting>;

/// Output parameters named "Out 1", "Out 2", ... and as many settings, enabled as given.
struct CPaneInputs
{
    // The number of settings follows the list and the number of parameters is given separately, so
    // a test can make the two differ.
    CPaneInputs(std::initializer_list<bool> enabled, int parameters)
    {
        for (bool on : enabled)
            settings.Add().SetEnabled(on);
        for (int i = 0; i < parameters; ++i)
        {
            auto& param = outputs.Add();
            const std::string name = "Out " + std::to_string(i + 1);
            // The name must outlive this statement, as the description is built from its character
            // pointer; it lives until the end of the loop pass.
            param.GetParamInfo().CopyFrom(
                DataModel::Objects::CParamInfo(2, 0.0f, 1.0f, 0.0f, name.c_str(), "", "", nullptr, true));
        }
    }
    CSettings settings;
    EditorTest::COutputParams outputs;
};

class AutomationPane : public ::testing::Test
{
protected:
    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void Open(CPaneInputs& inputs, Core::TValue<bool>* useGlobal)
    {
        pane = std::make_unique<CAutomationSettingsPane>(inputs.outputs, inputs.settings, useGlobal);
        pane->SetSize(Core::C2DSize(560, 360));
        pane->SetPosition(Core::C2DPoint(10, 10));
        ASSERT_TRUE(pane->CreateInWidget(window.container));
        // Index of the "all" box: the use-global box takes index 0 when there is a flag and is
        // missing otherwise.
        first = useGlobal != nullptr ? 1 : 0;
    }
    // The cast is to a reference, so a control of another kind throws and fails the test instead
    // of yielding a null pointer.
    CGUISysParamCheckBox& Box(int index) { return dynamic_cast<CGUISysParamCheckBox&>(pane->GetControlAt(index)); }
    CGUISysParamCheckBox& AllBox() { return Box(first); }
    // With a flag, row 0 is control 2; without one it is control 1.
    CGUISysParamCheckBox& RowBox(int row) { return Box(first + 1 + row); }

    // Declared before the pane, so that the pane is destroyed first, while the window it was
    // created in still exists.
    CPaneWindow window;
    std::unique_ptr<CAutomationSettingsPane> pane;
    int first = 0;
};

TEST_F(AutomationPane, AllParametersIsAnActionThatSetsEveryRowButShowsNone)
{
    // Mixed states, so that neither "all on" nor "all off" would describe the rows.
    CPaneInputs inputs({true, false, true}, 3);
    Open(inputs, nullptr);
    // The "all" box and three rows; without a flag there is no use-global box.
    ASSERT_EQ(pane->GetControlCount(), 4);
    EXPECT_FALSE(AllBox().IsChecked()) << "unticked whatever the rows show";
    EXPECT_TRUE(RowBox(0).IsChecked());
    EXPECT_FALSE(RowBox(1).IsChecked());
    // The "all" box starts unticked, so applying its state during the build would have switched
    // this setting off.
    EXPECT_TRUE(inputs.settings.GetAt(2).IsEnabled()) << "building pushes nothing into the rows";

    Click(AllBox());
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(inputs.settings.GetAt(i).IsEnabled());
        EXPECT_TRUE(RowBox(i).IsChecked());
    }
    // The second click unticks the box, and the rows follow it down as they followed it up.
    Click(AllBox());
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(inputs.settings.GetAt(i).IsEnabled());
        EXPECT_FALSE(RowBox(i).IsChecked());
    }

    // A single row changes its own setting and leaves its neighbours and the "all" box alone.
    Click(RowBox(1));
    EXPECT_FALSE(inputs.settings.GetAt(0).IsEnabled());
    EXPECT_TRUE(inputs.settings.GetAt(1).IsEnabled());
    EXPECT_FALSE(inputs.settings.GetAt(2).IsEnabled());
    EXPECT_FALSE(AllBox().IsChecked());
}

TEST_F(AutomationPane, RowsAreTheSmallerOfSettingsAndParameters)
{
    // The number of rows is the smaller of the two counts, and each side is the smaller one in at
    // least one case.
    const struct
    {
        const char* name;
        int settings;
        int parameters;
        int rows;
    } cases[] = {{"more settings", 4, 2, 2}, {"more parameters", 1, 3, 1}, {"no parameters", 2, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPaneInputs inputs({}, c.parameters);
        // Added here because the initializer list of the constructor cannot take a count known at
        // run time.
        for (int i = 0; i < c.settings; ++i)
            inputs.settings.Add().SetEnabled(false);
        Open(inputs, nullptr);
        EXPECT_EQ(pane->GetControlCount(), 1 + c.rows);
        // Header (3 labels), "All Parameters " and one name per row.
        EXPECT_EQ(pane->GetLabelCount(), 4 + c.rows);
        // Settings without a row stay off: with four settings and two parameters the click
        // switches on 0 and 1, while 2 and 3 keep false. With no parameters it changes nothing.
        Click(AllBox());
        for (int i = 0; i < c.settings; ++i)
            EXPECT_EQ(inputs.settings.GetAt(i).IsEnabled(), i < c.rows) << "row " << i;
        // Otherwise the next Open would build a new pane while the old one still existed, after
        // the inputs of the old one had gone.
        pane.reset();
    }
}

TEST_F(AutomationPane, UseGlobalSettingLocksEveryOtherBoxAndKeepsTheirStates)
{
    CPaneInputs inputs({true, false}, 2);
    Core::TValue<bool> useGlobal(true);
    Open(inputs, &useGlobal);
    ASSERT_EQ(pane->GetControlCount(), 4);
    // The lock targets are the "all" box and the two rows. The use-global box is left out, as a
    // locked one could not be unticked again.
    EXPECT_EQ(pane->GetLockTargetCount(), 3);
    EXPECT_TRUE(Box(0).IsChecked());
    EXPECT_TRUE(Box(0).IsEnabled()) << "the use-global box is never locked";
    for (int i = 1; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Box(i).IsEnabled());
        // Asks the native control too, since the flag of the wrapper alone would not show that the
        // user is locked out.
        EXPECT_EQ(objc_msgSend<BOOL>(SettingsPanesTest::Native(Box(i)), SettingsPanesTest::S("isEnabled")), NO);
    }
    EXPECT_TRUE(RowBox(0).IsChecked());
    EXPECT_FALSE(RowBox(1).IsChecked());

    // Unticking writes the flag and unlocks the boxes, but the two settings keep the values they
    // had before the lock.
    Click(Box(0));
    EXPECT_FALSE(useGlobal.GetValue());
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(Box(i).IsEnabled()) << i;
    EXPECT_TRUE(inputs.settings.GetAt(0).IsEnabled());
    EXPECT_FALSE(inputs.settings.GetAt(1).IsEnabled());

    Click(Box(0));
    EXPECT_TRUE(useGlobal.GetValue());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(Box(i).IsEnabled()) << i;
    EXPECT_TRUE(RowBox(0).IsChecked());
}

TEST_F(AutomationPane, RebuildingLeavesOneSetOfControlsAndLockTargets)
{
    CPaneInputs inputs({true, false}, 2);
    Core::TValue<bool> useGlobal(false);
    Open(inputs, &useGlobal);
    // The counts of the first build are the measure for the second; controls or labels left over
    // by Destroy would raise them.
    const int controls = pane->GetControlCount();
    const int labels = pane->GetLabelCount();
    const int values = pane->GetValueCount();
    EXPECT_EQ(pane->GetLockTargetCount(), 3);

    pane->Destroy();
    EXPECT_EQ(pane->GetControlCount(), 0);
    EXPECT_EQ(pane->GetLabelCount(), 0);
    EXPECT_EQ(pane->GetValueCount(), 0);
    EXPECT_EQ(pane->GetLockTargetCount(), 0);
    // Changed while no controls exist, so the new row can be ticked only if the rebuild reads the
    // setting again.
    inputs.settings.GetAtMutable(1).SetEnabled(true);

    ASSERT_TRUE(pane->CreateInWidget(window.container));
    EXPECT_EQ(pane->GetControlCount(), controls);
    EXPECT_EQ(pane->GetLabelCount(), labels);
    EXPECT_EQ(pane->GetValueCount(), values);
    EXPECT_EQ(pane->GetLockTargetCount(), 3);
    EXPECT_TRUE(RowBox(1).IsChecked()) << "the rows are built from the current settings";

    // The old flag binding is gone: ticking the flag locks only the new set.
    Click(Box(0));
    EXPECT_TRUE(useGlobal.GetValue());
    EXPECT_FALSE(AllBox().IsEnabled());
}

} // namespace

namespace {

using namespace Orvex;
using SettingsPanesTest::Native;
using SettingsPanesTest::S;

/// The window's picture, through the stand-in's PNG writer.
OrvexTest::CRgbaImage Picture(CPaneWindow& window, const char* name)
{
    const std::string path = ::testing::TempDir() + name;
    // EXPECT rather than ASSERT, because a function that returns a value cannot use the plain
    // return of ASSERT.
    EXPECT_TRUE(OrvexWindowWritePNG(static_cast<NSWindow*>(window.NativeWindow()), path.c_str()));
    OrvexTest::CRgbaImage image;
    std::string error;
    EXPECT_TRUE(OrvexTest::ReadPng(path, image, &error)) << error;
    return image;
}

/// The part of the picture under the widget (top-left window coordinates of its view).
OrvexTest::CRgbaImage Under(const OrvexTest::CRgbaImage& picture, CPaneWindow& window, GUI::IWidget& widget)
{
    id view = Native(widget);
    NSRect const bounds = objc_msgSend<NSRect>(view, S("bounds"));
    // A nil target view converts to window coordinates. Two opposite corners are converted because
    // in a flipped view the origin is the upper corner, not the lower one; the smaller x and y
    // then give the lower left corner in both cases.
    NSPoint const a = objc_msgSend<NSPoint>(view, S("convertPoint:toView:"), bounds.origin, nil);
    NSPoint const b = objc_msgSend<NSPoint>(
        view, S("convertPoint:toView:"),
        NSMakePoint(bounds.origin.x + bounds.size.width, bounds.origin.y + bounds.size.height), nil);
    NSRect const inWindow = NSMakeRect(std::min(a.x, b.x), std::min(a.y, b.y), bounds.size.width, bounds.size.height);
    (void)window;
    // Window coordinates count from the bottom of the picture.
    const int top = picture.height - int(inWindow.origin.y + inWindow.size.height);
    // Example: in a picture 400 high, a view with its lower edge at 50 and a height of 20 starts
    // at row 400 - 70 = 330.
    OrvexTest::CRgbaImage part;
    part.width = int(inWindow.size.width);
    part.height = int(inWindow.size.height);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
        {
            // Four bytes per pixel are copied, row by row from the top. Nothing is clipped, so the
            // widget must lie inside the picture.
            const std::uint8_t* p = picture.At(int(inWindow.origin.x) + x, top + y);
            part.pixels.insert(part.pixels.end(), p, p + 4);
        }
    return part;
}

} // namespace

TEST_F(AutomationPane, ShowsTheTextBackgroundAndGreysLockedBoxesOut)
{
    CPaneInputs inputs({true, true}, 2);
    Core::TValue<bool> useGlobal(false);
    Open(inputs, &useGlobal);
    // Taken before the click, so that both pictures show the same ticked rows and differ in the
    // lock.
    const OrvexTest::CRgbaImage enabled = Picture(window, "automation-pane-enabled.png");
    Click(Box(0));
    ASSERT_FALSE(RowBox(0).IsEnabled());
    const OrvexTest::CRgbaImage locked = Picture(window, "automation-pane-locked.png");

    // The background host's lower right corner shows nothing but its fill.
    const Graphics::CColor background = GUI::GetSystemColor(2);
    const Core::C2DSize host = pane->GetBackgroundHost().GetSize();
    // Keeps the sample point, three pixels in from the right and lower edges, inside the host.
    ASSERT_GT(host.width, 40);
    ASSERT_GT(host.height, 10);
    OrvexTest::CRgbaImage corner = Under(enabled, window, pane->GetBackgroundHost());
    const std::uint8_t* pixel = corner.At(host.width - 3, host.height - 3);
    EXPECT_EQ(pixel[0], background.r);
    EXPECT_EQ(pixel[1], background.g);
    EXPECT_EQ(pixel[2], background.b);
    // So does the pane's own lower right corner: the host covers what the pane shows.
    const OrvexTest::CRgbaImage whole = Under(enabled, window, *pane);
    // The pane is 560 by 360, as Open sets it, so this is pixel 557, 357.
    const std::uint8_t* paneCorner = whole.At(560 - 3, 360 - 3);
    EXPECT_EQ(paneCorner[0], background.r);
    EXPECT_EQ(paneCorner[1], background.g);
    EXPECT_EQ(paneCorner[2], background.b);

    EXPECT_NE(OrvexTest::ComparePictures(Under(enabled, window, RowBox(0)), Under(locked, window, RowBox(0))), "")
        << "a locked box looks different";
    // This box is not locked, so the difference comes from its tick and not from greying.
    EXPECT_NE(OrvexTest::ComparePictures(Under(enabled, window, Box(0)), Under(locked, window, Box(0))), "")
        << "the use-global box itself is ticked now";
}
