/*
 * Checks how two curves sampled at the same positions become one plot, with the first giving x and
 * the second y. CGraph describes both curves with plain functions and draws the viewer's graphics
 * onto a recording surface, so the tests can compare the points passed to it; the last test draws
 * into a bitmap and checks pixels. On an axis of n pixels a value v lands at v * (n - 1), with y
 * counted up from the bottom row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "graphics/CDIBBitmap.h"
#include "tests/widgets/gui/PlotTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CXYCurvesViewer.h"
#include "widgets/gui/PlotGeometry.h"

using namespace Orvex;
using Core::C2DPoint;
using Core::C2DSize;
using DataModel::GUIWidgets::CXYCurvesGraphics;
using DataModel::GUIWidgets::CXYCurvesViewer;
using DataModel::Objects::CCaptureCurve;
using WidgetsTest::CRecordingSurface;

namespace {

float Identity(float x) { return x; }

// Kept at file level because CGraph takes plain function pointers, which cannot carry a counter of
// their own. Set it to zero just before the draw to be measured.
int g_evaluations = 0;
float CountedIdentity(float x) { return ++g_evaluations, x; }

// The curves are declared before the widget built on them, so they outlive it.
struct CGraph
{
    CGraph(float (*fx)(float), float (*fy)(float), C2DSize size)
    {
        PlotTest::Describe(x, fx);
        PlotTest::Describe(y, fy);
        widget = std::make_unique<CXYCurvesViewer>(x, y);
        Graphics().SetSize(size);
    }
    CXYCurvesGraphics& Graphics() { return widget->GetCurvesGraphics(); }
    CRecordingSurface Draw()
    {
        CRecordingSurface surface;
        Graphics().Draw(surface, nullptr);
        return surface;
    }

    CCaptureCurve x;
    CCaptureCurve y;
    std::unique_ptr<CXYCurvesViewer> widget;
};

} // namespace

TEST(CXYCurvesGraphics, PlotsOneCurveAgainstTheOtherAsDotsOrOnePolyline)
{
    {
        SCOPED_TRACE("two positions: one segment");
        CGraph graph(Identity, Identity, C2DSize(50, 20));
        graph.Graphics().SetPositionsCount(2);
        graph.Graphics().SetGraphStyle(CXYCurvesGraphics::kCurve);
        auto polylines = graph.Draw().Calls("polyline");
        ASSERT_EQ(polylines.size(), 1u);
        // Value 1 in a height of 20 gives row 20 - 19 - 1 = 0, and value 0 gives row 19.
        EXPECT_EQ(polylines[0].points, (std::vector<C2DPoint>{{0, 19}, {49, 0}}));
    }
    {
        SCOPED_TRACE("identical linear curves lie on the diagonal");
        CGraph graph(Identity, Identity, C2DSize(101, 51));
        graph.Graphics().SetPositionsCount(11);
        CRecordingSurface surface = graph.Draw();
        EXPECT_EQ(surface.saves, 1);
        EXPECT_EQ(surface.restores, 1);
        auto dots = surface.Calls("points");
        ASSERT_EQ(dots.size(), 1u);
        ASSERT_EQ(dots[0].points.size(), 11u);
        EXPECT_EQ(dots[0].points.front(), C2DPoint(0, 50));
        EXPECT_EQ(dots[0].points.back(), C2DPoint(100, 0));
        // Integer points are rounded by adding a half and truncating: x 30 gives 50 - int(15.5) =
        // 35.
        for (auto const& p : dots[0].points)
            EXPECT_EQ(p.y, 50 - int(float(p.x) / 2.0f + 0.5f)) << "at x " << p.x;
    }
    {
        SCOPED_TRACE("anti-aliased points keep their fractions");
        CGraph graph(
            Identity, [](float t) { return t * t; }, C2DSize(11, 11));
        graph.Graphics().SetPositionsCount(3);
        graph.Graphics().SetAntiAlias(true);
        auto dots = graph.Draw().Calls("float points");
        ASSERT_EQ(dots.size(), 1u);
        ASSERT_EQ(dots[0].floatPoints.size(), 3u);
        EXPECT_FLOAT_EQ(dots[0].floatPoints[1].x, 5.0f);
        // The middle sample has t = 0.5, so y is 0.25 of 10 pixels, 2.5, and is kept as row 7.5
        // instead of being rounded.
        EXPECT_FLOAT_EQ(dots[0].floatPoints[1].y, 11.0f - 2.5f - 1.0f);
    }
    {
        SCOPED_TRACE("one position: nothing, the surface untouched");
        CGraph graph(Identity, Identity, C2DSize(11, 11));
        graph.Graphics().SetPositionsCount(1);
        CRecordingSurface surface = graph.Draw();
        EXPECT_TRUE(surface.calls.empty());
        // The early way out comes before the surface state is saved, so there is no save without
        // its restore.
        EXPECT_EQ(surface.saves, 0);
    }
    {
        SCOPED_TRACE("integer drawing leaves NaN samples out");
        CGraph graph(
            Identity, [](float t) { return t > 0.5f ? std::nanf("") : t; }, C2DSize(11, 11));
        graph.Graphics().SetPositionsCount(5);
        auto dots = graph.Draw().Calls("points");
        ASSERT_EQ(dots.size(), 1u);
        // Samples fall at t = 0, 0.25, 0.5, 0.75 and 1; the last two are NaN and dropped.
        EXPECT_EQ(dots[0].points.size(), 3u);
    }
}

TEST(CXYCurvesGraphics, DrawsAHugePositionsCountWithTheCappedNumberOfSamplesAndKeepsTheSetting)
{
    CGraph graph(CountedIdentity, CountedIdentity, C2DSize(100, 100));
    graph.Graphics().SetPositionsCount(INT_MAX);
    EXPECT_EQ(graph.Graphics().GetPositionsCount(), INT_MAX);
    // Setup may sample the curves too, so counting starts here.
    g_evaluations = 0;
    auto dots = graph.Draw().Calls("points");
    // Each curve is sampled the capped number of times, not once per position.
    EXPECT_LE(g_evaluations, 2 * DataModel::GUIWidgets::Plot::kMaxSamples);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].points.size(), size_t(DataModel::GUIWidgets::Plot::kMaxSamples));
    // The last point still stands for t = 1: the cap spreads fewer samples over the whole range
    // and does not cut the range short.
    EXPECT_EQ(dots[0].points.back(), C2DPoint(99, 0));
}

TEST(CXYCurvesViewer, DrawsALissajousFigureIntoABitmap)
{
    // x runs through three periods while y runs through two. Values stay within 0.05 to 0.95,
    // which leaves a free margin of about six pixels.
    CGraph graph([](float t) { return 0.5f + 0.45f * std::sin(t * 6.2831853f * 3.0f); },
                 [](float t) { return 0.5f + 0.45f * std::sin(t * 6.2831853f * 2.0f); }, C2DSize(120, 120));
    graph.Graphics().SetColor(Graphics::CColor(0, 255, 0));
    graph.Graphics().SetGraphStyle(CXYCurvesGraphics::kCurve);
    // The draw surface is gone at the end of the inner block, before any pixel is read.
    Graphics::CDIBBitmap bitmap(C2DSize(120, 120), 32);
    {
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface());
        surface->SetFillColor(Graphics::CColor(0, 0, 0));
        surface->FillRectangle(Core::C2DRectangle(0, 0, 120, 120));
        graph.Graphics().Draw(*surface, nullptr);
    }
    WidgetsTest::SavePicture(bitmap, "xy-curves-lissajous");
    // t = 0: both curves at 0.5, R(59.5) = 60 on both axes, so column 60 and row 120 - 60 - 1.
    EXPECT_NE(WidgetsTest::Word(bitmap, 60, 59) & 0x00FF00u, 0u);
    // Column 2 and row 2 lie in the free margin, so the background must still be there.
    EXPECT_EQ(WidgetsTest::Word(bitmap, 2, 2), 0xFF000000u);
}
