/*
 * Exercises CCaptureParamAnimation against a real CCaptureParam, with time moved by hand through
 * timer.Advance. A value written to the animation is stored there at once, while the target
 * follows in steps as the timer advances, or immediately when animating is disabled. Changes also
 * travel back: a write to the target from elsewhere cancels the glide and becomes the animation's
 * value. The fixture supplies an animation already connected to a target, so the tests write to
 * one side, advance the timer and read both.
 */
#include <vector>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamAnimation.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CFakeClock;
using OrvexTest::CFakeTimerProvider;
using OrvexTest::CListening;

namespace {

/// An animation over a target from 0 to 1 at 0, on a fake 50 ms timer and a fake clock.
struct Animation : ::testing::Test
{
    // The timer is declared before the animation, so it exists when its address is passed here and
    // is destroyed after the animation that uses it.
    Animation() : animation(&timer)
    {
        // A fresh parameter has the range 0 to 0 and would clamp each write to 0, so the maximum
        // is raised before connecting.
        target.GetParamInfo().SetMax(1.0f);
        animation.Connect(target);
    }

    CFakeClock clock;
    CFakeTimerProvider timer;
    CCaptureParam target;
    CCaptureParamAnimation animation;
};

} // namespace

TEST_F(Animation, ConnectingTakesTheTargetsDescriptionAndValueWithoutMovingIt)
{
    CCaptureParam other;
    other.GetParamInfo().SetMin(-5.0f);
    other.GetParamInfo().SetMax(5.0f);
    other.GetParamInfo().SetUnit("dB");
    other.SetValue(2.0f);
    CCaptureParamAnimation animated(&timer, &other);
    EXPECT_EQ(2.0f, animated.GetValue());
    EXPECT_EQ(-5.0f, animated.GetInfo().GetMin());
    EXPECT_STREQ("dB", animated.GetInfo().GetUnit());
    // Ample time for a glide: had connecting started one, the target would have left 2 by now.
    timer.Advance(500);
    EXPECT_EQ(2.0f, other.GetValue());
}

TEST_F(Animation, AWrittenValueGlidesTheTargetThereInAbout250Milliseconds)
{
    animation.SetValue(1.0f);
    EXPECT_EQ(1.0f, animation.GetValue());
    EXPECT_EQ(0.0f, target.GetValue());
    std::vector<float> values;
    // Five ticks of 50 ms make up the 250 ms. Each moves the target by a fifth of the way, so the
    // third gives 0.6 and the fifth lands exactly on the goal.
    for (int i = 0; i < 5; ++i)
    {
        timer.Advance(50);
        values.push_back(target.GetValue());
    }
    EXPECT_FLOAT_EQ(0.2f, values[0]);
    EXPECT_FLOAT_EQ(0.6f, values[2]);
    EXPECT_EQ(1.0f, values[4]);
    // The target's steps are not taken for changes from elsewhere.
    EXPECT_EQ(1.0f, animation.GetValue());
}

TEST_F(Animation, DisabledTheTargetJumpsAtOnce)
{
    CListening enabledChanged(animation.GetEnabledChangedEvent());
    animation.SetEnabled(false);
    // The repeated call changes nothing and so must not raise the event a second time.
    animation.SetEnabled(false);
    EXPECT_EQ(1, enabledChanged.Count());
    animation.SetValue(1.0f);
    EXPECT_EQ(1.0f, target.GetValue());

    animation.SetEnabled(true);
    // At 100 ms the glide takes two ticks, so going from 1 to 0 passes through 0.5.
    animation.SetDuration(100);
    animation.SetValue(0.0f);
    timer.Advance(50);
    EXPECT_FLOAT_EQ(0.5f, target.GetValue());
    timer.Advance(50);
    EXPECT_EQ(0.0f, target.GetValue());
}

TEST_F(Animation, AChangeOfTheTargetFromElsewhereStopsTheGlideAndBecomesTheValue)
{
    animation.SetValue(1.0f);
    timer.Advance(50);
    // One tick has brought the target to 0.2, so this write interrupts a running glide with four
    // ticks left.
    target.SetValue(0.9f);
    EXPECT_EQ(0.9f, animation.GetValue());
    timer.Advance(200);
    EXPECT_EQ(0.9f, target.GetValue());
}

TEST_F(Animation, AValueAboveTheMaximumStoresTheMaximumAndNotifiesEvenWhenItWasThere)
{
    CListening changed(animation.GetValueChangedEvent());
    animation.SetValue(3.0f);
    EXPECT_EQ(1.0f, animation.GetValue());
    // The written 5 differs from the stored 1, so it counts as a write and notifies, although
    // clamping brings it back to 1.
    animation.SetValue(5.0f);
    EXPECT_EQ(1.0f, animation.GetValue());
    EXPECT_EQ(2, changed.Count());
    // The same goal again is not a write.
    animation.SetValue(1.0f);
    EXPECT_EQ(2, changed.Count());
}

TEST_F(Animation, ARangeChangeOfTheTargetIsCopied)
{
    target.GetParamInfo().SetMax(8.0f);
    EXPECT_EQ(8.0f, animation.GetInfo().GetMax());
}

TEST_F(Animation, AGestureEndsOnTheTargetWhenTheGlideHasFinished)
{
    CListening ends(target.GetEndCaptureEvent());
    animation.BeginCapture();
    EXPECT_TRUE(target.IsCaptured());
    animation.SetValue(1.0f);
    animation.EndCapture();
    // Four of the five ticks have passed, so the target must still be held although the
    // animation's own gesture has ended.
    timer.Advance(200);
    EXPECT_TRUE(target.IsCaptured());
    timer.Advance(50);
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(1, ends.Count());

    // Without a write there is no glide to wait for, so the end reaches the target immediately.
    animation.BeginCapture();
    animation.EndCapture();
    EXPECT_FALSE(target.IsCaptured());
}

TEST_F(Animation, DisconnectStopsFollowingAndTheTimerGoesWithTheAnimation)
{
    {
        CCaptureParamAnimation scoped(&timer, &target);
        // One entry belongs to the fixture's animation and one to the scoped animation; the second
        // has to vanish with its scope.
        EXPECT_EQ(2, timer.Count());
        scoped.SetRefreshTime(20);
        EXPECT_EQ(20, scoped.GetRefreshTime());
    }
    EXPECT_EQ(1, timer.Count());
    animation.Disconnect();
    // Disconnecting twice must be harmless.
    animation.Disconnect();
    target.SetValue(0.5f);
    EXPECT_EQ(0.0f, animation.GetValue());
    // With no target connected, this write must not start a glide that overwrites the 0.5.
    animation.SetValue(1.0f);
    timer.Advance(300);
    EXPECT_EQ(0.5f, target.GetValue());
}
