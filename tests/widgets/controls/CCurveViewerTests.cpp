/*
 * Tests how the curve and surface viewers turn a model value into a position on their axes, which
 * events they fire for each cause, and what happens when they are bound to another model or
 * destroyed. Most tests describe the model's axes first, build a viewer on it, and only then
 * attach a journal, so that set-up events are not recorded. The models are declared before their
 * viewers and so outlive them. The destruction tests rely on AddressSanitizer to notice a listener
 * left behind.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureSurface.h"
#include "datamodel/CParamInfo.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "tests/support/CountingListener.h"
#include "tests/support/EventJournal.h"
#include "widgets/controls/CCurveViewer.h"
#include "widgets/controls/CSurfaceViewer.h"

using namespace Orvex;
using namespace Orvex::DataModel::Controls;
using Orvex::DataModel::Objects::CCaptureCurve;
using Orvex::DataModel::Objects::CCaptureSurface;
using Orvex::DataModel::Objects::CParamInfo;
using OrvexTest::CJournalEntry;
using OrvexTest::CListening;

namespace {

// The minimum is passed a second time, as the default value. Type 2 gives a continuous axis, which
// reports a negative positions count.
CParamInfo Axis(float min, float max) { return CParamInfo(2, min, max, min, "axis", "", "", nullptr, true); }

/// A curve with float axes over the given ranges; its function is the identity.
void DescribeCurve(CCaptureCurve& curve, float xMin, float xMax, float yMin, float yMax)
{
    curve.GetCurveInfo().SetXInfo(Axis(xMin, xMax));
    curve.GetCurveInfo().SetYInfo(Axis(yMin, yMax));
}

// Only the z range varies between tests; x and y stay on 0..1, so there a position equals its
// value.
void DescribeSurface(CCaptureSurface& surface, float zMin, float zMax)
{
    surface.GetSurfaceInfo().SetXInfo(Axis(0.0f, 1.0f));
    surface.GetSurfaceInfo().SetYInfo(Axis(0.0f, 1.0f));
    surface.GetSurfaceInfo().SetZInfo(Axis(zMin, zMax));
}

/// Records the viewer's three redraw events (and its capture) in one journal.
struct CViewerJournal
{
    template <class TViewer>
    explicit CViewerJournal(TViewer& viewer)
        : zoom(viewer.GetZoomChangedEvent(), entries, "zoom"),
          display(viewer.GetDisplayChangedEvent(), entries, "display"),
          changed(viewer.GetChangedEvent(), entries, "changed"), begin(viewer.GetBeginCaptureEvent(), entries, "begin"),
          end(viewer.GetEndCaptureEvent(), entries, "end")
    {
    }
    // Declared before the entries, because they keep a reference to it: it is built first and
    // destroyed last.
    std::vector<std::string> entries;
    CJournalEntry zoom;
    CJournalEntry display;
    CJournalEntry changed;
    CJournalEntry begin;
    CJournalEntry end;
};

using TJournal = std::vector<std::string>;

} // namespace

// The position becomes an x value, the curve gives y, and the y axis turns that back into a
// position. On x -1..1, position 0.75 is x = 0.5, and y = 0.5 on 0..1 is 0.5. Reversing y turns
// 0.25 into 0.75.
TEST(CCurveViewer, PlacesTheCurveValueThroughBothAxesClampedOnlyWhenAsked)
{
    const struct
    {
        const char* what;
        float xMin, xMax, yMin, yMax;
        float constant; // NaN: the identity y = x
        bool reverseY;
        float xPosition;
        bool clamp;
        float expected;
    } cases[] = {
        {"y = x on 0..1", 0, 1, 0, 1, NAN, false, 0.25f, true, 0.25f},
        {"y = x with the y axis reversed", 0, 1, 0, 1, NAN, true, 0.25f, true, 0.75f},
        {"the x axis maps the position to a value first", -1, 1, 0, 1, NAN, false, 0.75f, true, 0.5f},
        {"above the y range, clamped", 0, 1, 0, 1, 3.0f, false, 0.5f, true, 1.0f},
        {"below the y range, clamped", 0, 1, 0, 1, -2.0f, false, 0.5f, true, 0.0f},
        {"above the y range, unclamped", 0, 1, 0, 1, 3.0f, false, 0.5f, false, 3.0f},
        {"below the y range, unclamped", 0, 1, 0, 1, -2.0f, false, 0.5f, false, -2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCaptureCurve curve;
        DescribeCurve(curve, c.xMin, c.xMax, c.yMin, c.yMax);
        // NaN equals nothing, itself included, so the marker has to be tested with isnan.
        if (!std::isnan(c.constant))
            curve.SetValue(Math::CConstantFunction(c.constant));
        CCurveViewer viewer(curve);
        viewer.GetYConfig().SetReverse(c.reverseY);
        EXPECT_FLOAT_EQ(viewer.GetCurvePositionAt(c.xPosition, c.clamp), c.expected);
    }
}

// One cause can fire up to three events, in the order zoom, display, changed. A new function moves
// no axis and fires changed alone, while capture events cause no redraw event at all.
TEST(CCurveViewer, GathersEveryReasonToRedrawInOrder)
{
    const struct
    {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and get the
        // curve and viewer of the current case.
        void (*cause)(CCaptureCurve&, CCurveViewer&);
        TJournal expected;
    } cases[] = {
        {"a new function",
         [](CCaptureCurve& c, CCurveViewer&) { c.SetValue(Math::CConstantFunction(0.5f)); },
         {"changed"}},
        {"an x axis setting",
         [](CCaptureCurve&, CCurveViewer& v) { v.GetXConfig().SetReverse(true); },
         {"display", "changed"}},
        {"a y zoom",
         [](CCaptureCurve&, CCurveViewer& v) { v.GetYConfig().SetZoom(2.0f); },
         {"zoom", "display", "changed"}},
        {"the x axis description",
         [](CCaptureCurve& c, CCurveViewer&) { c.GetCurveInfo().SetXInfo(Axis(0, 10)); },
         {"display", "changed"}},
        {"the orientation", [](CCaptureCurve&, CCurveViewer& v) { v.SetVertical(true); }, {"display", "changed"}},
        {"the same orientation again", [](CCaptureCurve&, CCurveViewer& v) { v.SetVertical(false); }, {}},
        {"the curve's capture",
         [](CCaptureCurve& c, CCurveViewer&) { c.BeginCapture(), c.EndCapture(); },
         {"begin", "end"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCaptureCurve curve;
        DescribeCurve(curve, 0, 1, 0, 1);
        CCurveViewer viewer(curve);
        // Attached after the viewer is built and just before the cause, so the journal holds the
        // events of that cause alone. A new viewer is not vertical, which is why
        // SetVertical(false) is expected to fire nothing.
        CViewerJournal journal(viewer);
        c.cause(curve, viewer);
        EXPECT_EQ(journal.entries, c.expected);
    }
}

TEST(CCurveViewer, ConnectCurveFollowsTheNewAxesThenFiresChangedOnceMore)
{
    CCaptureCurve first;
    DescribeCurve(first, 0, 1, 0, 1);
    CCaptureCurve second;
    DescribeCurve(second, 0, 10, -1, 1);
    CCurveViewer viewer(first);
    viewer.GetYConfig().SetReverse(true);
    // Leaves the first curve captured across the rebinding. The viewer must then report the second
    // curve's state, and the journal below shows that it fires no end event for the switch.
    first.BeginCapture();

    // At the last changed the curve is bound and both axes have their new ranges.
    struct CProbe : Core::ICommand
    {
        explicit CProbe(CCurveViewer& v) : viewer(v) {}
        void Execute() override { last = viewer.GetCurvePositionAt(0.5f, true); }
        CCurveViewer& viewer;
        // A clamped position lies in 0..1, so -1 would show that the probe never ran. Each
        // notification overwrites the value, which leaves the one seen at the last changed event.
        float last = -1.0f;
    } probe(viewer);
    viewer.GetChangedEvent().ConnectRef(probe);
    CViewerJournal journal(viewer);
    viewer.ConnectCurve(second);
    viewer.GetChangedEvent().Disconnect(&probe);

    // The x axis and then the y axis each fire display and changed; the fifth event is the
    // viewer's own, fired after both.
    EXPECT_EQ(journal.entries, (TJournal{"display", "changed", "display", "changed", "changed"}));
    // x = 5 on 0..10, y = 5 clamped on -1..1, reversed: 0.
    EXPECT_FLOAT_EQ(probe.last, 0.0f);
    EXPECT_TRUE(viewer.GetYConfig().IsReversed()) << "the settings persist across rebinding";
    EXPECT_EQ(&viewer.GetCurve(), &second);
    EXPECT_FALSE(viewer.IsCaptured()) << "the capture is the new curve's";

    // Drops the events of the rebinding, so that the checks below see only what the two curves
    // cause from here on.
    journal.entries.clear();
    first.SetValue(Math::CConstantFunction(0.5f));
    first.EndCapture();
    first.GetCurveInfo().SetYInfo(Axis(0, 2));
    EXPECT_TRUE(journal.entries.empty()) << "the old curve is no longer heard";
    second.SetValue(Math::CConstantFunction(0.5f));
    EXPECT_EQ(journal.entries, TJournal{"changed"});
}

TEST(CCurveViewer, ResetPositionsCountsGivesBothAxesTheirDescribedCounts)
{
    CCaptureCurve curve;
    // Type 1 is an integer axis: 0..4 has five values, so its described count is 5. The y axis is
    // continuous and has no finite count.
    curve.GetCurveInfo().SetXInfo(CParamInfo(1, 0, 4, 0, "x", "", "", nullptr, true));
    curve.GetCurveInfo().SetYInfo(Axis(0, 1));
    CCurveViewer viewer(curve);
    // Counts that differ from the described ones, so that the reset has something to undo on both
    // axes.
    viewer.GetXConfig().SetPositionsCount(3);
    viewer.GetYConfig().SetPositionsCount(7);
    viewer.ResetPositionsCounts();
    EXPECT_EQ(viewer.GetXConfig().GetTotalPositionsCount(), 5);
    EXPECT_LT(viewer.GetYConfig().GetTotalPositionsCount(), 0);
}

TEST(CCurveViewer, LetsGoOfCurveAndAxesWhenDestroyed)
{
    CCaptureCurve curve;
    DescribeCurve(curve, 0, 1, 0, 1);
    {
        CCurveViewer viewer(curve);
    }
    curve.SetValue(Math::CConstantFunction(1.0f));
    curve.BeginCapture();
    curve.EndCapture();
    curve.GetCurveInfo().SetXInfo(Axis(0, 3));
    SUCCEED() << "AddressSanitizer reports a listener left on a dead viewer";
}

TEST(CSurfaceViewer, PlacesTheSurfaceValueThroughItsThreeAxes)
{
    const struct
    {
        const char* what;
        float zMin, zMax;
        float constant; // NaN: the average of x and y
        bool reverseZ;
        bool clamp;
        float expected;
    } cases[] = {
        {"the average at (0.2, 0.6) on 0..1", 0, 1, NAN, false, true, 0.4f},
        {"the same with z reversed", 0, 1, NAN, true, true, 0.6f},
        {"the average on a wider z range", 0, 2, NAN, false, true, 0.2f},
        {"above the z range, clamped", 0, 1, 4.0f, false, true, 1.0f},
        {"above the z range, unclamped", 0, 1, 4.0f, false, false, 4.0f},
        {"below the z range, clamped", 0, 1, -1.0f, false, true, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCaptureSurface surface;
        DescribeSurface(surface, c.zMin, c.zMax);
        if (!std::isnan(c.constant))
            surface.SetValue(Math::CConstantBinaryFunction(c.constant));
        CSurfaceViewer viewer(surface);
        viewer.GetZConfig().SetReverse(c.reverseZ);
        EXPECT_FLOAT_EQ(viewer.GetSurfacePositionAt(0.2f, 0.6f, c.clamp), c.expected);
    }
}

TEST(CSurfaceViewer, ConnectSurfaceFiresChangedOnlyThroughItsThreeAxes)
{
    CCaptureSurface first;
    DescribeSurface(first, 0, 1);
    CCaptureSurface second;
    DescribeSurface(second, 0, 2);
    CSurfaceViewer viewer(first);
    CViewerJournal journal(viewer);

    viewer.Connect(second);
    // Three axes give three pairs. Unlike the curve viewer's ConnectCurve, no further changed
    // event follows them.
    EXPECT_EQ(journal.entries, (TJournal{"display", "changed", "display", "changed", "display", "changed"}));
    EXPECT_EQ(&viewer.GetSurface(), &second);
    // The average 0.4 gives 0.2 only on the second surface's z range of 0..2; on the first one's
    // it would be 0.4.
    EXPECT_FLOAT_EQ(viewer.GetSurfacePositionAt(0.2f, 0.6f, true), 0.2f);

    journal.entries.clear();
    first.SetValue(Math::CConstantBinaryFunction(0.5f));
    first.BeginCapture();
    EXPECT_TRUE(journal.entries.empty()) << "the old surface is no longer heard";
    // One cause of each kind on the new binding: a function, an axis setting and a capture. The
    // zoom fires all three redraw events, so five entries are expected.
    second.SetValue(Math::CConstantBinaryFunction(0.5f));
    viewer.GetXConfig().SetZoom(4.0f);
    second.BeginCapture();
    EXPECT_TRUE(viewer.IsCaptured());
    EXPECT_EQ(journal.entries, (TJournal{"changed", "zoom", "display", "changed", "begin"}));
}

TEST(CSurfaceViewer, LetsGoOfSurfaceAndAxesWhenDestroyed)
{
    CCaptureSurface surface;
    DescribeSurface(surface, 0, 1);
    {
        CSurfaceViewer viewer(surface);
        // A count of 4 makes the z axis discrete, so the negative count checked below can only
        // come from the reset.
        viewer.GetZConfig().SetPositionsCount(4);
        viewer.ResetPositionsCounts();
        EXPECT_LT(viewer.GetZConfig().GetTotalPositionsCount(), 0);
    }
    surface.SetValue(Math::CConstantBinaryFunction(1.0f));
    surface.BeginCapture();
    surface.EndCapture();
    // The z axis stands for the three here: a description change reaches whatever still listens to
    // it.
    surface.GetSurfaceInfo().SetZInfo(Axis(0, 3));
    SUCCEED() << "AddressSanitizer reports a listener left on a dead viewer";
}
