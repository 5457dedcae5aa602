/*
 * Checks a link that moves a target parameter to the value of a source over time instead of at
 * once. A source change only sets the goal; the ticks of a fake timer, advanced by hand in steps
 * of 50 ms, move the target, so each intermediate value can be predicted. The gesture of the
 * source is passed on as well, with its end held back until the glide is over. All but the last
 * test rely on the fixture's enabled link and its default timing.
 */
#include <vector>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamTimeLink.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CFakeClock;
using OrvexTest::CFakeTimerProvider;
using OrvexTest::CListening;

namespace {

/// A timed link from a source to a target, both from 0 to 1 at 0, on a fake timer and clock.
struct TimedLink : ::testing::Test
{
    // The link registers with the timer while it is constructed, so it is declared after the timer
    // and the two parameters. It is then also destroyed before them.
    TimedLink() : link(&timer)
    {
        source.GetParamInfo().SetMax(1.0f);
        target.GetParamInfo().SetMax(1.0f);
        link.SetSource(&source);
        link.SetTarget(&target);
        link.SetEnabled(true);
    }

    /// The target's value after each of n ticks of 50 ms.
    std::vector<float> Ticks(int n)
    {
        std::vector<float> values;
        for (int i = 0; i < n; ++i)
        {
            timer.Advance(50);
            values.push_back(target.GetValue());
        }
        return values;
    }

    CFakeClock clock;
    CFakeTimerProvider timer;
    CCaptureParam source;
    CCaptureParam target;
    CCaptureParamTimeLink link;
};

} // namespace

TEST_F(TimedLink, GlidesToTheGoalAndReachesItOnTheFifthTick)
{
    EXPECT_EQ(1, timer.Count());
    EXPECT_EQ(50, link.GetRefreshTime());
    source.SetValue(1.0f);
    // Setting the source moves nothing by itself; the first step waits for the next tick.
    EXPECT_EQ(0.0f, target.GetValue());
    EXPECT_TRUE(link.IsActive());

    const std::vector<float> values = Ticks(6);
    // Five ticks of 50 ms cover the way, so each adds a fifth of it. The sixth shows that a
    // finished glide stays put.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i + 1);
        EXPECT_FLOAT_EQ(expected[i], values[i]);
    }
    // Compared exactly, because EXPECT_FLOAT_EQ would accept a value a few units in the last place
    // beside the goal.
    EXPECT_EQ(1.0f, values[4]);
    EXPECT_FALSE(link.IsActive());
}

TEST_F(TimedLink, TheLastStepLandsExactlyOnTheGoal)
{
    source.GetParamInfo().SetMin(-1.0f);
    target.GetParamInfo().SetMin(-1.0f);
    // 1 * (0.2 - 0.7) + 0.7 gives 0.199999988 in single precision.
    target.SetValue(0.7f);
    source.SetValue(0.2f);
    Ticks(5);
    EXPECT_EQ(0.2f, target.GetValue());
    EXPECT_FALSE(link.IsActive());
}

TEST_F(TimedLink, AZeroDurationSetsTheGoalOnTheSpot)
{
    link.SetDuration(0);
    // No timer step follows, so the value must arrive within this very call.
    source.SetValue(0.75f);
    EXPECT_EQ(0.75f, target.GetValue());
    EXPECT_FALSE(link.IsActive());
}

TEST_F(TimedLink, AGoalOutsideTheTargetsRangeGlidesToTheNearestBound)
{
    source.GetParamInfo().SetMax(4.0f);
    target.GetParamInfo().SetMax(0.5f);
    // The goal 3 lies above the target's maximum, so the glide ends at 0.5.
    source.SetValue(3.0f);
    Ticks(5);
    EXPECT_EQ(0.5f, target.GetValue());
}

TEST_F(TimedLink, ATargetSetToTheGoalElsewhereEndsTheGlideAndAnotherValueIsOverwritten)
{
    source.SetValue(1.0f);
    timer.Advance(50);
    target.SetValue(0.9f);
    timer.Advance(50);
    // The step follows from the start value and the time passed, not from the target's present
    // value: after two ticks it is 0.4, whatever was written in between.
    EXPECT_FLOAT_EQ(0.4f, target.GetValue());

    target.SetValue(1.0f);
    timer.Advance(50);
    // Without the early end, this third tick would have written 0.6 over the value.
    EXPECT_FALSE(link.IsActive());
    EXPECT_EQ(1.0f, target.GetValue());
}

TEST_F(TimedLink, ASourceGestureEndingDuringTheGlideEndsTheTargetsGestureWithIt)
{
    CListening ends(target.GetEndCaptureEvent());
    source.BeginCapture();
    EXPECT_TRUE(target.IsCaptured());
    source.SetValue(1.0f);
    source.EndCapture();
    // After four of the five ticks the target is still moving, so the end of the gesture must
    // still be waiting.
    Ticks(4);
    EXPECT_TRUE(target.IsCaptured());
    EXPECT_EQ(0, ends.Count());
    timer.Advance(50);
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(1, ends.Count());

    // Without a glide the end reaches the target at once.
    source.BeginCapture();
    source.EndCapture();
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(2, ends.Count());
}

TEST_F(TimedLink, ANewRefreshTimeReRegistersTheTickAndDestructionRemovesIt)
{
    {
        CCaptureParamTimeLink other(&timer);
        // One entry belongs to the fixture's link and one to this second link.
        EXPECT_EQ(2, timer.Count());
        other.SetRefreshTime(100);
        EXPECT_EQ(100, other.GetRefreshTime());
        // Still two entries: the old registration is removed before or as the new one is added,
        // which then stands last in the list.
        EXPECT_EQ(2, timer.Count());
        EXPECT_EQ(100, timer.Entries().back().period);
    }
    EXPECT_EQ(1, timer.Count());
}
