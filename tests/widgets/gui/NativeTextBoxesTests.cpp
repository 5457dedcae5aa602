/*
 * Types into native text fields bound to a journaling parameter or string, and asks for the
 * tooltips under given screen points. The parameter box holds typed text back until editing ends,
 * then reads a number from it and clamps it; the string box writes the whole text at each
 * keystroke and once more at the end. Both open their capture when typing starts and close it when
 * the field is left. The tooltips have to show the text their source has now, not the one it had
 * when they were created.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/osx/CLightWidgetAdapter.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/NativeWidgetsSupport.h"
#include "widgets/gui/CGUIStringViewer.h"
#include "widgets/gui/CGUISysParamTextEditBox.h"
#include "widgets/gui/CGUISysParamTooltip.h"
#include "widgets/gui/CGUISysStringEditBox.h"
#include "widgets/gui/CGUISysStringTooltip.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using WidgetsTest::CJournalParam;
using WidgetsTest::CJournalString;
using WidgetsTest::CNativeWindowFixture;
using WidgetsTest::FieldText;
using Journal = std::vector<std::string>;

namespace {

id Native(GUI::IWidget& widget) { return static_cast<id>(widget.GetNativeView()); }

/// Places the box at (10, 10) in the container and gives it the keyboard with its text selected.
template <class TBox>
void CreateAndFocus(TBox& box, CNativeWindowFixture& fixture)
{
    box.SetPosition(Core::C2DPoint(10, 10));
    ASSERT_TRUE(box.CreateInWidget(fixture.container));
    // With everything selected, the first key replaces the old text. Typing "100" over "+0.0 dB"
    // therefore leaves "100" and not a mixture of both.
    box.SelectAllText();
}

} // namespace

TEST(CGUISysParamTextEditBox, WritesTheTypedNumberOnlyWhenEditingEndsClampedToTheRange)
{
    const struct
    {
        const char* typed;
        // A number above the range ends at its maximum, so 100 is written as 60, and a unit typed
        // after the number is accepted. Text without a number still opens and closes the gesture
        // but writes nothing, and the field returns to the text of the unchanged value.
        Journal journal;
        const char* shown;
    } cases[] = {
        {"100", {"begin", "set 60", "end"}, "+60.0 dB"},
        {"-12.5 dB", {"begin", "set -12.5", "end"}, "-12.5 dB"},
        {"-", {"begin", "end"}, "+0.0 dB"},
        {"loud", {"begin", "end"}, "+0.0 dB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // A window and a parameter for each row, so an edit or a value left by one row cannot
        // reach the next.
        CNativeWindowFixture fixture;
        CJournalParam gain;
        OrvexTest::DescribeGain(gain);
        CGUISysParamTextEditBox box(gain);
        EXPECT_EQ(box.GetSize().width, 75);
        EXPECT_EQ(box.GetSize().height, 23);
        CreateAndFocus(box, fixture);
        EXPECT_EQ(FieldText(Native(box)), "+0.0 dB") << "the parameter's text and unit";
        gain.journal.clear();

        OrvexUserTypeText(c.typed);
        EXPECT_EQ(FieldText(Native(box)), c.typed);
        EXPECT_EQ(gain.journal, Journal{"begin"}) << "typing alone changes nothing";
        EXPECT_TRUE(gain.IsCaptured());
        OrvexUserLeaveField();
        EXPECT_EQ(gain.journal, c.journal);
        EXPECT_FALSE(gain.IsCaptured());
        EXPECT_EQ(FieldText(Native(box)), c.shown);
    }
}

TEST(CGUISysParamTextEditBox, FollowsTheParameterAndItsRebinding)
{
    CNativeWindowFixture fixture;
    CJournalParam gain;
    OrvexTest::DescribeGain(gain);
    CJournalParam trim;
    // The range, the default 2, the unit and the number of decimals all differ from the gain, so
    // the shown text tells which parameter the box is bound to.
    OrvexTest::Describe(trim, {2, 0, 10, 2.0f, "%"});
    CGUISysParamTextEditBox box(gain);
    CreateAndFocus(box, fixture);

    gain.SetValue(-6.0f);
    EXPECT_EQ(FieldText(Native(box)), "-6.0 dB");
    // Connecting replaces the old binding: the field shows the new parameter at once, and the
    // later edit must leave the gain's journal empty.
    box.GetTextControl().Connect(trim);
    EXPECT_EQ(FieldText(Native(box)), "2.00 %");
    gain.journal.clear();
    trim.journal.clear();
    OrvexUserTypeText("7");
    OrvexUserLeaveField();
    EXPECT_EQ(trim.journal, (Journal{"begin", "set 7", "end"}));
    EXPECT_TRUE(gain.journal.empty());
}

TEST(CGUISysParamTextEditBox, LetsGoOfItsParameterWhenDestroyed)
{
    CNativeWindowFixture fixture;
    CJournalParam gain;
    OrvexTest::DescribeGain(gain);
    {
        // The inner scope destroys the box while the window and the parameter live on, so the
        // writes after it would reach any listener left behind.
        CGUISysParamTextEditBox box(gain);
        CreateAndFocus(box, fixture);
    }
    gain.SetValue(12.0f); // AddressSanitizer reports a listener left on the dead box
    // The unit is part of the shown text, so a change of it is tried as well as a change of the
    // value.
    gain.GetParamInfo().SetUnit("x");
    EXPECT_EQ(gain.journal.back(), "set 12");
}

TEST(CGUISysStringEditBox, WritesEveryKeystrokeInsideOneCapture)
{
    CNativeWindowFixture fixture;
    CJournalString title;
    CGUISysStringEditBox box(title);
    CreateAndFocus(box, fixture);
    title.journal.clear();

    OrvexUserTypeText("abc");
    EXPECT_EQ(title.journal, (Journal{"begin", "set a", "set ab", "set abc"}));
    OrvexUserLeaveField();
    // Leaving the field writes the final text again before the gesture closes, so the second "set
    // abc" is expected.
    EXPECT_EQ(title.journal, (Journal{"begin", "set a", "set ab", "set abc", "set abc", "end"}));
    EXPECT_STREQ(title.GetValue(), "abc");

    title.SetValue("other");
    EXPECT_EQ(FieldText(Native(box)), "other") << "the box follows the string";
}

TEST(CGUISysTooltips, ShowTheCurrentTextOfTheirSourceOverTheirWidget)
{
    CNativeWindowFixture fixture;
    CJournalParam gain;
    OrvexTest::DescribeGain(gain);
    CJournalString name;
    name.SetValue("Ambrel");

    // A parameter tip over a native widget and a string tip over a light widget, side by side.
    WidgetsTest::CContainerWidget knob;
    // The knob covers 10..50 in both directions, which puts the point (30, 30) used below at its
    // centre.
    knob.SetPosition(Core::C2DPoint(10, 10));
    knob.SetSize(Core::C2DSize(40, 40));
    ASSERT_TRUE(knob.CreateInWidget(fixture.container));
    CGUISysParamTooltip gainTip(gain, true);
    ASSERT_TRUE(gainTip.CreateInWidget(knob));

    CGUIStringViewer label(name, false);
    // Automatic sizing is switched off before the size is set, so the label keeps its 60 by 20
    // pixels when its text changes.
    label.GetDrawer().SetAutoSize(false, false);
    label.SetSize(Core::C2DSize(60, 20));
    GUI::CLightWidgetAdapter host(&label, false);
    // The hosted label covers x 100..160 and y 10..30, with (130, 20) at its centre. The point
    // (80, 80) lies outside both widgets.
    host.SetPosition(Core::C2DPoint(100, 10));
    ASSERT_TRUE(host.CreateInWidget(fixture.container));
    CGUISysStringTooltip nameTip(name, false);
    ASSERT_TRUE(nameTip.CreateInLightWidget(label));

    EXPECT_STREQ(OrvexUserToolTipAt(fixture.ScreenPoint(30, 30)), "+0.0 dB");
    EXPECT_STREQ(OrvexUserToolTipAt(fixture.ScreenPoint(130, 20)), "Ambrel");
    gain.SetValue(-3.0f);
    name.SetValue("Corvane");
    EXPECT_STREQ(OrvexUserToolTipAt(fixture.ScreenPoint(30, 30)), "-3.0 dB");
    EXPECT_STREQ(OrvexUserToolTipAt(fixture.ScreenPoint(130, 20)), "Corvane");
    EXPECT_EQ(OrvexUserToolTipAt(fixture.ScreenPoint(80, 80)), nullptr);
}
