/*
 * Checks the links that carry a source's value over to a target, either parameter to parameter,
 * text to text, or parameter to formatted text. The tests drive a source by hand and read the
 * target straight after, so a link is expected to do its work inside the call that changed the
 * source. A link acts when it is enabled, resumed or given a new source, and on each change in
 * between; trigger-on-modify leaves only the changes. The fixtures own the ends, and the links are
 * locals of the tests, so the links go first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamToStringLink.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CCaptureStringLink.h"
#include "datamodel/CParamValueToText.h"
#include "datamodel/TCaptureObjectLink.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CListening;

namespace {

using TConstParam = TIConstCaptureObject<float, IConstParamInfo>;
using TParam = TICaptureObject<float, IConstParamInfo>;
using TCopyLink = TCaptureObjectLink<TConstParam, TParam>;

// The range goes in before the value, because a parameter limits what it stores to its range: a 9
// given first could be cut down to the previous maximum.
void SetRange(CCaptureParam& param, float min, float max, float value)
{
    param.GetParamInfo().SetMin(min);
    param.GetParamInfo().SetMax(max);
    param.SetValue(value);
}

/// Source and target from 0 to 10, source at 3, target at 1.
struct LinkEnds : ::testing::Test
{
    LinkEnds()
    {
        SetRange(source, 0.0f, 10.0f, 3.0f);
        SetRange(target, 0.0f, 10.0f, 1.0f);
    }
    CCaptureParam source;
    CCaptureParam target;
};

} // namespace

// The target holds 1 while the link is off, takes the source's 4 at the moment of enabling, then
// follows to 6, and stays there when the source moves to 7 after disabling.
TEST_F(LinkEnds, ANewLinkWaitsUntilEnabledAndThenCopiesTheSource)
{
    TCopyLink link(&source, &target);
    CListening enabledChanged(link.GetEnabledChangedEvent());
    source.SetValue(4.0f);
    EXPECT_EQ(1.0f, target.GetValue());

    link.SetEnabled(true);
    EXPECT_EQ(4.0f, target.GetValue());
    source.SetValue(6.0f);
    EXPECT_EQ(6.0f, target.GetValue());
    // Enabling an enabled link is no change, so the count stays at 1 and only the later disabling
    // brings it to 2.
    link.SetEnabled(true);
    EXPECT_EQ(1, enabledChanged.Count());

    link.SetEnabled(false);
    source.SetValue(7.0f);
    EXPECT_EQ(6.0f, target.GetValue());
    EXPECT_EQ(2, enabledChanged.Count());
}

TEST_F(LinkEnds, TriggerOnModifyWritesOnlyWhenTheSourceChanges)
{
    TCopyLink link;
    // The mode is set before the ends are given and the link enabled, so that none of these steps
    // copies: the source is at 3 here and the target must still read 1 afterwards.
    link.SetTriggerOnModify(true);
    link.SetSource(&source);
    link.SetTarget(&target);
    link.SetEnabled(true);
    EXPECT_EQ(1.0f, target.GetValue());
    source.SetValue(5.0f);
    EXPECT_EQ(5.0f, target.GetValue());
}

TEST_F(LinkEnds, APausedLinkIgnoresTheSourceAndResynchronisesWhenResumed)
{
    TCopyLink link(&source, &target);
    link.SetEnabled(true);
    link.SetPaused(true);
    source.SetValue(8.0f);
    source.BeginCapture();
    // The 3 is the copy made on enabling. Neither the 8 nor the gesture gets through while the
    // link is paused.
    EXPECT_EQ(3.0f, target.GetValue());
    EXPECT_FALSE(target.IsCaptured());

    link.SetPaused(false);
    EXPECT_EQ(8.0f, target.GetValue());
    // Resuming re-enables, and the source is captured: the gesture is opened on the target.
    EXPECT_TRUE(target.IsCaptured());
}

TEST_F(LinkEnds, GesturesArePassedOnAndDisablingEndsTheOneTheLinkHolds)
{
    TCopyLink link(&source, &target);
    link.SetEnabled(true);
    CListening begins(target.GetBeginCaptureEvent());
    CListening ends(target.GetEndCaptureEvent());
    source.BeginCapture();
    EXPECT_TRUE(target.IsCaptured());
    // The source is still captured here, so the end that the target reports comes from the link
    // giving up its own gesture, not from the source.
    link.SetEnabled(false);
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(1, begins.Count());
    EXPECT_EQ(1, ends.Count());

    // Enabling while the source is captured opens the gesture again.
    link.SetEnabled(true);
    EXPECT_TRUE(target.IsCaptured());
    // The source's gesture has been open since before the link was disabled, and its end must also
    // close the one that was opened late on the target.
    source.EndCapture();
    EXPECT_FALSE(target.IsCaptured());
}

TEST_F(LinkEnds, ReplacingTheSourceMovesTheListenersAndDestructionDetaches)
{
    CCaptureParam other;
    SetRange(other, 0.0f, 10.0f, 9.0f);
    {
        TCopyLink link(&source, &target);
        link.SetEnabled(true);
        // An enabled link stays enabled through the swap and copies the new source's 9 at once;
        // the old source's change to 2 must then go unheard.
        link.SetSource(&other);
        EXPECT_TRUE(link.IsEnabled());
        EXPECT_EQ(9.0f, target.GetValue());
        source.SetValue(2.0f);
        EXPECT_EQ(9.0f, target.GetValue());
        // The gesture is left open on purpose, so that the link is destroyed while it holds the
        // target captured.
        other.BeginCapture();
        EXPECT_TRUE(target.IsCaptured());
    }
    // The destroyed link ended its gesture and no longer listens (ASan would see a freed
    // listener here).
    EXPECT_FALSE(target.IsCaptured());
    other.SetValue(1.0f);
    other.EndCapture();
    EXPECT_EQ(9.0f, target.GetValue());
}

TEST_F(LinkEnds, DisconnectForgetsBothEnds)
{
    TCopyLink link(&source, &target);
    link.SetEnabled(true);
    link.Disconnect();
    // A second disconnect must do no harm, since there are no ends left to detach from.
    link.Disconnect();
    EXPECT_EQ(nullptr, link.GetSource());
    EXPECT_EQ(nullptr, link.GetTarget());
    source.SetValue(0.5f);
    // The 3 was copied on enabling and stays: disconnecting does not put back the target's earlier
    // 1, and the 0.5 is not passed on.
    EXPECT_EQ(3.0f, target.GetValue());
}

TEST(CCaptureStringLink, CopiesTheTextAndTheTargetNotifiesOnlyRealChanges)
{
    CCaptureString source;
    CCaptureString target;
    source.SetValue("a");
    CCaptureStringLink link(&source, &target);
    link.SetEnabled(true);
    EXPECT_STREQ("a", target.GetValue());

    // Connected only after the first copy, so that the "a" written on enabling is not counted.
    CListening changed(target.GetValueChangedEvent());
    source.SetValue("b");
    EXPECT_STREQ("b", target.GetValue());
    // This compares the two addresses, not the texts: the target must keep its own copy of the
    // characters instead of pointing into the source.
    EXPECT_NE(source.GetValue(), target.GetValue());
    EXPECT_EQ(1, changed.Count());
    // A notification with the unchanged text "b".
    dynamic_cast<Core::CEventProvider&>(source.GetValueChangedEvent()).Notify();
    EXPECT_EQ(1, changed.Count());
}

TEST(CCaptureStringLink, DoesNothingWithAMissingEnd)
{
    CCaptureString source;
    source.SetValue("x");
    CCaptureStringLink noTarget(&source, nullptr);
    noTarget.SetEnabled(true);
    source.SetValue("y");

    CCaptureString target;
    // With no source there is nothing to copy, so enabling must leave the target's initial text as
    // it is.
    CCaptureStringLink noSource(nullptr, &target);
    noSource.SetEnabled(true);
    EXPECT_STREQ("", target.GetValue());
}

namespace {

/// A gain parameter printed with a sign and one decimal, unit "dB".
struct GainToText : ::testing::Test
{
    GainToText()
    {
        CParamInfo& info = gain.GetParamInfo();
        info.SetMin(-60.0f);
        info.SetMax(60.0f);
        info.SetUnit("dB");
        // The format gives a sign and one decimal, so 3 prints as "+3.0". The pattern names only
        // the value; the "dB" in the expected texts is the unit set on the parameter's info.
        info.SetValueToText(new CParamValueToText("%+.1f", false, "{value}"), true);
        gain.SetValue(3.0f);
    }
    CCaptureParam gain;
    CCaptureString text;
};

} // namespace

TEST_F(GainToText, ShowsTheValueWithTheSourcesOwnFormatAndUnit)
{
    CCaptureParamToStringLink link;
    // The target is set first, so that setting the source already has somewhere to write its text.
    link.SetTarget(&text);
    link.SetSource(&gain);
    // A new source renders at once, also while the link is disabled.
    EXPECT_STREQ("+3.0 dB", text.GetValue());

    link.SetEnabled(true);
    gain.SetValue(-12.5f);
    EXPECT_STREQ("-12.5 dB", text.GetValue());

    link.SetPaused(true);
    gain.SetValue(1.0f);
    EXPECT_STREQ("-12.5 dB", text.GetValue());
}

TEST_F(GainToText, TheEndsGivenAtConstructionRenderWithTheSourcesDescription)
{
    // Here both ends arrive together and no setter is called, so the source's format and unit have
    // to be picked up on this path as well.
    CCaptureParamToStringLink link(&gain, &text);
    link.SetEnabled(true);
    EXPECT_STREQ("+3.0 dB", text.GetValue());
}

TEST_F(GainToText, TriggerOnModifyWaitsForTheNextModifiedValue)
{
    CCaptureParamToStringLink link;
    link.SetTriggerOnModify(true);
    link.SetTarget(&text);
    link.SetSource(&gain);
    link.SetEnabled(true);
    // Neither the new source nor the enabling writes in this mode, although the gain already
    // stands at 3; the first text is the one for 6.
    EXPECT_STREQ("", text.GetValue());
    gain.SetValue(6.0f);
    EXPECT_STREQ("+6.0 dB", text.GetValue());
}

TEST_F(GainToText, WithoutTargetNothingIsWritten)
{
    CCaptureParamToStringLink link(&gain, nullptr);
    link.SetEnabled(true);
    gain.SetValue(2.0f);
    // Taking the source away from an enabled link without a target must also pass quietly and
    // leave the gain at 2.
    link.SetSource(nullptr);
    EXPECT_EQ(nullptr, link.GetSource());
    EXPECT_EQ(nullptr, link.GetTarget());
    EXPECT_FLOAT_EQ(2.0f, gain.GetValue());
    EXPECT_STREQ("", text.GetValue());
}
