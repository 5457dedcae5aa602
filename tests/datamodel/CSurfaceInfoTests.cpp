/*
 * Checks CSurfaceInfo, a description with a name, a comment and three axis descriptions. An edit
 * to an axis is reported through the surface's own changed event, while replacing the whole
 * content by a copy gives a single notification. Copies have axes and listeners of their own, so
 * neither object hears of changes to the other.
 */
#include <gtest/gtest.h>

#include "core/ICommand.h"
#include "datamodel/CSurfaceInfo.h"
#include "tests/support/CountingListener.h"

using namespace Orvex;
using namespace Orvex::DataModel::Objects;

namespace {

using OrvexTest::CCounter;
using OrvexTest::CListening;

// Makes a type 2 description; the null converter leaves it to create a default one.
CParamInfo Axis(const char* name, float minimum, float maximum, float defaultValue)
{
    return CParamInfo(2, minimum, maximum, defaultValue, name, "", "", nullptr, true);
}

} // namespace

TEST(CSurfaceInfo, NotifiesOncePerChangeOfItselfOrOfAnAxis)
{
    CSurfaceInfo surface("History", nullptr);
    EXPECT_EQ(surface.GetComment(), nullptr);
    CListening listening(surface.GetChangedEvent());
    CSurfaceInfo other("Other", "c");
    other.SetXInfo(Axis("t", -10, 0, 0));
    other.SetYInfo(Axis("f", 20, 20000, 1000));
    other.SetZInfo(Axis("dB", -60, 0, -60));

    // The rows act on the same surface in order, each with the number of notifications it must
    // cause.
    struct CStep
    {
        const char* what;
        void (*apply)(CSurfaceInfo&, CSurfaceInfo&);
        int notifications;
    };
    // A copy changes three axes and two texts, so the notifications of the parts must be held back
    // and merged into one. The last row then checks that the axes are still linked after the
    // copies, including the copy from itself.
    const CStep steps[] = {
        {"x axis", [](CSurfaceInfo& s, CSurfaceInfo&) { s.SetXInfo(Axis("x", 0, 2, 1)); }, 1},
        {"y axis", [](CSurfaceInfo& s, CSurfaceInfo&) { s.SetYInfo(Axis("y", 0, 2, 1)); }, 1},
        {"z axis", [](CSurfaceInfo& s, CSurfaceInfo&) { s.SetZInfo(Axis("z", 0, 2, 1)); }, 1},
        {"unit through the mutable z axis", [](CSurfaceInfo& s, CSurfaceInfo&) { s.GetZInfoMutable().SetUnit("dB"); },
         1},
        {"name", [](CSurfaceInfo& s, CSurfaceInfo&) { s.SetName("n"); }, 1},
        {"copy of three changed axes", [](CSurfaceInfo& s, CSurfaceInfo& o) { s.CopyFrom(o); }, 1},
        {"assignment", [](CSurfaceInfo& s, CSurfaceInfo& o) { s = o; }, 1},
        {"copy from itself", [](CSurfaceInfo& s, CSurfaceInfo&) { s.CopyFrom(s); }, 1},
        {"each axis after copies",
         [](CSurfaceInfo& s, CSurfaceInfo&) {
             // The copied maxima are 0, 20000 and 0, so all three calls are real changes. A lost
             // link would give fewer than three notifications and a doubled one more.
             s.GetXInfoMutable().SetMax(1.0f);
             s.GetYInfoMutable().SetMax(1.0f);
             s.GetZInfoMutable().SetMax(1.0f);
         },
         3},
    };
    for (const CStep& step : steps)
    {
        SCOPED_TRACE(step.what);
        listening.Reset();
        step.apply(surface, other);
        EXPECT_EQ(listening.Count(), step.notifications);
    }
    EXPECT_STREQ(surface.GetName(), "Other");
    EXPECT_STREQ(surface.GetZInfo().GetName(), "dB");
}

TEST(CSurfaceInfo, CopiesHaveTheirOwnAxesAndListeners)
{
    CSurfaceInfo source("s", "c");
    source.SetZInfo(Axis("z", -1, 1, 0));
    CListening listening(source.GetChangedEvent());

    CSurfaceInfo copy(source);
    EXPECT_STREQ(copy.GetZInfo().GetName(), "z");
    // Each side has its own listener, so the single edit below shows both that the copy's axis
    // reports to the copy and that it does not report to the source.
    CListening copyListening(copy.GetChangedEvent());
    copy.GetZInfoMutable().SetName("other");
    EXPECT_EQ(listening.Count(), 0);
    EXPECT_EQ(copyListening.Count(), 1);
    EXPECT_STREQ(source.GetZInfo().GetName(), "z");
}
