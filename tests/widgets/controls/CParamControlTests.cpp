/*
 * Tests the control that edits a parameter: fine mode, writing by position, enabling, edit
 * gestures and rebinding. Writes go from the control to the parameter, and the control's position
 * comes back through the parameter's value-changed event, so several tests check both ends.
 * Gestures are followed at three places, namely the control's own events, its capture object and
 * the parameter, and the journals fix the order between them. Parameters are declared before the
 * controls bound to them and outlive them.
 */
#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CCaptureParam.h"
#include "tests/support/CountingListener.h"
#include "tests/support/EventJournal.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/controls/CParamViewer.h"

using namespace Orvex;
using namespace Orvex::DataModel::Controls;
using Orvex::DataModel::Objects::CCaptureParam;
using OrvexTest::CJournalEntry;
using OrvexTest::CListening;
using OrvexTest::CRange;
using OrvexTest::Describe;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

/// A parameter that accepts no write, to show where a control's position comes from.
class CStuckParam : public CCaptureParam
{
public:
    // Drops writes made through the virtual call. A test can still change the value by naming
    // CCaptureParam::SetValue explicitly.
    void SetValue(float) override {}
};

} // namespace

// Fine mode multiplies the steps, not the positions: 11 positions are 10 steps, and at the default
// ratio of 10 they become 10 * 10 + 1 = 101. Integer and boolean parameters refuse the mode.
// Switching off gives the earlier count back without a notification, so the on call accounts for
// the single change expected of an on-off pair.
TEST(CParamControl, SplitsEachStepInFineModeOrRefusesWhenTheTypeAllowsNoMore)
{
    using TAction = std::function<void(CParamControl&)>;
    const TAction nothing = [](CParamControl&) {};
    const TAction on = [](CParamControl& c) { c.SetFineMode(true); };
    const TAction onOff = [](CParamControl& c) {
        c.SetFineMode(true);
        c.SetFineMode(false);
    };
    const TAction count11 = [](CParamControl& c) { c.SetPositionsCount(11); };
    // With zoom positions off, the zoom multiplies the steps of the total: 11 positions at zoom 2
    // give 10 * 2 + 1 = 21. Fine mode works on the stored 11 and not on the 21, hence 10 * 10 * 2
    // + 1 = 201.
    const TAction count11Zoomed = [](CParamControl& c) {
        c.SetPositionsCount(11);
        c.SetZoomPositions(false);
        c.SetZoom(2.0f);
    };
    // A continuous control reports -1. The same step formula at zoom 2 gives (-1 - 1) * 2 + 1 =
    // -3, which is still negative and so still continuous.
    const TAction continuousZoomed = [](CParamControl& c) {
        c.SetZoomPositions(false);
        c.SetZoom(2.0f);
    };
    const struct
    {
        const char* what;
        CRange range;
        TAction setup;
        TAction actions;
        bool fineMode;
        // What GetTotalPositionsCount returns after the actions; a negative number means
        // continuous.
        int total;
        int configChanges;
    } cases[] = {
        {"integer: refused, the count stays", {1, 0, 10}, nothing, on, false, 11, 0},
        {"boolean: refused, the count stays", {0, 0, 1}, nothing, on, false, 2, 0},
        {"float continuous: on, still continuous", {2, 0, 1}, nothing, on, true, -1, 0},
        {"float with 11 positions: on splits each step by 10", {2, 0, 1}, count11, on, true, 101, 1},
        {"float with 11 positions: off gives 11 back without notifying", {2, 0, 1}, count11, onOff, false, 11, 1},
        {"a new ratio while on splits again",
         {2, 0, 1},
         count11,
         [](CParamControl& c) {
             c.SetFineMode(true);
             // The new ratio applies to the original 10 steps and not to the 100 already split: 10
             // * 4 + 1 = 41.
             c.SetFineRatio(4);
         },
         true,
         41,
         2},
        {"a new ratio while on, then off, gives the count back",
         {2, 0, 1},
         count11,
         [](CParamControl& c) {
             c.SetFineMode(true);
             c.SetFineRatio(4);
             c.SetFineMode(false);
         },
         false,
         11,
         2},
        {"zoom positions off: on splits the stored count", {2, 0, 1}, count11Zoomed, on, true, 201, 1},
        {"zoom positions off: off gives the stored count back", {2, 0, 1}, count11Zoomed, onOff, false, 21, 1},
        {"zoom positions off: the count does not grow press after press",
         {2, 0, 1},
         count11Zoomed,
         [](CParamControl& c) {
             // Were the count to be restored from the zoomed total instead of the stored one, it
             // would grow on each round. The total must stay 21, with one notification for each
             // switch on.
             for (int press = 0; press < 3; ++press)
             {
                 c.SetFineMode(true);
                 c.SetFineMode(false);
             }
         },
         false,
         21,
         3},
        {"a count set while on is kept when off",
         {2, 0, 1},
         count11,
         [](CParamControl& c) {
             c.SetFineMode(true);
             // The count written here replaces the one fine mode would give back, so switching off
             // leaves 5 and not 11.
             c.SetPositionsCount(5); // the skin's positions count, written meanwhile
             c.SetFineMode(false);
         },
         false,
         5,
         2},
        {"continuous with zoom positions off: on falls back to off", {2, 0, 1}, continuousZoomed, on, false, -3, 0},
        {"continuous: a zoom while on leaves it continuous when off",
         {2, 0, 1},
         [](CParamControl& c) { c.SetZoomPositions(false); },
         [](CParamControl& c) {
             c.SetFineMode(true);
             // The zoom is the one notification expected: a continuous control enters and leaves
             // fine mode without any.
             c.SetZoom(2.0f);
             c.SetFineMode(false);
         },
         false,
         -3,
         1},
        {"a ratio too large for an int: refused, the count stays",
         {2, 0, 1},
         count11,
         [](CParamControl& c) {
             // Ten steps times INT_MAX does not fit an int, so the mode stays off and the 11
             // positions remain. The two notifications are counted over both calls.
             c.SetFineRatio(INT_MAX);
             c.SetFineMode(true);
         },
         false,
         11,
         2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCaptureParam param;
        Describe(param, c.range);
        CParamControl control(param);
        c.setup(control);
        // Connected after the setup, so that only the notifications of the actions are counted.
        CListening changes(control.GetConfigChangedEvent());
        c.actions(control);
        EXPECT_EQ(control.IsFineMode(), c.fineMode);
        EXPECT_EQ(control.GetTotalPositionsCount(), c.total);
        EXPECT_EQ(changes.Count(), c.configChanges);
    }
}

// Zero and negative ratios are raised to 1, the ratio that leaves each step whole.
TEST(CParamControl, StoresAFineRatioOfAtLeastOne)
{
    const struct
    {
        int requested;
        int stored;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {7, 7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.requested);
        CCaptureParam param;
        Describe(param, {2, 0, 1});
        CParamControl control(param);
        control.SetFineRatio(c.requested);
        EXPECT_EQ(control.GetFineRatio(), c.stored);
    }
}

// A position is limited to 0..1 and then mapped to the range: 0.25 on -60..60 is -60 + 0.25 * 120
// = -30. An integer parameter rounds, so 0.44 on 0..10 is 4.4 and is stored as 4.
TEST(CParamControl, WritesTheValueAtAPositionClampedToTheTravel)
{
    const struct
    {
        const char* what;
        CRange range;
        float position;
        float expected;
    } cases[] = {
        {"beyond the end", {2, -60, 60}, 1.7f, 60.0f},        {"before the start", {2, -60, 60}, -3.0f, -60.0f},
        {"NaN counts as the end", {2, -60, 60}, kNaN, 60.0f}, {"a quarter", {2, -60, 60}, 0.25f, -30.0f},
        {"integer: snapped", {1, 0, 10}, 0.44f, 4.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCaptureParam param;
        Describe(param, c.range);
        CParamControl control(param);
        control.SetPosition(c.position);
        EXPECT_EQ(param.GetValue(), c.expected);
        // The control shows the position of the stored value and not the requested one: after 0.44
        // it stands at 0.4.
        EXPECT_FLOAT_EQ(control.GetPosition(), control.ValueToPosition(c.expected, true));
    }
}

TEST(CParamControl, TakesItsPositionOnlyFromTheParametersValueChangedEvent)
{
    CStuckParam param;
    Describe(param, {2, 0, 10});
    // The qualified call bypasses the override that drops writes. 2 on 0..10 is position 0.2.
    param.CCaptureParam::SetValue(2.0f);
    CParamControl control(param);
    CListening moves(control.GetPositionChangedEvent());
    ASSERT_FLOAT_EQ(control.GetPosition(), 0.2f);

    control.SetPosition(1.0f);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.2f) << "the parameter refused the write";
    EXPECT_EQ(moves.Count(), 0);

    param.CCaptureParam::SetValue(5.0f);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.5f);
    EXPECT_EQ(moves.Count(), 1);
    param.CCaptureParam::SetValue(5.0f);
    EXPECT_EQ(moves.Count(), 1) << "an unchanged value moves nothing";

    // Reversing 0.5 gives 0.5 again, so this causes no move. The zoom takes 0.5 to 1.0 and is the
    // second and last move counted.
    control.SetReverse(true);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.5f);
    control.SetZoom(2.0f);
    EXPECT_FLOAT_EQ(control.GetPosition(), 1.0f) << "a setting that moves positions recomputes at once";
    EXPECT_EQ(moves.Count(), 2);
}

