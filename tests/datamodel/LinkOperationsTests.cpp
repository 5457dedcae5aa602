/*
 * Changes the source, target and state of links while they are in use, and checks at which moments
 * the target is written. An active link, enabled and not paused, brings the target up to date when
 * an end is replaced or the link becomes active again; an inactive one leaves it alone. A multiple
 * link can also be told to wait for the next change of a source. Gestures travel the same way,
 * with the begin ahead of the value.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamLink.h"
#include "datamodel/CMultipleCaptureParamLink.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CListening;

namespace {

/// A parameter from 0 to 10 holding the value.
struct CRangedParam : CCaptureParam
{
    explicit CRangedParam(float value = 0.0f)
    {
        GetParamInfo().SetMax(10.0f);
        SetValue(value);
    }
};

/// Two parameters, a source at 3 and a target at 0, around a link.
struct LinkOperations : ::testing::Test
{
    // The three values differ, so reading a target tells whose value reached it.
    CRangedParam source{3.0f};
    CRangedParam target;
    CRangedParam other{5.0f};
};

} // namespace

TEST_F(LinkOperations, ANullSourceStopsTheFollowingButKeepsTheLinkEnabled)
{
    CCaptureParamLink link(&source, &target);
    link.SetEnabled(true);
    ASSERT_EQ(3.0f, target.GetValue());
    // Starts counting after the copy made by enabling, which would otherwise be included.
    CListening written(target.GetValueSetEvent());
    link.SetSource(nullptr);
    EXPECT_TRUE(link.IsEnabled());
    EXPECT_EQ(0, written.Count()) << "no update without a source";
    source.SetValue(4.0f);
    EXPECT_EQ(3.0f, target.GetValue());
}

TEST_F(LinkOperations, ACapturedNewSourceOpensAGestureOnTheTargetBeforeTheUpdate)
{
    CCaptureParamLink link(&other, &target);
    link.SetEnabled(true);
    // This gesture begins before the link knows the source, so the link never hears it begin and
    // has to ask the new source whether it is captured.
    source.BeginCapture();
    std::vector<std::string> journal;
    // Both entries write to one journal, which makes their order visible. The target holds 5 from
    // the first source, so the update to 3 is a real change; it has to fall inside the gesture.
    OrvexTest::CJournalEntry began(target.GetBeginCaptureEvent(), journal, "begin");
    OrvexTest::CJournalEntry changed(target.GetValueChangedEvent(), journal, "value");
    link.SetSource(&source);
    EXPECT_TRUE(target.IsCaptured());
    EXPECT_EQ(3.0f, target.GetValue());
    EXPECT_EQ((std::vector<std::string>{"begin", "value"}), journal);
    link.SetEnabled(false);
    EXPECT_FALSE(target.IsCaptured()) << "the link ends the gesture it began";
}

TEST_F(LinkOperations, ATargetIsWrittenOnlyWhileTheLinkIsActive)
{
    CCaptureParamLink link(&source, nullptr);
    link.SetEnabled(true);
    link.SetTarget(nullptr);
    link.SetPaused(true);
    link.SetTarget(&target);
    EXPECT_EQ(0.0f, target.GetValue()) << "paused";
    // Ending the pause makes up for the write that was held back: the target goes from 0 to 3
    // without any change of the source.
    link.SetPaused(false);
    EXPECT_EQ(3.0f, target.GetValue());
    link.SetEnabled(false);
    link.SetTarget(&other);
    EXPECT_EQ(5.0f, other.GetValue()) << "disabled";
    link.SetEnabled(true);
    EXPECT_EQ(3.0f, other.GetValue());
}

TEST_F(LinkOperations, AddingASourceUpdatesOnlyAnActiveLinkThatIsNotTriggeredByChanges)
{
    CMultipleCaptureParamLink link;
    link.AddLinkedObject(&target);
    link.AddObject(&source);
    EXPECT_EQ(0.0f, target.GetValue()) << "disabled: listened to, not applied";
    // Set before enabling, so that neither enabling nor adding another source writes anything: the
    // target stays at 0 although the sources hold 3 and 5.
    link.SetSourceChangesOnly(true);
    link.SetEnabled(true);
    link.AddObject(&other);
    EXPECT_EQ(0.0f, target.GetValue());
    other.SetValue(6.0f);
    EXPECT_EQ(6.0f, target.GetValue()) << "the next change of a source updates";
    link.Disconnect();
}

TEST_F(LinkOperations, AGestureOnOneSourceBecomesOneGestureOnEveryOtherLinkedObject)
{
    CRangedParam second;
    CMultipleCaptureParamLink link;
    link.AddObject(&source);
    // The source is also a linked object, so the link must leave out the one that started the
    // gesture, or it would begin a second one on it.
    link.AddLinkedObject(&source);
    link.AddLinkedObject(&target);
    link.AddLinkedObject(&second);
    link.SetEnabled(true);
    // Captured before the source, and before its listening is connected, so a forwarded begin
    // would be counted. The end of the source's gesture nevertheless closes this one too, as
    // checked below.
    second.BeginCapture();
    CListening targetBegan(target.GetBeginCaptureEvent());
    CListening targetEnded(target.GetEndCaptureEvent());
    CListening secondBegan(second.GetBeginCaptureEvent());
    CListening sourceBegan(source.GetBeginCaptureEvent());
    CListening sourceEnded(source.GetEndCaptureEvent());
    source.BeginCapture();
    // Two values within one gesture show that begin and end are forwarded once for the gesture,
    // not once for each value.
    source.SetValue(4.0f);
    source.SetValue(5.0f);
    source.EndCapture();
    EXPECT_EQ(1, targetBegan.Count());
    EXPECT_EQ(1, targetEnded.Count());
    EXPECT_EQ(0, secondBegan.Count()) << "already captured";
    EXPECT_FALSE(second.IsCaptured());
    EXPECT_EQ(1, sourceBegan.Count()) << "the source's own gesture, not a forwarded one";
    EXPECT_EQ(1, sourceEnded.Count());
    link.Disconnect();
}
