/*
 * Checks how a button and a toggle switch on a captured parameter turn mouse and key events into
 * parameter values and gesture begin and end events. The button moves one position on a release,
 * while the switch holds the maximum during a press and drops back after it. A fixture owns the
 * parameter and the widget, starts the value at 0 and passes events to the widget's own targets.
 * Leaving the widget in mid-press ends the gesture and coming back starts another, which is why
 * some tests count two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/CCaptureParam.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/LightWidgetTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIImageParamButton.h"
#include "widgets/gui/CGUIImageParamToggleSwitch.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::DataModel::Objects::CCaptureParam;
using WidgetsTest::CKeyEvent;
using WidgetsTest::CMouseEvent;
using WidgetsTest::CPlainEvent;
using WidgetsTest::kOption;
using WidgetsTest::SGestures;

namespace {

/// A parameter from 0 to 1 (value = position), default 0.5, and a widget of type W on it.
template <class W>
struct SWidget
{
    SWidget()
    {
        OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.5f});
        // Moves the value off its default of 0.5 to the first position, so that the expected
        // values count up from 0.
        param.SetValue(0.0f);
        widget = std::make_unique<W>(param);
    }
    /// The light widget's own targets, so that mouse over follows enter and leave.
    GUI::IMouseTarget& Mouse() { return *widget->GetMouseTarget(); }
    GUI::IKeyboardTarget& Keys() { return *widget->GetKeyboardTarget(); }
    void Enter() { Mouse().OnMouseEnter(CMouseEvent(1, 1)); }
    void Leave() { Mouse().OnMouseLeave(CPlainEvent()); }
    void Click() { WidgetsTest::LeftClick(Mouse(), CMouseEvent(1, 1)); }

    // Declared before the widget, which is built on it, so it is destroyed after the widget.
    CCaptureParam param;
    std::unique_ptr<W> widget;
};

struct SButton : SWidget<CGUIImageParamButton>
{
    // The image count sets the number of positions: n images spread over 0 to 1 give steps of 1 /
    // (n - 1), so 3 images step by 0.5 and 2 by 1. One image leaves nothing to step to.
    explicit SButton(int images = 3) { widget->GetButtonGraphics().SetImagesCount(images); }
};

using SSwitch = SWidget<CGUIImageParamToggleSwitch>;

} // namespace

TEST(CGUIImageParamButton, StepsThroughItsPositionsAndLoopsOnlyWhenAsked)
{
    const struct
    {
        const char* name;
        int images;
        bool loop;
        // The values expected after successive clicks; the length also sets how many clicks are
        // made.
        std::vector<float> values;
    } rows[] = {
        {"three positions, looping", 3, true, {0.5f, 1.0f, 0.0f, 0.5f}},
        {"three positions, not looping", 3, false, {0.5f, 1.0f, 1.0f}},
        {"two positions", 2, true, {1.0f, 0.0f}},
        {"one position never steps", 1, true, {0.0f, 0.0f}},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SButton b(row.images);
        b.widget->SetLoop(row.loop);
        b.Enter();
        SGestures gestures(b.widget->GetControl());
        for (size_t i = 0; i < row.values.size(); ++i)
        {
            b.Click();
            EXPECT_FLOAT_EQ(row.values[i], b.param.GetValue()) << "after click " << i + 1;
        }
        // A click opens and closes a gesture even when the value cannot move, as with one position
        // or at the end without looping.
        EXPECT_EQ(int(row.values.size()), gestures.begins.Count());
        EXPECT_EQ(int(row.values.size()), gestures.ends.Count());
    }
}

TEST(CGUIImageParamButton, StepsOnAReleaseOverItOnlyAndTwiceOnADoubleClick)
{
    const CMouseEvent at(1, 1);
    {
        SCOPED_TRACE("released outside");
        SButton b;
        b.Enter();
        b.Mouse().OnLeftButtonDown(at);
        EXPECT_EQ(PushableWidget::kPushed, b.widget->GetPushableState().GetValue());
        b.Leave();
        EXPECT_FALSE(b.widget->GetControl().IsCaptured()) << "the press is cancelled";
        // The release has the same coordinates as the press. What makes it count as outside is the
        // leave event before it.
        b.Mouse().OnLeftButtonUp(at);
        EXPECT_EQ(0.0f, b.param.GetValue());
    }
    {
        SCOPED_TRACE("out and back in");
        SButton b;
        SGestures gestures(b.widget->GetControl());
        b.Enter();
        b.Mouse().OnLeftButtonDown(at);
        b.Leave();
        b.Enter();
        EXPECT_TRUE(b.widget->GetPushableState().IsPushed()) << "pressed again";
        b.Mouse().OnLeftButtonUp(at);
        EXPECT_FLOAT_EQ(0.5f, b.param.GetValue());
        // Leaving closed the first gesture and re-entering opened a second, yet the value moved by
        // one step only, on the release.
        EXPECT_EQ(2, gestures.begins.Count());
        EXPECT_EQ(2, gestures.ends.Count());
    }
    {
        SCOPED_TRACE("double click");
        SButton b;
        b.Enter();
        // Two steps from 0: first to 0.5, then to 1.
        WidgetsTest::LeftDoubleClick(b.Mouse(), at);
        EXPECT_FLOAT_EQ(1.0f, b.param.GetValue());
        EXPECT_FALSE(b.widget->GetPushableState().IsPushed());
    }
}

TEST(CGUIImageParamButton, ResetsOnOptionClickRightClickAndD)
{
    const struct
    {
        const char* name;
        void (*act)(SButton&);
        // Gesture pairs expected: a reset by mouse sends one, the key restores the default without
        // any.
        int gestures;
    } rows[] = {
        {"Option-click", [](SButton& b) { WidgetsTest::LeftClick(b.Mouse(), CMouseEvent(1, 1, kOption)); }, 1},
        {"right click", [](SButton& b) { WidgetsTest::RightClick(b.Mouse(), CMouseEvent(1, 1)); }, 1},
        {"'d'",
         [](SButton& b) {
             b.Keys().OnKeyDown(CKeyEvent::Character('d'));
             b.Keys().OnKeyUp(CKeyEvent::Character('d'));
         },
         0},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SButton b;
        b.Enter();
        // A step forward from 1 would give 0 or stay at 1, so a result of 0.5 points to the reset.
        b.param.SetValue(1.0f);
        SGestures gestures(b.widget->GetControl());
        row.act(b);
        EXPECT_FLOAT_EQ(0.5f, b.param.GetValue());
        EXPECT_EQ(row.gestures, gestures.begins.Count());
        EXPECT_EQ(row.gestures, gestures.ends.Count());
        EXPECT_FALSE(b.widget->GetPushableState().IsPushed());
    }
}

TEST(CGUIImageParamButton, StepsOnceOnTheReleaseOfReturnArrowsAndPageKeys)
{
    // The direction of the key does not matter: Up, Left and Page Down step forward from 0 to 0.5
    // just as Return does.
    for (int code : {GUI::kKeyReturn, GUI::kKeyUp, GUI::kKeyLeft, GUI::kKeyPageDown})
    {
        SCOPED_TRACE(testing::Message() << "key code " << code);
        SButton b;
        b.Keys().OnKeyDown(CKeyEvent(code));
        b.Keys().OnKeyDown(CKeyEvent(code)); // auto-repeat
        EXPECT_EQ(0.0f, b.param.GetValue()) << "nothing before the release";
        // The two key-downs form one press, so the release gives a single step.
        b.Keys().OnKeyUp(CKeyEvent(code));
        EXPECT_FLOAT_EQ(0.5f, b.param.GetValue());
    }
    SButton b;
    b.Keys().OnKeyDown(CKeyEvent(GUI::kKeySpace));
    b.Keys().OnKeyUp(CKeyEvent(GUI::kKeySpace));
    EXPECT_EQ(0.0f, b.param.GetValue()) << "space is not a button key";
}

TEST(CButtonUserControl, ClosesTheGestureOfAPressOnADisabledButton)
{
    SButton b;
    b.widget->SetEnabled(false);
    // The widget and the control inside it are disabled separately, so both calls are made.
    b.widget->GetControl().SetEnabled(false);
    SGestures gestures(b.widget->GetControl());
    b.Mouse().OnLeftButtonDown(CMouseEvent(1, 1));
    EXPECT_EQ(PushableWidget::kDisabled, b.widget->GetPushableState().GetValue());
    // A press on the disabled button still counts as one begin, so the release must bring the
    // matching end and let go of the capture, without a step.
    b.Mouse().OnLeftButtonUp(CMouseEvent(1, 1));
    EXPECT_EQ(1, gestures.begins.Count());
    EXPECT_EQ(1, gestures.ends.Count());
    EXPECT_FALSE(b.widget->GetControl().IsCaptured());
    EXPECT_FALSE(b.widget->GetPushableState().IsPushed());
    EXPECT_EQ(0.0f, b.param.GetValue());
}

TEST(CGUIImageParamToggleSwitch, IsAtTheMaximumExactlyWhileHeld)
{
    SSwitch s;
    // Two positions are enough: the minimum at rest and the maximum while held.
    EXPECT_EQ(2, s.widget->GetControl().GetTotalPositionsCount());
    SGestures gestures(s.widget->GetControl());
    std::vector<float> seen;
    s.Enter();
    s.Mouse().OnLeftButtonDown(CMouseEvent(1, 1));
    seen.push_back(s.param.GetValue());
    EXPECT_EQ(PushableWidget::kPushed, s.widget->GetPushableState().GetValue());
    // Leaving counts as letting go and returns the value to 0; coming back with the button still
    // down raises it to 1 again.
    s.Leave();
    seen.push_back(s.param.GetValue());
    s.Enter();
    seen.push_back(s.param.GetValue());
    s.Mouse().OnLeftButtonUp(CMouseEvent(1, 1));
    seen.push_back(s.param.GetValue());
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(2, gestures.begins.Count());
    EXPECT_EQ(2, gestures.ends.Count());
    EXPECT_EQ(PushableWidget::kMouseOver, s.widget->GetPushableState().GetValue());
}

TEST(CGUIImageParamToggleSwitch, GivesAPressAndAReleaseForADoubleClickAndForKeys)
{
    SSwitch s;
    std::vector<float> values;
    struct CRecord : Core::ICommand
    {
        explicit CRecord(SSwitch& s, std::vector<float>& values) : s(s), values(values) {}
        // Reads the value when the event arrives, so `values` holds the changes in order,
        // including those that a check after the gesture would miss.
        void Execute() override { values.push_back(s.param.GetValue()); }
        SSwitch& s;
        std::vector<float>& values;
    } record(s, values);
    s.param.GetValueChangedEvent().Connect(&record);
    WidgetsTest::LeftDoubleClick(s.Mouse(), CMouseEvent(1, 1));
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.0f, 1.0f, 0.0f}));
    values.clear();
    s.Keys().OnKeyDown(CKeyEvent(GUI::kKeyReturn));
    // The repeated key-down changes nothing, so the list below has one 1 and not two.
    s.Keys().OnKeyDown(CKeyEvent(GUI::kKeyReturn));
    s.Keys().OnKeyUp(CKeyEvent(GUI::kKeyReturn));
    // The switch does not reset on this key: moving to the default would have added 0.5 to the
    // list.
    s.Keys().OnKeyDown(CKeyEvent::Character('d'));
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.0f}));
    // `record` is destroyed before `s`, so it is disconnected first to keep the event from holding
    // a dead pointer.
    s.param.GetValueChangedEvent().Disconnect(&record);
    EXPECT_FALSE(s.widget->GetControl().IsCaptured());
}
