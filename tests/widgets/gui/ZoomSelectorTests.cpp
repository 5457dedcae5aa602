/*
 * Checks a pad on which dragging a band zooms the view to that band. Mouse events go to the pad's
 * default target; the tests then read the six parameters, the band rectangle and the begin and end
 * counts of the four zoom and offset controls. A press opens the band, a drag resizes it, and the
 * release turns it into zooms and offsets and empties it. Option-press and right click put the
 * four parameters back to their defaults without a band.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "datamodel/CCaptureParam.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/LightWidgetTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIXYZoomSelector.h"

using namespace Orvex;
using Core::C2DRectangle;
using Core::C2DSize;
using DataModel::GUIWidgets::CGUIXYZoomSelector;
using DataModel::Objects::CCaptureParam;
using WidgetsTest::CMouseEvent;
using WidgetsTest::CRecordingSurface;
using WidgetsTest::SGestures;

namespace {

/// A 200 x 100 pad on coordinates 0..1, zooms 1..100 (default 1) and offsets 0..1 (default 0).
struct CPad
{
    CPad()
    {
        for (auto* p : {&x, &y, &xOffset, &yOffset})
            OrvexTest::Describe(*p, {2, 0.0f, 1.0f, 0.0f});
        for (auto* p : {&xZoom, &yZoom})
            OrvexTest::Describe(*p, {2, 1.0f, 100.0f, 1.0f});
        pad = std::make_unique<CGUIXYZoomSelector>(x, y, xZoom, xOffset, yZoom, yOffset);
        pad->GetBandGraphics().SetSize(C2DSize(200, 100));
        // One watcher per zoom and offset control. They are declared after the pad and so are
        // destroyed before the controls they watch.
        gestures.push_back(std::make_unique<SGestures>(pad->GetXZoomControl()));
        gestures.push_back(std::make_unique<SGestures>(pad->GetYZoomControl()));
        gestures.push_back(std::make_unique<SGestures>(pad->GetXOffsetControl()));
        gestures.push_back(std::make_unique<SGestures>(pad->GetYOffsetControl()));
    }
    GUI::IMouseTarget& Mouse() { return *pad->GetDefaultMouseTarget(); }
    // Counts run from the pad's construction, so pass the total so far. Equal begins and ends show
    // that no gesture was left open.
    void ExpectEveryGestureEnded(int count)
    {
        for (auto& g : gestures)
        {
            EXPECT_EQ(g->begins.count, count);
            EXPECT_EQ(g->ends.count, count);
        }
    }
    // The band as x, y, width and height, in pixels of the pad.
    std::tuple<int, int, int, int> Band() { return WidgetsTest::Box(pad->GetBandGraphics().GetBandRectangle()); }

    CCaptureParam x, y, xZoom, xOffset, yZoom, yOffset;
    std::unique_ptr<CGUIXYZoomSelector> pad;
    std::vector<std::unique_ptr<SGestures>> gestures;
};

} // namespace

TEST(CGUIXYZoomSelector, ZoomsSoThatTheDraggedBandFillsTheView)
{
    CPad pad;
    pad.Mouse().OnLeftButtonDown(CMouseEvent(50, 20));
    EXPECT_EQ(pad.Band(), std::make_tuple(50, 20, 1, 1));
    pad.Mouse().OnMouseDrag(CMouseEvent(149, 69));
    // Both corners belong to the band: 149 - 50 + 1 = 100 wide and 69 - 20 + 1 = 50 high. The
    // press alone therefore gives 1 x 1.
    EXPECT_EQ(pad.Band(), std::make_tuple(50, 20, 100, 50));
    // The x and y coordinates follow the pointer during the drag.
    EXPECT_FLOAT_EQ(pad.x.GetValue(), 149.0f / 199.0f);
    // y grows upward, so row 69 of 100 is (99 - 69) / 99.
    EXPECT_FLOAT_EQ(pad.y.GetValue(), 30.0f / 99.0f);
    CRecordingSurface surface;
    pad.pad->GetBandGraphics().Draw(surface, nullptr);
    auto outline = surface.Calls("rectangle");
    ASSERT_EQ(outline.size(), 1u);
    // The outline is drawn from (0, 0) on an origin moved to the band's corner.
    EXPECT_EQ(outline[0].origin, Core::C2DPoint(50, 20));
    EXPECT_EQ(WidgetsTest::Box(outline[0].destination), std::make_tuple(0, 0, 100, 50));

    pad.Mouse().OnLeftButtonUp(CMouseEvent(149, 69));
    // Zoom is pad size over band size, 200 / 100 and 100 / 50.
    EXPECT_FLOAT_EQ(pad.xZoom.GetValue(), 2.0f);
    EXPECT_FLOAT_EQ(pad.yZoom.GetValue(), 2.0f);
    // The value matches (centre - half view) / (1 - 1 / zoom). In x the centre is (50 + 50) / 199
    // and half the view 0.25, so 0.252513 / 0.5 = 0.505025. In y the centre row 45 gives 54 / 99,
    // so 0.295455 / 0.5 = 0.590909.
    EXPECT_NEAR(pad.xOffset.GetValue(), 0.505025f, 1e-5);
    EXPECT_NEAR(pad.yOffset.GetValue(), 0.590909f, 1e-5);
    pad.ExpectEveryGestureEnded(1);
    EXPECT_EQ(pad.Band(), std::make_tuple(149, 69, 0, 0)); // the band is gone
    EXPECT_FALSE(pad.pad->GetMouseControl().IsDragging());
}

TEST(CGUIXYZoomSelector, NormalizesABackwardDragAndClampsAReleaseOutsideThePad)
{
    {
        SCOPED_TRACE("a backward drag: inclusive corners, then normalized");
        CPad pad;
        pad.Mouse().OnLeftButtonDown(CMouseEvent(149, 69));
        pad.Mouse().OnMouseDrag(CMouseEvent(50, 20));
        // The inclusive size is taken with its sign, 50 - 149 + 1 = -98 and 20 - 69 + 1 = -48.
        // Normalizing moves the corner to 149 - 98 = 51 and 69 - 48 = 21, which is why this band
        // is two pixels smaller than the same drag made forward.
        EXPECT_EQ(pad.Band(), std::make_tuple(51, 21, 98, 48));
        pad.Mouse().OnLeftButtonUp(CMouseEvent(50, 20));
        EXPECT_FLOAT_EQ(pad.xZoom.GetValue(), 200.0f / 98.0f);
    }
    {
        SCOPED_TRACE("released beyond the right and top edges");
        CPad pad;
        pad.Mouse().OnLeftButtonDown(CMouseEvent(50, 20));
        // No drag event comes before this release, so the release must bring the band up to date
        // itself.
        pad.Mouse().OnLeftButtonUp(CMouseEvent(500, -30));
        // The end is clamped to (199, 0): a band of 150 x 19 from (50, 1).
        EXPECT_FLOAT_EQ(pad.xZoom.GetValue(), 200.0f / 150.0f);
        EXPECT_FLOAT_EQ(pad.yZoom.GetValue(), 100.0f / 19.0f);
        pad.ExpectEveryGestureEnded(1);
    }
    {
        SCOPED_TRACE("a band one pixel wide keeps the x zoom");
        CPad pad;
        pad.Mouse().OnLeftButtonDown(CMouseEvent(50, 20));
        pad.Mouse().OnLeftButtonUp(CMouseEvent(50, 69));
        EXPECT_FLOAT_EQ(pad.xZoom.GetValue(), 1.0f);
        EXPECT_FLOAT_EQ(pad.xOffset.GetValue(), 0.0f); // not written at zoom 1
        // The axes are handled separately: rows 20 to 69 are 50 pixels, which still zooms y by 2.
        EXPECT_FLOAT_EQ(pad.yZoom.GetValue(), 2.0f);
    }
}

TEST(CGUIXYZoomSelector, OptionClickAndRightClickResetTheFourParameters)
{
    CPad pad;
    // All four values start away from their defaults, so a parameter that was missed by the reset
    // would show.
    pad.xZoom.SetValue(4.0f);
    pad.yZoom.SetValue(3.0f);
    pad.xOffset.SetValue(0.25f);
    pad.yOffset.SetValue(0.75f);
    pad.Mouse().OnLeftButtonDown(CMouseEvent(10, 10, WidgetsTest::kOption));
    EXPECT_FLOAT_EQ(pad.xZoom.GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(pad.yZoom.GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(pad.xOffset.GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(pad.yOffset.GetValue(), 0.0f);
    EXPECT_FALSE(pad.pad->GetMouseControl().IsDragging());
    EXPECT_EQ(pad.Band(), std::make_tuple(0, 0, 0, 0));
    // Had the press opened a band, this release would close one of 51 x 51 pixels and zoom x by
    // 200 / 51.
    pad.Mouse().OnLeftButtonUp(CMouseEvent(60, 60));
    EXPECT_FLOAT_EQ(pad.xZoom.GetValue(), 1.0f); // the release does not zoom
    pad.ExpectEveryGestureEnded(1);

    pad.xZoom.SetValue(5.0f);
    WidgetsTest::RightClick(pad.Mouse(), CMouseEvent(10, 10));
    EXPECT_FLOAT_EQ(pad.xZoom.GetValue(), 1.0f);
    // Only the x zoom was off its default this time, yet all four controls went through a second
    // gesture.
    pad.ExpectEveryGestureEnded(2);
}

TEST(CGUIXYZoomSelectorGraphics, RedrawsOnlyTheOldAndTheNewBand)
{
    DataModel::GUIWidgets::CGUIXYZoomSelectorGraphics band;
    band.SetSize(C2DSize(200, 100));
    std::vector<std::tuple<int, int, int, int>> areas;
    // Stores each announced area as a tuple, in the order received.
    struct CAreas : Core::TIArgCommand<C2DRectangle const&>
    {
        explicit CAreas(std::vector<std::tuple<int, int, int, int>>& a) : a(a) {}
        void Execute(C2DRectangle const& r) override { a.push_back(WidgetsTest::Box(r)); }
        std::vector<std::tuple<int, int, int, int>>& a;
    } listener(areas);
    band.GetRedrawEvent().ConnectRef(listener);
    band.SetBandRectangle(C2DRectangle(10, 10, 5, 5));
    band.SetBandRectangle(C2DRectangle(10, 10, 5, 5));
    // Only the width changes, from 5 to 8, so the old and the new band overlap.
    band.SetBandRectangle(C2DRectangle(10, 10, 8, 5));
    // Each change ends with the old band, then the new one; the outline's own redraws (of its
    // own area) pass through too. Nothing larger than a band is redrawn.
    EXPECT_EQ(areas.back(), std::make_tuple(10, 10, 8, 5));
    // The empty rectangle is the band before the first call, announced as the old area of that
    // change.
    EXPECT_NE(std::find(areas.begin(), areas.end(), std::make_tuple(0, 0, 0, 0)), areas.end());
    EXPECT_NE(std::find(areas.begin(), areas.end(), std::make_tuple(10, 10, 5, 5)), areas.end());
    // A redraw of the whole 200 x 100 pad would break this bound.
    for (auto const& a : areas)
        EXPECT_TRUE(std::get<2>(a) <= 8 && std::get<3>(a) <= 5) << "a redraw bigger than a band";
    // The listener is connected by reference and is destroyed before band, so it has to be taken
    // off the event first.
    band.GetRedrawEvent().Disconnect(&listener);
}
