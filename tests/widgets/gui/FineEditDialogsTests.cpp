/*
 * Drives the fine edit dialogs through simulated clicks and keys and checks the result in two
 * places: the native panel, and the journal in which a parameter or string records "begin", "set
 * ..." and "end". The parameter dialog writes its value on Return, while the string dialog writes
 * after each keystroke; both hold one capture from opening to closing. Losing key status closes a
 * panel through a posted call, so the tests that depend on it pump the main loop before looking
 * again. The journals are cleared after setup, because the expectations compare the whole
 * sequence.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/osx/CLightWidgetAdapter.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/NativeWidgetsSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/CGUIImageParamKnob.h"
#include "widgets/gui/CGUIStringEditableViewer.h"
#include "widgets/gui/CGUISysParamFineEditDialog.h"
#include "widgets/gui/CGUISysStringFineEditDialog.h"
#include "widgets/gui/FineEditDialogs.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::DataModel::Controls::CParamControl;
using WidgetsTest::CJournalParam;
using WidgetsTest::CJournalString;
using WidgetsTest::CNativeWindowFixture;
using WidgetsTest::FieldText;
using WidgetsTest::PumpMainLoop;
using WidgetsTest::S;
using Journal = std::vector<std::string>;

namespace {

id Native(GUI::IWidget& widget) { return static_cast<id>(widget.GetNativeView()); }
id Panel(GUI::CWindow& dialog) { return static_cast<id>(dialog.GetNativeHandle()); }

// Sends the press without a release; the tests expect the panel to be closed as soon as this
// returns.
void PressEscape() { OrvexUserKeyDown("\x1b", nullptr, 53); }
/// Return pressed and released in the key window.
void PressReturn()
{
    OrvexUserKeyDown("\r", nullptr, 36);
    OrvexUserKeyUp("\r", nullptr, 36);
}

// Does nothing unless ORVEX_WIDGETS_PICTURES is set. With it set to "/tmp/p" and the name
// "fine_edit_dialog", the picture goes to "/tmp/p/fine_edit_dialog.png".
void SaveWindow(id window, char const* name)
{
    if (char const* folder = std::getenv("ORVEX_WIDGETS_PICTURES"))
        OrvexWindowWritePNG(static_cast<NSWindow*>(window), (std::string(folder) + "/" + name + ".png").c_str());
}

/// A host window with a gain parameter (-60..60 dB) at -6, a control on it, and a light widget
/// at (20, 30) from whose (5, 5) the dialog opens.
class ParamDialogTest : public ::testing::Test
{
protected:
    ParamDialogTest()
    {
        OrvexTest::DescribeGain(gain);
        gain.GetParamInfo().SetName("Gain");
        gain.SetValue(-6.0f);
        // SetValue above leaves entries in the journal, so it is emptied here and the first entry
        // a test sees comes from its own actions.
        gain.journal.clear();
        anchor.SetPosition(Core::C2DPoint(20, 30));
        host.CreateInWidget(fixture.container);
    }

    /// The opener's sequence, as a knob runs it.
    void Open()
    {
        // Destroys the previous dialog before the next is constructed. The assignment alone would
        // build the new one while the old one still lives, and an old dialog left open would end
        // its gesture after the new one exists.
        dialog.reset();
        dialog = std::make_unique<CGUISysParamFineEditDialog>(control);
        OpenFineEditDialog(*dialog, label, Core::C2DPoint(5, 5));
    }

    // The order of these members matters: each refers to ones declared above it, and destruction
    // runs in reverse. The dialog goes first, while the control and the parameter it ends its
    // gesture on are alive, and the native window goes last.
    CNativeWindowFixture fixture;
    CJournalParam gain;
    CParamControl control{gain};
    CGUIParamTextWidget label{gain};
    GUI::CLightWidgetAdapter anchor{&label, false};
    // A second name for the same adapter, not another widget.
    GUI::CLightWidgetAdapter& host = anchor;
    std::unique_ptr<CGUISysParamFineEditDialog> dialog;
};

} // namespace

TEST_F(ParamDialogTest, OpensATitledUtilityPanelAtTheMouseWithTheSelectedValueAndItsUnit)
{
    Open();
    id panel = Panel(*dialog);
    ASSERT_NE(panel, nil);
    SaveWindow(panel, "fine_edit_dialog");
    // 17 is 1 (titled) plus 16 (utility); the closable bit, 2, is absent.
    EXPECT_EQ(objc_msgSend<NSUInteger>(panel, S("styleMask")), NSUInteger(17)) << "titled, utility, not closable";
    // In AppKit button 1 is minimize and button 2 is zoom. Both must be present but hidden.
    EXPECT_TRUE(objc_msgSend<BOOL>(objc_msgSend<id>(panel, S("standardWindowButton:"), NSInteger(1)), S("isHidden")));
    EXPECT_TRUE(objc_msgSend<BOOL>(objc_msgSend<id>(panel, S("standardWindowButton:"), NSInteger(2)), S("isHidden")));
    // The panel is not a child window of the host, so its level has to be at least the host's for
    // it not to be ordered beneath it.
    EXPECT_EQ(objc_msgSend<id>(panel, S("parentWindow")), nil);
    EXPECT_GE(objc_msgSend<NSInteger>(panel, S("level")), objc_msgSend<NSInteger>(fixture.NativeWindow(), S("level")));
    EXPECT_STREQ(dialog->GetTitle(), "Gain");
    EXPECT_TRUE(dialog->IsFocused()) << "the panel is the key window";

    Core::C2DPoint mouse(5, 5);
    // Converts the point in place, from the label's coordinates to the screen's. It is the same
    // (5, 5) that Open() passes, so the panel's corner must land exactly on it.
    GUI::LightWidgetPointToScreen(&label, mouse);
    EXPECT_EQ(dialog->GetPosition().x, mouse.x);
    EXPECT_EQ(dialog->GetPosition().y, mouse.y);

    EXPECT_EQ(FieldText(Native(dialog->GetEditBox())), "-6.000000");
    EXPECT_STREQ(dialog->GetUnitLabel().GetTextViewer().GetValue(), "dB");
    EXPECT_TRUE(dialog->GetUnitLabel().GetDrawer().IsTransparent());
    const Core::C2DPoint box = dialog->GetEditBox().GetPosition();
    EXPECT_EQ(dialog->GetEditBox().GetSize().width, 75);
    EXPECT_EQ(dialog->GetEditBox().GetSize().height, 23);
    GUI::IWidget* labelHost = dialog->GetUnitLabel().GetHostWidget();
    ASSERT_NE(labelHost, nullptr);
    EXPECT_EQ(labelHost->GetPosition().x, box.x + 75 + 2) << "the unit right of the box, 2 pixels apart";
    EXPECT_EQ(labelHost->GetSize().width, dialog->GetUnitLabel().GetSize().width) << "as large as its text";
    EXPECT_EQ(gain.journal, Journal{"begin"}) << "the panel opens the gesture";
}

// The range ends at 60, so the typed 100 is written as "set 60". The text stays unclamped in the
// box until Return, and the write falls between the "begin" of the opening and the "end" of the
// closing.
TEST_F(ParamDialogTest, TypingAndReturnSetTheClampedValueAndCloseInsideOneGesture)
{
    Open();
    OrvexUserTypeText("100");
    EXPECT_EQ(FieldText(Native(dialog->GetEditBox())), "100") << "the whole text was selected";
    EXPECT_EQ(gain.journal, Journal{"begin"}) << "typing alone changes nothing";
    PressReturn();
    EXPECT_EQ(gain.journal, (Journal{"begin", "set 60", "end"}));
    EXPECT_FALSE(dialog->IsCreated()) << "closed";
    EXPECT_FALSE(gain.IsCaptured());
    EXPECT_FALSE(control.IsCaptured());
}

TEST_F(ParamDialogTest, EscapeAndTheLossOfKeyStatusCloseThePanel)
{
    {
        SCOPED_TRACE("left alone");
        Open();
        // Gives a close posted during the opening the chance to run; without the pump the check
        // below would pass even if one were pending.
        PumpMainLoop(0.05);
        EXPECT_TRUE(dialog->IsCreated()) << "opening hides the panel once; that is no loss of key status";
        EXPECT_EQ(gain.journal, Journal{"begin"});
    }
    {
        SCOPED_TRACE("Escape");
        dialog.reset(); // the dialog left alone ends its gesture
        // Has to follow the reset, which records an "end" of its own. The next block needs no
        // reset first, since Escape has already closed its dialog and ended the gesture.
        gain.journal.clear();
        Open();
        PressEscape();
        EXPECT_FALSE(dialog->IsCreated());
        EXPECT_EQ(gain.journal, (Journal{"begin", "end"}));
    }
    {
        SCOPED_TRACE("another window becomes key");
        gain.journal.clear();
        Open();
        ASSERT_TRUE(dialog->IsCreated());
        // Takes key status from the panel. The dialog stays created until the main loop runs,
        // hence the same checks before and after the pump.
        objc_msgSend(fixture.NativeWindow(), S("makeKeyWindow"));
        EXPECT_TRUE(dialog->IsCreated()) << "the close is posted";
        EXPECT_EQ(gain.journal, Journal{"begin"});
        PumpMainLoop(0.05);
        EXPECT_FALSE(dialog->IsCreated());
        EXPECT_EQ(gain.journal, (Journal{"begin", "end"}));
    }
}

TEST_F(ParamDialogTest, RebindingTheControlWhileOpenMakesBoxAndUnitFollow)
{
    // A local that dies before the fixture's control does, so the control must be connected to the
    // gain again before the test returns.
    CJournalParam trim;
    OrvexTest::Describe(trim, {2, 0, 10, 2.5f, "%"});
    Open();
    control.Connect(trim);
    EXPECT_EQ(FieldText(Native(dialog->GetEditBox())), "2.500000");
    EXPECT_STREQ(dialog->GetUnitLabel().GetTextViewer().GetValue(), "%");
    // Drops whatever the rebinding recorded. The "begin" expected below therefore comes from
    // entering the 7, not from the opening of the panel, which took place on the gain.
    trim.journal.clear();
    OrvexUserTypeText("7");
    PressReturn();
    EXPECT_EQ(trim.journal, (Journal{"begin", "set 7", "end"}));
    EXPECT_FLOAT_EQ(gain.GetValue(), -6.0f);
    control.Connect(gain); // the fixture's label and control end on the gain
}

TEST_F(ParamDialogTest, AnIntegerParameterShowsItsNumberWithoutDecimals)
{
    CJournalParam mode;
    OrvexTest::Describe(mode, {1, 0, 12, 3.0f});
    mode.GetParamInfo().SetValueToText(new DataModel::Objects::CParamValueToText("%.0f x", false, "{value}"), true);
    control.Connect(mode);
    Open();
    // The format "%.0f x" would give "3 x"; the box shows the number without the suffix, and
    // without the six decimals seen for the gain.
    EXPECT_EQ(FieldText(Native(dialog->GetEditBox())), "3");
    // The dialog goes while the parameter it edits still exists, and then the control, which
    // outlives this test's local parameter, is put back on the gain.
    dialog.reset();
    control.Connect(gain);
}

TEST_F(ParamDialogTest, DeletingAnOpenDialogClosesItsPanelAndEndsTheGestureOnce)
{
    Open();
    // The point is taken while the panel exists, 5 units in from its frame's lower left corner. It
    // also lies over the host window, which is how the check after the deletion can tell that the
    // panel has gone.
    const NSPoint inside = NSMakePoint(objc_msgSend<NSRect>(Panel(*dialog), S("frame")).origin.x + 5,
                                       objc_msgSend<NSRect>(Panel(*dialog), S("frame")).origin.y + 5);
    ASSERT_EQ(OrvexWindowAtScreenPoint(inside), Panel(*dialog));
    dialog.reset();
    EXPECT_EQ(gain.journal, (Journal{"begin", "end"}));
    EXPECT_EQ(OrvexWindowAtScreenPoint(inside), fixture.NativeWindow()) << "the panel is gone";
    EXPECT_FALSE(gain.IsCaptured());
    // Lets posted work run, to show that nothing adds a second "end" later.
    PumpMainLoop(0.02);
    EXPECT_EQ(gain.journal, (Journal{"begin", "end"}));
}

TEST_F(ParamDialogTest, AClosePostedBeforeTheDeletionDoesNothing)
{
    Open();
    objc_msgSend(fixture.NativeWindow(), S("makeKeyWindow")); // posts the close
    ASSERT_TRUE(dialog->IsCreated());
    dialog.reset();
    EXPECT_EQ(gain.journal, (Journal{"begin", "end"}));
    PumpMainLoop(0.05); // AddressSanitizer reports a posted close that reaches the deleted dialog
    EXPECT_EQ(gain.journal, (Journal{"begin", "end"}));
}

TEST_F(ParamDialogTest, OpensWithoutAHostAsATopLevelPanel)
{
    CGUIParamTextWidget loose(gain);
    ASSERT_EQ(loose.GetNativeWindow(), nullptr);
    dialog = std::make_unique<CGUISysParamFineEditDialog>(control);
    // With no native window behind the widget there is nothing to convert the point with, so (5,
    // 5) serves as the screen position itself.
    OpenFineEditDialog(*dialog, loose, Core::C2DPoint(5, 5));
    EXPECT_TRUE(dialog->IsCreated());
    EXPECT_EQ(dialog->GetPosition().x, 5);
    PressEscape();
    EXPECT_EQ(gain.journal, (Journal{"begin", "end"}));
}

TEST(CGUISysParamFineEditDialog, IsWhatADoubleClickOnAKnobOpensByDefault)
{
    CNativeWindowFixture fixture;
    CJournalParam level;
    OrvexTest::Describe(level, {2, 0, 1, 0.25f});
    level.GetParamInfo().SetName("Level");
    CGUIImageParamKnob knob(level);
    GUI::CLightWidgetAdapter host(&knob, false);
    host.SetPosition(Core::C2DPoint(40, 20));
    ASSERT_TRUE(host.CreateInWidget(fixture.container));

    WidgetsTest::LeftDoubleClick(knob.GetMouseControl(), WidgetsTest::CMouseEvent(3, 4));
    auto* dialog = dynamic_cast<CGUISysParamFineEditDialog*>(knob.GetMouseControl().GetFineEditDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsCreated());
    EXPECT_STREQ(dialog->GetTitle(), "Level");
    EXPECT_EQ(FieldText(Native(dialog->GetEditBox())), "0.250000");
    // Removes the "begin" recorded by the opening, so only the entries made by typing and Return
    // are compared.
    level.journal.clear();
    OrvexUserTypeText("0.75");
    PressReturn();
    EXPECT_EQ(level.journal, (Journal{"set 0.75", "end"})) << "the gesture began with the panel";
    EXPECT_FALSE(dialog->IsCreated());
}

TEST(CGUISysStringFineEditDialog, WritesEveryKeystrokeAndHoldsTheCaptureFromOpeningToClosing)
{
    CNativeWindowFixture fixture;
    CJournalString title;
    title.GetStringInfo().SetName("Title");
    title.SetValue("old");
    title.journal.clear();
    CGUISysStringFineEditDialog dialog(title);
    // Created hidden, brought to the front, then shown: here the test carries out the opening
    // steps itself instead of calling OpenFineEditDialog.
    dialog.SetVisible(false);
    ASSERT_TRUE(dialog.CreateWithNativeParent(fixture.NativeWindow()));
    dialog.BringToFront();
    dialog.SetVisible(true);
    EXPECT_STREQ(dialog.GetTitle(), "Title");
    EXPECT_EQ(title.journal, Journal{"begin"});

    OrvexUserTypeText("ab");
    EXPECT_EQ(title.journal, (Journal{"begin", "set a", "set ab"}));
    EXPECT_TRUE(title.IsCaptured());
    PressReturn();
    EXPECT_FALSE(dialog.IsCreated());
    // "set ab" appears twice: once from typing the b, once more from Return, which writes the text
    // again before the capture ends.
    EXPECT_EQ(title.journal, (Journal{"begin", "set a", "set ab", "set ab", "end"}));
    EXPECT_STREQ(title.GetValue(), "ab");
}

namespace {

/// A string "Name" (default "Untitled") shown by an editable viewer at (20, 30), 100 x 20.
class StringFieldTest : public ::testing::Test
{
protected:
    StringFieldTest()
    {
        name.GetStringInfo().SetName("Name");
        name.GetStringInfo().SetDefault("Untitled");
        name.SetValue("Ambrel");
        name.journal.clear();
        // Automatic sizing is switched off before the size is set, so that the field keeps its 100
        // x 20 and the click points used below fall inside it.
        field.GetDrawer().SetAutoSize(false, false);
        field.SetSize(Core::C2DSize(100, 20));
        host.SetPosition(Core::C2DPoint(20, 30));
        host.CreateInWidget(fixture.container);
    }

    /// A click at a point of the container.
    void ClickAt(int x, int y, int button = OrvexLeftButton)
    {
        OrvexUserClick(fixture.PixelScreenPoint(x, y), button, 1);
    }

    // The window and the string are declared ahead of the field and its adapter, so they outlive
    // both on destruction.
    CNativeWindowFixture fixture;
    CJournalString name;
    CGUIStringEditableViewer field{name, true};
    GUI::CLightWidgetAdapter host{&field, false};
};

} // namespace

TEST_F(StringFieldTest, ALeftClickOpensTheStringDialogAtTheClickAndTypingChangesTheStringAtOnce)
{
    EXPECT_TRUE(field.AcceptsMouse());
    ClickAt(30, 40);
    CGUISysStringFineEditDialog* dialog = field.GetDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsCreated());
    Core::C2DPoint click(10, 10); // (30, 40) in the container
    GUI::LightWidgetPointToScreen(&field, click);
    EXPECT_EQ(dialog->GetPosition().x, click.x);
    EXPECT_EQ(dialog->GetPosition().y, click.y);
    EXPECT_STREQ(dialog->GetTitle(), "Name");
    EXPECT_EQ(FieldText(Native(dialog->GetEditBox())), "Ambrel");

    OrvexUserTypeText("Co");
    EXPECT_STREQ(name.GetValue(), "Co") << "the selected text was replaced, each keystroke written";
    EXPECT_STREQ(field.GetStringControl().GetValue(), "Co");
    EXPECT_EQ(name.journal, (Journal{"begin", "set C", "set Co"}));
    PressEscape();
    EXPECT_FALSE(dialog->IsCreated());
    // The field keeps its closed dialog, so the pointer is still valid here. A further click
    // replaces it, after which the old pointer must not be used.
    EXPECT_EQ(field.GetDialog(), dialog) << "closing does not delete";
    EXPECT_EQ(name.journal.back(), "end");
    EXPECT_FALSE(name.IsCaptured());
}

TEST_F(StringFieldTest, ASecondClickReplacesTheOpenDialog)
{
    ClickAt(30, 40);
    CGUISysStringFineEditDialog* first = field.GetDialog();
    ASSERT_NE(first, nullptr);
    // Inside the field, which spans (20, 30) to (120, 50), but clear of the panel whose corner is
    // at (30, 40), so the click reaches the field.
    ClickAt(25, 35); // up and left of the panel; the host window becomes key and the panel posts its close
    CGUISysStringFineEditDialog* second = field.GetDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsCreated());
    EXPECT_EQ(name.journal, (Journal{"begin", "end", "begin"})) << "the first capture ended once";
    PumpMainLoop(0.05); // the first dialog's posted close must not reach it (AddressSanitizer)
    EXPECT_TRUE(second->IsCreated());
    EXPECT_EQ(name.journal, (Journal{"begin", "end", "begin"}));
}

// The reset happens on the press and writes the default, "Untitled", with its own begin and end;
// no dialog is made.
TEST_F(StringFieldTest, ARightButtonPressResetsTheStringInsideOneCapture)
{
    ClickAt(30, 40, OrvexRightButton);
    EXPECT_EQ(name.journal, (Journal{"begin", "set Untitled", "end"}));
    EXPECT_EQ(field.GetDialog(), nullptr);
}
