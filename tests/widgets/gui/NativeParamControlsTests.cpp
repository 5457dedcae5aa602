/*
 * Drives a check box and a drop-down list, both bound to a journaling parameter, through real
 * native controls and checks the binding in both directions. A user action has to reach the
 * parameter as one gesture, while a write to the parameter has to move the control without
 * starting a gesture of its own. The parameter is described first, the widget is built on it and
 * then created in the fixture's container. Where a journal is compared, it is cleared just before
 * the action, so that writes made during set-up do not count.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/CountingListener.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/NativeWidgetsSupport.h"
#include "widgets/gui/CGUISysParamCheckBox.h"
#include "widgets/gui/CGUISysParamDropDownList.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using OrvexTest::CListening;
using WidgetsTest::CJournalParam;
using WidgetsTest::CNativeWindowFixture;
using WidgetsTest::S;
using Journal = std::vector<std::string>;

namespace {

id Native(GUI::IWidget& widget) { return static_cast<id>(widget.GetNativeView()); }

// Asks the native pop-up button rather than the widget, so the tests see what the user sees.
// AppKit answers -1 when no item is selected.
NSInteger SelectedItem(GUI::IWidget& list) { return objc_msgSend<NSInteger>(Native(list), S("indexOfSelectedItem")); }

/// A list of count items "0", "1", ... created in the container and shown.
void Fill(CGUISysParamDropDownList& list, CNativeWindowFixture& fixture, int count)
{
    list.SetPosition(Core::C2DPoint(10, 40));
    // ASSERT_TRUE returns from the function it stands in, which is why Fill returns void. A
    // failure here ends Fill alone, and the calling test runs on.
    ASSERT_TRUE(list.CreateInWidget(fixture.container));
    for (int i = 0; i < count; ++i)
        list.AddItem(std::to_string(i).c_str());
    list.Invalidate();
}

} // namespace

TEST(CGUISysParamCheckBox, IsTickedExactlyWhileThePositionIsAboveOneHalf)
{
    const struct
    {
        const char* what;
        // The first number is the kind of value (0 boolean, 1 integer, 2 float, as the row names
        // show), followed by the minimum and the maximum.
        OrvexTest::CRange range;
        float value;
        bool ticked;
    } cases[] = {
        {"a boolean at its maximum", {0, 0, 1}, 1.0f, true},
        {"a boolean at its minimum", {0, 0, 1}, 0.0f, false},
        {"a float at exactly one half", {2, 0, 1}, 0.5f, false},
        {"a float just above one half", {2, 0, 1}, 0.51f, true},
        {"an integer at the top of its range", {1, -2, 2}, 2.0f, true},
    };
    CNativeWindowFixture fixture;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CJournalParam param;
        OrvexTest::Describe(param, c.range);
        // The value is set before the box exists, so no change notification can be what ticks it.
        param.SetValue(c.value);
        CGUISysParamCheckBox box(param);
        EXPECT_EQ(box.GetSize().width, 18);
        EXPECT_EQ(box.GetSize().height, 18);
        ASSERT_TRUE(box.CreateInWidget(fixture.container));
        EXPECT_EQ(box.IsChecked(), c.ticked) << "creation shows the value";
        EXPECT_EQ(objc_msgSend<NSUInteger>(objc_msgSend<id>(Native(box), S("cell")), S("buttonType")), NSUInteger(3))
            << "a switch";
    }
}

TEST(CGUISysParamCheckBox, AClickWritesTheCurrentValueThenTheNewOneInsideOneGesture)
{
    CNativeWindowFixture fixture;
    CJournalParam param;
    // The fourth number is the default, and Describe leaves the parameter there: the box starts
    // ticked although SetValue is not called.
    OrvexTest::Describe(param, {0, 0, 1, 1.0f});
    CGUISysParamCheckBox box(param);
    ASSERT_TRUE(box.CreateInWidget(fixture.container));
    ASSERT_TRUE(box.IsChecked());
    param.journal.clear();

    OrvexUserClickView(static_cast<NSView*>(Native(box)));
    // The journal also keeps writes that change nothing, so the leading "set 1" is the old value
    // written again at the start of the gesture.
    EXPECT_EQ(param.journal, (Journal{"begin", "set 1", "set 0", "end"}));
    EXPECT_FALSE(box.IsChecked());
    EXPECT_FALSE(box.GetControl().IsCaptured());

    // Starting from the unticked state mirrors the order, which shows that the first write follows
    // the current value and is not a fixed 1.
    param.journal.clear();
    OrvexUserClickView(static_cast<NSView*>(Native(box)));
    EXPECT_EQ(param.journal, (Journal{"begin", "set 0", "set 1", "end"}));
    EXPECT_TRUE(box.IsChecked());
}

TEST(CGUISysParamCheckBox, FollowsTheParameterWithoutSendingAClick)
{
    CNativeWindowFixture fixture;
    CJournalParam param;
    OrvexTest::Describe(param, {0, 0, 1, 0.0f});
    CGUISysParamCheckBox box(param);
    ASSERT_TRUE(box.CreateInWidget(fixture.container));
    // Connected after creation and before the first write, so the count covers just the two
    // changes below.
    CListening clicks(box.GetClickedEvent());
    param.journal.clear();

    param.SetValue(1.0f);
    EXPECT_TRUE(box.IsChecked());
    param.SetValue(0.0f);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(clicks.Count(), 0);
    EXPECT_EQ(param.journal, (Journal{"set 1", "set 0"})) << "no gesture, no write back";
}

TEST(CGUISysParamDropDownList, APickSetsThePositionOfTheItemInsideOneGesture)
{
    CNativeWindowFixture fixture;
    CJournalParam curve;
    OrvexTest::Describe(curve, {1, 0, 12, 0.0f});
    CGUISysParamDropDownList list(curve);
    EXPECT_EQ(list.GetSize().width, 80);
    EXPECT_EQ(list.GetSize().height, 25);
    Fill(list, fixture, 13);
    ASSERT_EQ(list.GetItemCount(), 13);
    EXPECT_EQ(SelectedItem(list), 0);
    curve.journal.clear();

    // Item i of n stands for position i / (n - 1). Item 6 of 13 gives 6 / 12 = 0.5, which on 0..12
    // is the value 6.
    OrvexUserPickPopUpItem(static_cast<NSPopUpButton*>(Native(list)), 6);
    EXPECT_EQ(curve.journal, (Journal{"begin", "set 6", "end"}));
    EXPECT_FLOAT_EQ(list.GetControl().GetPosition(), 0.5f);
    EXPECT_EQ(SelectedItem(list), 6);
    EXPECT_FALSE(list.GetControl().IsCaptured());
}

TEST(CGUISysParamDropDownList, SelectsTheNearestItemWithoutCallingItsHandler)
{
    const struct
    {
        const char* what;
        OrvexTest::CRange range;
        int items;
        float value;
        NSInteger selected;
    } cases[] = {
        {"the last of 13 on 0..12", {1, 0, 12}, 13, 12.0f, 12},
        {"the middle of 13", {1, 0, 12}, 13, 6.0f, 6},
        {"a half goes up", {2, 0, 1}, 3, 0.25f, 1},
        {"just below a half goes down", {2, 0, 1}, 3, 0.24f, 0},
        {"the top of 3", {2, 0, 1}, 3, 1.0f, 2},
    };
    CNativeWindowFixture fixture;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CJournalParam param;
        OrvexTest::Describe(param, c.range);
        CGUISysParamDropDownList list(param);
        Fill(list, fixture, c.items);
        param.journal.clear();
        param.SetValue(c.value);
        EXPECT_EQ(SelectedItem(list), c.selected);
        EXPECT_EQ(param.journal.size(), 1u) << "the write alone: no handler began a gesture";
    }
}

TEST(CGUISysParamDropDownList, ListsOfOneItemAndOfNoneKeepTheParameterSensible)
{
    CNativeWindowFixture fixture;
    {
        SCOPED_TRACE("one item");
        CJournalParam param;
        // The default 0.5 is neither end of the range, so "set -1" can come from the pick alone. A
        // minimum of -1 also tells the value apart from the position 0.
        OrvexTest::Describe(param, {2, -1, 1, 0.5f});
        CGUISysParamDropDownList list(param);
        Fill(list, fixture, 1);
        param.journal.clear();
        OrvexUserPickPopUpItem(static_cast<NSPopUpButton*>(Native(list)), 0);
        // 0 / 0 would be taken as the maximum.
        EXPECT_EQ(param.journal, (Journal{"begin", "set -1", "end"}));
        EXPECT_EQ(SelectedItem(list), 0);
    }
    {
        SCOPED_TRACE("no items");
        CJournalParam param;
        OrvexTest::Describe(param, {2, 0, 1, 0.0f});
        CGUISysParamDropDownList list(param);
        Fill(list, fixture, 0);
        // There is no item to select for this position, so the write has to pass through the list
        // and leave the selection empty.
        param.SetValue(1.0f);
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(SelectedItem(list), -1);
    }
}