// Disabling blocks SetPosition and ResetToDefault but not BeginEdit and EndEdit, so a gesture
// still reaches the parameter and is closed properly. The value 20 differs from both the default
// 10 and the end 60, so either write would show.
TEST(CParamControl, ADisabledControlChangesNoValueButStillBeginsAndEndsTheCapture)
{
    CCaptureParam param;
    Describe(param, {2, -60, 60, 10});
    param.SetValue(20.0f);
    CParamControl control(param);
    std::vector<std::string> journal;
    CJournalEntry begin(param.GetBeginCaptureEvent(), journal, "begin");
    CJournalEntry end(param.GetEndCaptureEvent(), journal, "end");
    CJournalEntry enabled(control.GetEnabledChangedEvent(), journal, "enabled");

    control.SetEnabled(false);
    // The repeated call changes nothing, and the journal must hold a single "enabled".
    control.SetEnabled(false);
    control.BeginEdit();
    EXPECT_TRUE(param.IsCaptured());
    control.SetPosition(1.0f);
    control.ResetToDefault();
    EXPECT_EQ(param.GetValue(), 20.0f);
    control.EndEdit();
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(journal, (std::vector<std::string>{"enabled", "begin", "end"}));

    control.SetEnabled(true);
    control.ResetToDefault();
    EXPECT_EQ(param.GetValue(), 10.0f);
}

