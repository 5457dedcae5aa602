/*
 * Opens a gesture on a target through a link or an animation, lets the target go in one of many
 * ways, and checks that the gesture was closed exactly once. The helpers build the object, start
 * the gesture and hand the object back with the gesture still held. Each case then disconnects,
 * retargets, disables or destroys it, and the counters in SEnds show what reached the targets. The
 * last test covers the opposite duty: a gesture that the link did not begin stays open.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamAnimation.h"
#include "datamodel/CCaptureParamLink.h"
#include "datamodel/CCaptureParamTimeLink.h"
#include "datamodel/CMultipleCaptureParamLink.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CFakeClock;
using OrvexTest::CFakeTimerProvider;
using OrvexTest::CListening;

namespace {

/// A source and two targets from 0 to 1 at 0, on a fake timer and clock; every target counts
/// the gestures begun and ended on it.
struct SEnds
{
    SEnds()
    {
        for (CCaptureParam* param : {&source, &target, &other})
            param->GetParamInfo().SetMax(1.0f);
    }

    // The order of the members matters: the listenings are initialised from the events of the
    // parameters and so must follow them. Destruction runs backwards, so they also go first.
    CFakeClock clock;
    CFakeTimerProvider timer;
    CCaptureParam source;
    CCaptureParam target;
    CCaptureParam other;
    CListening targetBegan{target.GetBeginCaptureEvent()};
    CListening targetEnded{target.GetEndCaptureEvent()};
    CListening otherBegan{other.GetBeginCaptureEvent()};
    CListening otherEnded{other.GetEndCaptureEvent()};
};

std::unique_ptr<CCaptureParamLink> ParamLink(SEnds& e)
{
    std::unique_ptr<CCaptureParamLink> link(new CCaptureParamLink(&e.source, &e.target));
    // Enabling comes before the gesture, so the link hears it begin and opens one on the target.
    // The returned link points into e, which has to outlive it.
    link->SetEnabled(true);
    e.source.BeginCapture();
    return link;
}

// A glide under way whose gesture the source has ended (when ended), the target's gesture
// waiting for the glide.
std::unique_ptr<CCaptureParamTimeLink> GlidingLink(SEnds& e, bool ended)
{
    std::unique_ptr<CCaptureParamTimeLink> link(new CCaptureParamTimeLink(&e.timer, &e.source, &e.target));
    link->SetEnabled(true);
    e.source.BeginCapture();
    e.source.SetValue(1.0f);
    // Stops 50 ms into the glide, so that what the case does next happens before the target has
    // arrived.
    e.timer.Advance(50);
    if (ended)
        e.source.EndCapture();
    return link;
}

// An animation has no source parameter: the gesture and the value are given to the animation
// itself, which carries them to the target.
std::unique_ptr<CCaptureParamAnimation> GlidingAnimation(SEnds& e, bool ended)
{
    std::unique_ptr<CCaptureParamAnimation> animation(new CCaptureParamAnimation(&e.timer, &e.target));
    animation->BeginCapture();
    animation->SetValue(1.0f);
    e.timer.Advance(50);
    if (ended)
        animation->EndCapture();
    return animation;
}

// Sources and linked objects are added separately; a gesture on the source is forwarded to the
// linked object once the link is enabled.
std::unique_ptr<CMultipleCaptureParamLink> MultipleLink(SEnds& e)
{
    std::unique_ptr<CMultipleCaptureParamLink> link(new CMultipleCaptureParamLink());
    link->AddObject(&e.source);
    link->AddLinkedObject(&e.target);
    link->SetEnabled(true);
    e.source.BeginCapture();
    return link;
}

} // namespace

// Whatever lets a target go while a gesture is held on it ends that gesture first, so that a
// parameter is never left touched in the host.
TEST(GesturesOnTargets, EndWhenTheLinkLetsTheTargetGoOrIsDestroyed)
{
    struct Case
    {
        const char* label;
        std::function<void(SEnds&)> run;
    };
    // In the one-line cases the helper's result is a temporary, destroyed at the end of the
    // statement. Disconnecting or retargeting is therefore followed by destruction at once, and
    // the count of one end also shows that the destructor does not end the gesture again.
    const Case cases[] = {
        {"parameter link disconnected", [](SEnds& e) { ParamLink(e)->Disconnect(); }},
        {"parameter link given another target", [](SEnds& e) { ParamLink(e)->SetTarget(&e.other); }},
        {"parameter link given no target", [](SEnds& e) { ParamLink(e)->SetTarget(nullptr); }},
        {"parameter link destroyed", [](SEnds& e) { ParamLink(e).reset(); }},
        {"parameter link disabled, then destroyed",
         [](SEnds& e) {
             // Two steps could each end the gesture here, disabling and destruction; the count
             // below allows only one of them to do so.
             auto link = ParamLink(e);
             link->SetEnabled(false);
             link.reset();
         }},
        {"timed link disconnected in a glide", [](SEnds& e) { GlidingLink(e, false)->Disconnect(); }},
        {"timed link disconnected while its end waits for the glide",
         [](SEnds& e) { GlidingLink(e, true)->Disconnect(); }},
        {"timed link disabled in a glide, then destroyed before it ends",
         [](SEnds& e) {
             // No time passes between disabling and destruction, so the glide cannot finish by
             // itself and the end must come from one of these two calls.
             auto link = GlidingLink(e, false);
             link->SetEnabled(false);
             link.reset();
         }},
        {"timed link destroyed while its end waits for the glide", [](SEnds& e) { GlidingLink(e, true).reset(); }},
        {"timed link given another target in a glide", [](SEnds& e) { GlidingLink(e, true)->SetTarget(&e.other); }},
        {"animation disconnected in a glide", [](SEnds& e) { GlidingAnimation(e, false)->Disconnect(); }},
        {"animation connected to another target", [](SEnds& e) { GlidingAnimation(e, false)->Connect(e.other); }},
        {"animation destroyed while its end waits for the glide", [](SEnds& e) { GlidingAnimation(e, true).reset(); }},
        {"multiple link disconnected", [](SEnds& e) { MultipleLink(e)->Disconnect(); }},
        {"multiple link destroyed", [](SEnds& e) { MultipleLink(e).reset(); }},
        {"multiple link disabled, then disconnected",
         [](SEnds& e) {
             // Three chances to end the gesture follow one another: disabling, disconnecting, and
             // the destructor when the lambda returns.
             auto link = MultipleLink(e);
             link->SetEnabled(false);
             link->Disconnect();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new set for each case starts the counts at zero and keeps a gesture left open from
        // spoiling the next case.
        SEnds e;
        c.run(e);
        e.timer.Advance(1000); // nothing left to end later
        EXPECT_FALSE(e.target.IsCaptured());
        EXPECT_EQ(1, e.targetBegan.Count());
        EXPECT_EQ(1, e.targetEnded.Count());
        EXPECT_FALSE(e.other.IsCaptured());
        // The cases that pass the other parameter as a new target may open a gesture on it while
        // the source is still captured. Whether that happens is left open, but each one begun must
        // have ended; in the remaining cases both counts are 0.
        EXPECT_EQ(e.otherBegan.Count(), e.otherEnded.Count());
    }
}

TEST(GesturesOnTargets, AMultipleLinkEndsOnlyTheGesturesItBegan)
{
    SEnds e;
    e.other.BeginCapture(); // someone else's gesture
    {
        // The block destroys the link before the checks, so they cover its destructor as well as
        // Disconnect.
        CMultipleCaptureParamLink link;
        link.AddObject(&e.source);
        link.AddLinkedObject(&e.target);
        link.AddLinkedObject(&e.other);
        link.SetEnabled(true);
        // The other parameter is already captured at this point, so the link begins a gesture on
        // the target alone and owes an end to that one only.
        e.source.BeginCapture();
        link.Disconnect();
    }
    EXPECT_FALSE(e.target.IsCaptured());
    EXPECT_EQ(1, e.targetEnded.Count());
    EXPECT_TRUE(e.other.IsCaptured());
    EXPECT_EQ(0, e.otherEnded.Count());
}
