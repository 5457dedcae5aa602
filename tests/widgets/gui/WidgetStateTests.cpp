/*
 * Checks the state values that knobs, meters and plain light widgets derive from their enabled,
 * pushed, mouse-over and focus flags. SKnob supplies a knob on a parameter whose flags the tests
 * set directly or through mouse events, after which they read the resulting value and count change
 * notifications. CBornDisabled covers the other way in: the state objects are built when their
 * widget is already disabled, so there is no later change for them to react to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "datamodel/CCaptureParam.h"
#include "graphics/C2DRectangleGraphics.h"
#include "tests/support/CountingListener.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/LightWidgetTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIImageParamKnob.h"
#include "widgets/gui/CGUIImageParamMeter.h"
#include "widgets/gui/CPushableWidgetState.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::DataModel::Objects::CCaptureParam;
using WidgetsTest::CMouseEvent;
using WidgetsTest::CPlainEvent;

namespace {

/// A light widget disabled before its members are built.
class CDisabledFirst : public GUI::CLightWidget
{
public:
    CDisabledFirst() { SetEnabled(false); }
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

private:
    Graphics::C2DRectangleGraphics m_graphics;
};

// The base constructor has called SetEnabled(false) before pushable and inactive are constructed,
// so both must read the widget's current setting in their own constructors instead of waiting for
// an enabled event.
class CBornDisabled : public CDisabledFirst
{
public:
    CBornDisabled() : pushable(*this), inactive(*this) {}
    CPushableWidgetState pushable;
    CInactiveWidgetState inactive;
};

// Members are destroyed in reverse order, so the knob goes first, while the parameter and the
// input manager it was given are still alive. Keep knob declared last.
struct SKnob
{
    SKnob()
    {
        OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.0f});
        knob = std::make_unique<CGUIImageParamKnob>(param);
        knob->AttachToHost(nullptr, &input);
    }
    void SetMouseOver(bool over)
    {
        if (over)
            knob->GetMouseTarget()->OnMouseEnter(CMouseEvent(1, 1));
        else
            knob->GetMouseTarget()->OnMouseLeave(CPlainEvent());
    }
    CCaptureParam param;
    WidgetsTest::CInputManager input;
    std::unique_ptr<CGUIImageParamKnob> knob;
};

} // namespace

TEST(CPushableWidgetState, TakesTheFirstStateThatHoldsDisabledPushedMouseOverFocused)
{
    // Each row expects the first condition that holds, in the order disabled, pushed, mouse over,
    // focused. The row with pushed, mouse over and focused all set therefore gives kPushed while
    // enabled, and kDisabled once enabled is false.
    const struct
    {
        bool enabled, pushed, mouseOver, focused;
        PushableWidget::EStateValue value;
    } rows[] = {
        {true, false, false, false, PushableWidget::kNormal},   {true, false, false, true, PushableWidget::kFocused},
        {true, false, true, false, PushableWidget::kMouseOver}, {true, false, true, true, PushableWidget::kMouseOver},
        {true, true, false, false, PushableWidget::kPushed},    {true, true, true, true, PushableWidget::kPushed},
        {false, false, true, true, PushableWidget::kDisabled},  {false, true, false, false, PushableWidget::kDisabled},
        {false, true, true, true, PushableWidget::kDisabled},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "enabled " << row.enabled << ", pushed " << row.pushed << ", mouse over "
                                        << row.mouseOver << ", focused " << row.focused);
        // A new knob per row keeps the flags of one row out of the next.
        SKnob k;
        k.knob->SetEnabled(row.enabled);
        k.SetMouseOver(row.mouseOver);
        k.knob->SetFocus(row.focused);
        k.knob->GetPushableState().SetPushed(row.pushed);
        // The focus flag survives even in the disabled rows: a stronger state hides the weaker
        // flags and does not clear them.
        EXPECT_EQ(row.focused, k.knob->IsFocused());
        EXPECT_EQ(row.value, k.knob->GetPushableState().GetValue());
    }
}

TEST(CPushableWidgetState, FollowsTheWidgetAndNotifiesOnlyChanges)
{
    SKnob k;
    CPushableWidgetState& state = k.knob->GetPushableState();
    OrvexTest::CListening changes(state.GetValueChangedEvent());
    state.SetPushed(false);
    EXPECT_EQ(0, changes.Count()) << "the flag it already has";
    k.SetMouseOver(true);
    EXPECT_EQ(PushableWidget::kMouseOver, state.GetValue());
    state.SetPushed(true);
    state.SetPushed(true);
    EXPECT_EQ(PushableWidget::kPushed, state.GetValue());
    // One change for the mouse entering and one for the first SetPushed(true); repeating the same
    // flag adds nothing.
    EXPECT_EQ(2, changes.Count());
    state.SetPushed(false);
    EXPECT_EQ(PushableWidget::kMouseOver, state.GetValue()) << "released under the mouse";
    k.SetMouseOver(false);
    k.knob->SetFocus(true);
    EXPECT_EQ(PushableWidget::kFocused, state.GetValue());
    k.knob->SetFocus(false);
    EXPECT_EQ(PushableWidget::kNormal, state.GetValue());
    // Four more since the count of two: release to mouse over, leave to normal, focus to focused,
    // focus lost to normal.
    EXPECT_EQ(6, changes.Count());
}

TEST(CPushableWidgetState, StartsDisabledOnAWidgetBuiltDisabledAndKeepsPressesAtZero)
{
    CBornDisabled widget;
    EXPECT_EQ(PushableWidget::kDisabled, widget.pushable.GetValue());
    EXPECT_EQ(InactiveWidget::kDisabled, widget.inactive.GetValue());

    SKnob k;
    k.knob->SetEnabled(false);
    // A press on a disabled knob still sets the pushed flag, but the value stays kDisabled. The
    // button has to come up before the knob is enabled again, or the value would go to kPushed
    // instead of kNormal.
    k.knob->GetMouseControl().OnLeftButtonDown(CMouseEvent(2, 2));
    EXPECT_TRUE(k.knob->GetPushableState().IsPushed());
    EXPECT_EQ(PushableWidget::kDisabled, k.knob->GetPushableState().GetValue());
    k.knob->GetMouseControl().OnLeftButtonUp(CMouseEvent(2, 2));
    k.knob->SetEnabled(true);
    EXPECT_EQ(PushableWidget::kNormal, k.knob->GetPushableState().GetValue());
}

TEST(CInactiveWidgetState, IsZeroExactlyWhileTheWidgetIsDisabled)
{
    CCaptureParam param;
    OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.0f});
    CGUIImageParamMeter meter(param);
    CInactiveWidgetState& state = meter.GetInactiveState();
    OrvexTest::CListening changes(state.GetValueChangedEvent());
    EXPECT_EQ(InactiveWidget::kNormal, state.GetValue());
    // The mouse flag has no part in this state, so entering raises no notification; the two
    // counted at the end are the disable and the enable.
    meter.GetMouseTarget()->OnMouseEnter(CMouseEvent(1, 1));
    EXPECT_EQ(InactiveWidget::kNormal, state.GetValue());
    meter.SetEnabled(false);
    EXPECT_EQ(InactiveWidget::kDisabled, state.GetValue());
    meter.SetEnabled(true);
    EXPECT_EQ(InactiveWidget::kNormal, state.GetValue());
    EXPECT_EQ(2, changes.Count());
}