// Two views share one parameter. The knob's IsCaptured tells of its own gesture, whereas
// GetCapture on either view also follows the parameter's capture. Hence the meter is not captured
// itself but its capture object is.
TEST(CParamControl, SeparatesItsOwnGestureFromTheParametersCapture)
{
    CCaptureParam param;
    Describe(param, {2, 0, 1});
    CParamControl knob(param);
    CParamViewer meter(param);
    // Declared before the entries that refer to it, so it is destroyed after them.
    std::vector<std::string> journal;
    CJournalEntry knobBegin(knob.GetBeginCaptureEvent(), journal, "knob begin");
    CJournalEntry knobEnd(knob.GetEndCaptureEvent(), journal, "knob end");
    CJournalEntry knobCaptureBegin(knob.GetCapture().GetBeginCaptureEvent(), journal, "knob capture begin");
    CJournalEntry knobCaptureEnd(knob.GetCapture().GetEndCaptureEvent(), journal, "knob capture end");
    CJournalEntry meterCaptureBegin(meter.GetCapture().GetBeginCaptureEvent(), journal, "meter capture begin");
    CJournalEntry meterCaptureEnd(meter.GetCapture().GetEndCaptureEvent(), journal, "meter capture end");
    CJournalEntry meterBegin(meter.GetBeginCaptureEvent(), journal, "meter begin");
    CListening paramBegins(param.GetBeginCaptureEvent());
    CListening paramEnds(param.GetEndCaptureEvent());

    knob.BeginEdit();
    // Repeated begin and end calls do not nest: the second of each is ignored, and the parameter
    // sees one begin and one end.
    knob.BeginEdit();
    EXPECT_TRUE(knob.IsCaptured());
    EXPECT_FALSE(meter.IsCaptured()) << "the meter did not begin the gesture";
    EXPECT_TRUE(meter.GetCapture().IsCaptured()) << "but sees the parameter captured";
    knob.SetPosition(0.75f);
    EXPECT_FLOAT_EQ(meter.GetPosition(), 0.75f);
    knob.EndEdit();
    knob.EndEdit();

    EXPECT_EQ(paramBegins.Count(), 1);
    EXPECT_EQ(paramEnds.Count(), 1);
    EXPECT_FALSE(meter.GetCapture().IsCaptured());
    // The knob announces its own gesture before any capture object reacts, both at the beginning
    // and at the end. "meter begin" is absent because the meter started nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"knob begin", "knob capture begin", "meter capture begin", "knob end",
                                                 "knob capture end", "meter capture end"}));
}

