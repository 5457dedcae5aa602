/*
 * Checks the table that maps MIDI controllers to parameters, one row per setting, with an All row
 * above it. A test fills settings and parameters, opens the pane on them and then works either on
 * the controls or on the last received message. Changes are read back from the settings, which the
 * pane writes directly. Learn is the one path that runs from the message into a row, first when it
 * is pressed and again when a message arrives. The inputs must stay alive as long as the pane that
 * refers to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/plugin/CMIDICCSetting.h"
#include "editor/settings/CMIDICCSettingsPane.h"
#include "core/CEventProvider.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CParamInfo.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/SettingsPanesTestSupport.h"
#include "widgets/gui/CGUISysParamCheckBox.h"

namespace {

using namespace Orvex;
using namespace Orvex::Audio::Plugin;
using namespace SettingsPanesTest;
using DataModel::GUIWidgets::CGUISysParamCheckBox;

/// The last received message as the dialog's proxy shows it: set by hand, then refreshed.
class CLastMessage : public IConstMIDICCMessage
{
public:
    int GetChannel() const override { return channel; }
    int GetController() const override { return controller; }
    int GetValue() const override { return 0; }
    Core::IEventProvider& GetChangedEvent() const override { return changed; }
    unsigned GetChangeCount() const override { return changes; }
    // Channel and controller are both stored before the notification, so a listener that reads
    // them at once gets a matching pair.
    void Receive(int newChannel, int newController)
    {
        channel = newChannel;
        controller = newController;
        ++changes;
        changed.Notify();
    }

    // Writing these fields directly changes the message without telling anyone, which a test can
    // use to prepare a message from before the pane was opened.
    int channel = 1;
    int controller = 0;
    unsigned changes = 0;
    // Mutable because the const getter hands out a reference through which listeners connect.
    mutable Core::CEventProvider changed;
};

using CSettings = EditorTest::CObjectsVector<IMIDICCSetting, CMIDICCSetting>;

struct CPaneInputs
{
    // The settings share channel 3 and have controllers counting up from 10, so index 2 has 12 and
    // an untouched row can be told by its number.
    CPaneInputs(int settingCount, int parameterCount)
    {
        for (int i = 0; i < settingCount; ++i)
        {
            auto& setting = settings.Add();
            setting.SetChannel(3);
            setting.SetController(10 + i);
        }
        for (int i = 0; i < parameterCount; ++i)
        {
            const std::string name = "Param " + std::to_string(i + 1);
            // The range of -10 to 10 and the unit are what the minimum and maximum controls of a
            // row have to take over.
            parameters.Add().GetParamInfo().CopyFrom(
                DataModel::Objects::CParamInfo(2, -10.0f, 10.0f, 0.0f, name.c_str(), "dB", "", nullptr, true));
        }
    }
    CSettings settings;
    EditorTest::COutputParams parameters;
    CLastMessage message;
};

class MIDIPane : public ::testing::Test
{
protected:
    void Open(CPaneInputs& inputs, bool output, Core::TValue<bool>* useGlobal)
    {
        pane = std::make_unique<CMIDICCSettingsPane>(inputs.message, inputs.parameters, inputs.settings, useGlobal);
        // The direction is set before the controls are created, since the channel label and the
        // first value of the All channel depend on it.
        pane->SetOutput(output);
        pane->SetSize(Core::C2DSize(760, 380));
        ASSERT_TRUE(pane->CreateInWidget(window.container));
    }
    // The cast is to a reference, so a button of another type throws instead of giving null. The
    // row must exist.
    CGUISysParamCheckBox& Learn(int row) { return dynamic_cast<CGUISysParamCheckBox&>(*pane->GetRow(row).learnButton); }

    /// Inputs that outlive the pane.
    CPaneInputs& Inputs(int settings, int parameters)
    {
        // The pane refers to the old inputs, so it has to go before they are replaced.
        pane.reset();
        kept = std::make_unique<CPaneInputs>(settings, parameters);
        return *kept;
    }

    CPaneWindow window{800, 400};
    // Declared before the pane, so that at the end of a test the pane is destroyed first.
    std::unique_ptr<CPaneInputs> kept;
    std::unique_ptr<CMIDICCSettingsPane> pane;
};

// An input pane allows channel 0 and an output pane begins at 1, so the All channel starts at 0 or
// 1. The rows still show 3, which proves that this starting value is not written to them.
TEST_F(MIDIPane, InputAndOutputPanesDifferInTheirChannelRange)
{
    const struct
    {
        const char* name;
        bool output;
        const char* range;
        float allChannel;
    } cases[] = {{"input", false, "(0-16)", 0.0f}, {"output", true, "(1-16)", 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPaneInputs& inputs = Inputs(2, 2);
        Open(inputs, c.output, nullptr);
        // "Parameter Name", then "Channel" with its range.
        EXPECT_STREQ(pane->GetLabelText(1), "Channel");
        EXPECT_STREQ(pane->GetLabelText(2), c.range);
        EXPECT_EQ(pane->GetAllChannel()->GetValue(), c.allChannel);
        EXPECT_EQ(FieldText(*pane->GetAllControl(0)), c.output ? "1" : "0");
        EXPECT_EQ(pane->GetAllResponse()->GetValue(), 6.0f) << "Linear";
        EXPECT_EQ(FieldText(*pane->GetRow(0).channel), "3") << "rows show their settings";
        EXPECT_EQ(inputs.settings.GetAt(1).GetChannel(), 3) << "building pushes nothing";
        pane.reset();
    }
}

TEST_F(MIDIPane, TheAllRowReachesEveryRowOnEveryWrite)
{
    CPaneInputs& inputs = Inputs(3, 3);
    Open(inputs, true, nullptr);
    // Only row 0 differs from the All row, which already stands at 6. Writing 6 again must still
    // set the row, so the All row may not skip a value that looks unchanged.
    inputs.settings.GetAtMutable(0).SetCurve(DataModel::Objects::EParamValueCurve(2));
    pane->GetAllResponse()->SetValue(6.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(int(inputs.settings.GetAt(i).GetCurve()), 6) << "row " << i << ": also an unchanged value";

    pane->GetAllChannel()->SetValue(9.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(inputs.settings.GetAt(i).GetChannel(), 9) << "row " << i;
    EXPECT_EQ(inputs.settings.GetAt(2).GetController(), 12) << "the CC is no All column";

    // This control is the enable box. The rows are compared with its value after the click, so the
    // test does not depend on how it started.
    Click(*pane->GetAllControl(1));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(inputs.settings.GetAt(i).IsEnabled(), pane->GetAllEnable()->GetValue() != 0.0f) << "row " << i;
}

TEST_F(MIDIPane, LearnTakesTheLastMessageAndOnlyOneRowLearns)
{
    CPaneInputs& inputs = Inputs(3, 3);
    // Set directly and before the pane is opened, so no notification is sent: Learn has to fetch
    // the last message itself when pressed.
    inputs.message.channel = 7;
    inputs.message.controller = 64;
    Open(inputs, false, nullptr);

    Click(Learn(0));
    EXPECT_EQ(pane->GetRow(0).learn->GetValue(), 1.0f);
    EXPECT_TRUE(Learn(0).IsChecked()) << "pressing Learn leaves it on";
    EXPECT_EQ(inputs.settings.GetAt(0).GetChannel(), 7);
    EXPECT_EQ(inputs.settings.GetAt(0).GetController(), 64);

    // In this test the failure texts count rows from 1 while the indexes start at 0, so "row 1" is
    // index 0.
    Click(Learn(1));
    EXPECT_FALSE(Learn(0).IsChecked()) << "row 1 is released";
    EXPECT_TRUE(Learn(1).IsChecked());
    EXPECT_EQ(inputs.settings.GetAt(1).GetChannel(), 7) << "taken at once";
    EXPECT_EQ(inputs.settings.GetAt(1).GetController(), 64);

    // The message goes to index 1, which is learning. Index 0 keeps the 64 it took earlier, and
    // index 2 keeps its initial 12.
    inputs.message.Receive(2, 100);
    EXPECT_EQ(inputs.settings.GetAt(1).GetChannel(), 2) << "copied again after the refresh";
    EXPECT_EQ(inputs.settings.GetAt(1).GetController(), 100);
    EXPECT_EQ(inputs.settings.GetAt(0).GetController(), 64) << "row 1 no longer learns";
    EXPECT_EQ(inputs.settings.GetAt(2).GetController(), 12);
    EXPECT_TRUE(Learn(1).IsChecked()) << "a message does not stop learning";

    // A second click on the same button switches Learn off, so the next message, with controller
    // 1, leaves the 100 in place.
    Click(Learn(1));
    inputs.message.Receive(5, 1);
    EXPECT_EQ(inputs.settings.GetAt(1).GetController(), 100) << "pressed again: learning stops";
}

TEST_F(MIDIPane, UseGlobalSettingGreysOutTheTableAndKeepsLearnOn)
{
    CPaneInputs& inputs = Inputs(2, 2);
    Core::TValue<bool> useGlobal(false);
    Open(inputs, true, &useGlobal);
    // Three All controls and seven per row.
    EXPECT_EQ(pane->GetLockTargetCount(), 3 + 2 * 7);
    Click(Learn(1));
    ASSERT_TRUE(Learn(1).IsChecked());

    // With a global flag passed in, its check box is the first control of the pane. It is no lock
    // target and must stay enabled.
    auto& flagBox = dynamic_cast<CGUISysParamCheckBox&>(pane->GetControlAt(0));
    Click(flagBox);
    EXPECT_TRUE(useGlobal.GetValue());
    EXPECT_TRUE(NativeEnabled(flagBox));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(NativeEnabled(*pane->GetAllControl(i))) << "All control " << i;
    for (int r = 0; r < 2; ++r)
    {
        SCOPED_TRACE(r);
        const auto& row = pane->GetRow(r);
        // These five and the minimum and maximum below make up the seven lock targets of a row.
        // Those two are asked for their own state, not that of a native control.
        for (GUI::IWidget* control : {row.channel, row.controller, row.enable, row.learnButton, row.response})
            EXPECT_FALSE(NativeEnabled(*control));
        EXPECT_FALSE(row.minimum->IsEnabled());
        EXPECT_FALSE(row.maximum->IsEnabled());
    }
    // Locking disables the button but keeps its state, so the learning row is still the same one
    // after unlocking.
    EXPECT_TRUE(Learn(1).IsChecked()) << "a Learn that was on stays on";
    EXPECT_EQ(pane->GetRow(1).learn->GetValue(), 1.0f);
    OrvexWindowWritePNG(static_cast<NSWindow*>(window.NativeWindow()),
                        (::testing::TempDir() + "midi-pane-locked.png").c_str());

    Click(flagBox);
    EXPECT_TRUE(NativeEnabled(*pane->GetRow(0).channel));
    EXPECT_TRUE(pane->GetRow(0).minimum->IsEnabled());
}

TEST_F(MIDIPane, RowsAreTheSmallerCountAndMinMayExceedMax)
{
    // A row needs both a setting and a parameter: 3 settings with 1 parameter give 1 row, and 0
    // settings give none.
    const struct
    {
        const char* name;
        int settings, parameters, rows;
    } cases[] = {{"more settings", 3, 1, 1}, {"more parameters", 1, 4, 1}, {"none", 0, 2, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPaneInputs& inputs = Inputs(c.settings, c.parameters);
        Open(inputs, false, nullptr);
        EXPECT_EQ(pane->GetRowCount(), c.rows);
        pane.reset();
    }

    CPaneInputs& inputs = Inputs(1, 1);
    Open(inputs, false, nullptr);
    auto& minimum = pane->GetRow(0).minimum->GetControl();
    auto& maximum = pane->GetRow(0).maximum->GetControl();
    EXPECT_EQ(minimum.GetParam().GetInfo().GetMin(), -10.0f) << "the parameter's range";
    EXPECT_STREQ(minimum.GetParam().GetInfo().GetUnit(), "dB");
    // The maximum goes to -5 first and the minimum to 4 after it. Both are stored as given, so
    // neither control limits the other.
    maximum.GetParam().SetValue(-5.0f);
    minimum.GetParam().SetValue(4.0f);
    EXPECT_EQ(inputs.settings.GetAt(0).GetMin(), 4.0f);
    EXPECT_EQ(inputs.settings.GetAt(0).GetMax(), -5.0f);
}

TEST_F(MIDIPane, RebuildingLeavesOneSetOfControlsAndLockTargets)
{
    CPaneInputs& inputs = Inputs(2, 2);
    Core::TValue<bool> useGlobal(false);
    Open(inputs, false, &useGlobal);
    const int controls = pane->GetControlCount();
    const int labels = pane->GetLabelCount();
    const int values = pane->GetValueCount();
    const int targets = pane->GetLockTargetCount();
    // Learning is switched on before the rebuild, so a connection left over from the old controls
    // would show up when the next message arrives.
    Click(Learn(0));

    pane->Destroy();
    EXPECT_EQ(pane->GetControlCount(), 0);
    EXPECT_EQ(pane->GetValueCount(), 0);
    ASSERT_TRUE(pane->CreateInWidget(window.container));
    EXPECT_EQ(pane->GetControlCount(), controls);
    EXPECT_EQ(pane->GetLabelCount(), labels);
    EXPECT_EQ(pane->GetValueCount(), values);
    EXPECT_EQ(pane->GetLockTargetCount(), targets);
    EXPECT_FALSE(Learn(0).IsChecked()) << "every Learn starts off";
    // The click above copied the message's initial controller 0 over the row's 10. Controller 99
    // arrives after the rebuild and must not replace it.
    const int learned = inputs.settings.GetAt(0).GetController();
    inputs.message.Receive(9, 99);
    EXPECT_EQ(inputs.settings.GetAt(0).GetController(), learned) << "nothing of the old build learns";
}

} // namespace