// BeginCapture and EndCapture on the control switch its capture object alone. The parameter is not
// captured and the control's own gesture events stay silent, in contrast to BeginEdit and EndEdit.
TEST(CParamControl, BeginsAndEndsTheParameterCaptureAloneForTheSkinModel)
{
    CCaptureParam param;
    Describe(param, {2, 0, 1});
    CParamControl control(param);
    CListening paramBegins(param.GetBeginCaptureEvent());
    CListening ownBegins(control.GetBeginCaptureEvent());
    CListening captureBegins(control.GetCapture().GetBeginCaptureEvent());

    control.BeginCapture();
    EXPECT_TRUE(control.GetCapture().IsCaptured());
    EXPECT_FALSE(control.IsCaptured());
    EXPECT_FALSE(param.IsCaptured());
    control.EndCapture();
    EXPECT_FALSE(control.GetCapture().IsCaptured());
    EXPECT_EQ(captureBegins.Count(), 1);
    EXPECT_EQ(paramBegins.Count(), 0);
    EXPECT_EQ(ownBegins.Count(), 0);
}

TEST(CParamControl, ConnectMovesTheBindingAndKeepsTheDisplaySettings)
{
    CCaptureParam first;
    Describe(first, {2, 0, 1});
    CCaptureParam second;
    // An integer parameter on 0..4 that starts at 1. It has five positions, and 1 lies at 0.25, or
    // 0.75 on the reversed control.
    Describe(second, {1, 0, 4, 1});
    CParamControl control(first);
    control.SetReverse(true);
    control.SetFineRatio(3);

    control.Connect(second);
    EXPECT_EQ(&control.GetParam(), &second);
    EXPECT_EQ(&control.GetConstParam(), &second);
    EXPECT_EQ(control.GetTotalPositionsCount(), 5) << "the count adapts to the new type";
    EXPECT_TRUE(control.IsReversed());
    EXPECT_EQ(control.GetFineRatio(), 3);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.75f);

    first.SetValue(0.5f);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.75f) << "the old parameter is no longer followed";
    // On the reversed control position 0 is the maximum, so 4 is written to the second parameter
    // and the first keeps its 0.5.
    control.SetPosition(0.0f);
    EXPECT_EQ(second.GetValue(), 4.0f);
    EXPECT_EQ(first.GetValue(), 0.5f);
    control.BeginEdit();
    EXPECT_TRUE(second.IsCaptured());
    EXPECT_TRUE(control.GetCapture().IsCaptured());
    EXPECT_FALSE(first.IsCaptured());
    control.EndEdit();
}

// The parameter starts at its default of 30, which on -60..60 is (30 + 60) / 120 = 0.75.
TEST(CParamControl, AFreshControlIsEnabledAndShowsTheParametersValue)
{
    CCaptureParam param;
    Describe(param, {2, -60, 60, 30});
    CParamControl control(param);
    EXPECT_TRUE(control.IsEnabled());
    EXPECT_FALSE(control.IsFineMode());
    EXPECT_EQ(control.GetFineRatio(), 10);
    EXPECT_EQ(control.GetLargeStepFactor(), 5.0f);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.75f);
    EXPECT_EQ(&control.GetParamInfo(), &param.GetInfo());
}

TEST(CParamControl, DestroyedViewersAndControlsLeaveNoListenerOnTheParameter)
{
    // Under AddressSanitizer a listener left behind is a use after free.
    CCaptureParam param;
    Describe(param, {2, 0, 1});
    auto control = std::make_unique<CParamControl>(param);
    auto viewer = std::make_unique<CParamViewer>(param);
    // The control is destroyed with its gesture still open, so its capture listeners have to go as
    // well.
    control->BeginEdit();
    control.reset();
    viewer.reset();
    // These calls fire the parameter's value, capture and description events in turn, so a
    // listener left on one of them would be called after its owner is gone.
    param.SetValue(0.5f);
    param.EndCapture();
    param.BeginCapture();
    param.GetParamInfo().SetMax(2.0f);
}
