/*
 * Checks where a curve graph puts its samples, by drawing known functions of 0..1 and comparing
 * the recorded calls with pixels worked out in the tests. CGraph joins a curve to the widget that
 * shows it; a test sets size, style, sample rate or position count on it first and then draws, and
 * each draw goes onto a fresh recording surface. Curves show up there as one polyline with at most
 * one closing line, bars as separate lines and points. Hit testing, change events and a real
 * bitmap are covered without the recorder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "tests/support/CountingListener.h"
#include "tests/widgets/gui/PlotTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUICurveViewer.h"
#include "widgets/gui/PlotGeometry.h"

using namespace Orvex;
using Core::C2DPoint;
using Core::C2DSize;
using DataModel::GUIWidgets::CCurveGraphics;
using DataModel::GUIWidgets::CGUICurveViewer;
using DataModel::Objects::CCaptureCurve;
using WidgetsTest::CRecordingSurface;

namespace {

// With the value equal to the position, an expected row follows from the column alone.
float Identity(float x) { return x; }
// A constant curve has the same row in every column, so a hit test on it depends on the row only.
float Half(float) { return 0.5f; }

std::vector<int> Xs(std::vector<C2DPoint> const& points)
{
    std::vector<int> xs;
    for (auto const& p : points)
        xs.push_back(p.x);
    return xs;
}

// The end value is included when a step lands on it: Steps(0, 2, 198) gives 100 values. The step
// must be positive, or the loop would not end.
std::vector<int> Steps(int from, int step, int to)
{
    std::vector<int> values;
    for (int v = from; v <= to; v += step)
        values.push_back(v);
    return values;
}

/// A curve graph on a curve of f with axes 0..1.
struct CGraph
{
    // The curve is described before the widget is made on it, so the viewer starts with the
    // function and its axes in place.
    explicit CGraph(float (*f)(float) = Identity)
    {
        PlotTest::Describe(curve, f);
        widget = std::make_unique<CGUICurveViewer>(curve);
    }
    CCurveGraphics& Graphics() { return widget->GetCurveGraphics(); }
    CRecordingSurface Draw()
    {
        CRecordingSurface surface;
        Graphics().Draw(surface, nullptr);
        return surface;
    }

    // Declared before the widget so that it outlives it: members are destroyed in reverse order.
    CCaptureCurve curve;
    std::unique_ptr<CGUICurveViewer> widget;
};

} // namespace

// Continuous samples lie 1 / rate pixels apart. At rate 0.5 on width 200 they fall on 0, 2, ..
// 198, one short of the last column 199, so a closing line has to lead there; at rate 1 the
// samples reach 199 themselves. With n positions the spacing is (width - 1) / (n - 1), for 5 on
// width 101 that is 100 / 4 = 25.
TEST(CCurveGraphics, SamplesAContinuousAxisPerPixelAtTheSampleRateAndADiscreteOnePerPosition)
{
    const struct
    {
        char const* what;
        C2DSize size;
        float sampleRate;
        int positions; // 0: continuous
        std::vector<int> xs;
        int closingLines;
    } rows[] = {
        {"rate 1 on width 200", {200, 100}, 1.0f, 0, Steps(0, 1, 199), 0},
        {"rate 0.5 on width 200", {200, 100}, 0.5f, 0, Steps(0, 2, 198), 1},
        {"rate 0", {200, 100}, 0.0f, 0, {}, 0},
        {"width 0", {0, 100}, 1.0f, 0, {}, 0},
        {"height 0", {200, 0}, 1.0f, 0, {}, 0},
        {"5 positions on width 101", {101, 100}, 1.0f, 5, {0, 25, 50, 75, 100}, 0},
        {"a single position", {101, 100}, 1.0f, 1, {}, 0},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.what);
        CGraph graph;
        graph.Graphics().SetSize(row.size);
        graph.Graphics().SetSampleRate(row.sampleRate);
        // A row with 0 positions leaves the axis as the widget made it, which is the continuous
        // case.
        if (row.positions > 0)
            graph.widget->GetViewer().GetXConfig().SetPositionsCount(row.positions);
        CRecordingSurface surface = graph.Draw();
        auto polylines = surface.Calls("polyline");
        // Without a size, a rate or a second position the surface must stay untouched, so calls of
        // any kind count here and not just polylines.
        if (row.xs.empty())
        {
            EXPECT_TRUE(surface.calls.empty());
            continue;
        }
        ASSERT_EQ(polylines.size(), 1u);
        EXPECT_EQ(Xs(polylines[0].points), row.xs);
        // y = x: the row of sample x is (H - 1) - R(x / (W - 1) x (H - 1)).
        const int h = row.size.height - 1;
        // The added 0.5 makes the conversion round to the nearest row. On width 200 and height
        // 100, x = 2 gives 2 / 199 x 99 = 0.99, which rounds to 1 and so to row 98.
        for (auto const& p : polylines[0].points)
            EXPECT_EQ(p.y, h - int(float(p.x) / float(row.size.width - 1) * float(h) + 0.5f)) << "at x " << p.x;
        auto lines = surface.Calls("line");
        ASSERT_EQ(lines.size(), size_t(row.closingLines));
        if (row.closingLines == 1)
        {
            EXPECT_EQ(lines[0].points[0], polylines[0].points.back());
            EXPECT_EQ(lines[0].points[1], C2DPoint(row.size.width - 1, 0)); // P(1.0) = 1: the top row
        }
    }
}

TEST(CCurveGraphics, DrawsBarsFromTheDefaultsBaseLineAndAPointWhereTheCurveSitsOnIt)
{
    CGraph graph;
    graph.Graphics().SetSize(C2DSize(101, 101));
    graph.Graphics().SetGraphStyle(1);
    graph.widget->GetViewer().GetXConfig().SetPositionsCount(5);
    CRecordingSurface surface = graph.Draw();
    // The default is at the minimum: the bars rise from the bottom row; y = 0 at x = 0 is a point.
    auto points = surface.Calls("point");
    // Five positions give five marks: a single point for the bar of zero height and four lines for
    // the others.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].points[0], C2DPoint(0, 100));
    auto lines = surface.Calls("line");
    ASSERT_EQ(lines.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        const int x = 25 * int(i + 1);
        EXPECT_EQ(lines[i].points[0], C2DPoint(x, 100));
        EXPECT_EQ(lines[i].points[1], C2DPoint(x, 100 - x));
    }
}

// Sample 0.25 lies at row 25 and its value 0.25 at column 25. Drawn horizontally the same sample
// would be at (25, 75), since values then rise from the bottom row.
TEST(CCurveGraphics, AVerticalViewerRunsXDownwardAndValuesToTheRight)
{
    CGraph graph;
    graph.Graphics().SetSize(C2DSize(101, 101));
    graph.widget->GetViewer().SetVertical(true);
    graph.widget->GetViewer().GetXConfig().SetPositionsCount(5);
    auto polylines = graph.Draw().Calls("polyline");
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].points, (std::vector<C2DPoint>{{0, 0}, {25, 25}, {50, 50}, {75, 75}, {100, 100}}));
}

TEST(CCurveGraphics, AntiAliasedDrawingKeepsTheFractionsOfEachPoint)
{
    CGraph graph;
    graph.Graphics().SetSize(C2DSize(200, 100));
    graph.Graphics().SetAntiAlias(true);
    auto polylines = graph.Draw().Calls("float polyline");
    ASSERT_EQ(polylines.size(), 1u);
    ASSERT_EQ(polylines[0].floatPoints.size(), 200u);
    // Sample 1 has the value 1 / 199, which is 0.497 rows above the bottom: 98.503 here, where
    // integer drawing would round it to row 99.
    EXPECT_FLOAT_EQ(polylines[0].floatPoints[1].y, 99.0f - 99.0f / 199.0f);
}

// On width 10 sample i lies at i / 9, so samples 0 .. 4 are below 0.5 and are dropped as NaN,
// leaving 5 points. Infinite and huge values keep their points but stop 1,000,000 rows above the
// bottom row 99.
TEST(CCurveGraphics, LeavesNotANumberSamplesOutAndClampsHugeOnesInIntegerDrawing)
{
    // Undefined float-to-int conversions would be reported by the undefined-behaviour sanitizer.
    struct SRow
    {
        char const* what;
        float (*f)(float);
        size_t points;
        int firstY;
    } rows[] = {
        {"NaN everywhere", [](float) { return std::numeric_limits<float>::quiet_NaN(); }, 0, 0},
        {"NaN in the left half", [](float x) { return x < 0.5f ? std::nanf("") : 0.0f; }, 5, 99},
        {"infinite", [](float) { return std::numeric_limits<float>::infinity(); }, 10, 99 - 1000000},
        {"huge", [](float) { return 3.0e38f; }, 10, 99 - 1000000},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.what);
        CGraph graph(row.f);
        graph.Graphics().SetSize(C2DSize(10, 100));
        graph.Graphics().SetGraphStyle(0);
        auto polylines = graph.Draw().Calls("polyline");
        // The polyline call is made even when NaN has removed every sample; it then carries no
        // points, so the first point is read only for rows that expect some.
        ASSERT_EQ(polylines.size(), 1u);
        ASSERT_EQ(polylines[0].points.size(), row.points);
        if (row.points > 0)
        {
            EXPECT_EQ(polylines[0].points[0].y, row.firstY);
        }
        graph.Graphics().SetGraphStyle(1);
        // Nothing recorded is compared here: the bars only have to get through the conversion
        // without undefined behaviour.
        graph.Draw(); // the bars go through the same guard
    }
}

// The tolerance around a curve is uneven: two rows above it and one below. A bar is hit over its
// whole length instead, from the curve's row down to just before the base line.
TEST(CCurveGraphics, HitTestsTheCurvesRowsOrTheBarAsAHorizontalGraph)
{
    CGraph graph(Half);
    graph.Graphics().SetSize(C2DSize(101, 101));
    graph.widget->GetViewer().SetVertical(true); // ignored by the hit test
    // The curve's row is R(0.5 x 100) = 50: rows 48 .. 51 hit.
    for (int y = 40; y < 60; ++y)
        EXPECT_EQ(graph.Graphics().HitTest(C2DPoint(30, y)), y >= 48 && y <= 51) << "row " << y;
    graph.Graphics().SetGraphStyle(1);
    // Base line at the bottom row (100): above it the bar covers rows 50 .. 99; from the base
    // line down only rows at or above the curve hit, so none.
    for (int y : {0, 49, 50, 75, 100, 101})
        EXPECT_EQ(graph.Graphics().HitTest(C2DPoint(30, y)), y >= 50 && y < 100) << "row " << y;
}

// Setting black and rate 1 on a fresh graph changes nothing, so no redraw may follow; the next
// three setters each bring exactly one.
TEST(CCurveGraphics, RedrawsOnRealChangesAndAnnouncesExtraPixelsAtZoomAndSize)
{
    CGraph graph;
    graph.Graphics().SetSize(C2DSize(200, 50));
    int redraws = 0;
    PlotTest::CRedrawCounter count(redraws);
    graph.Graphics().GetRedrawEvent().ConnectRef(count);
    OrvexTest::CListening extra(graph.Graphics().GetExtraPixelsChangedEvent());
    graph.Graphics().SetColor(Graphics::CColor(0, 0, 0));
    graph.Graphics().SetSampleRate(1.0f);
    EXPECT_EQ(redraws, 0);
    graph.Graphics().SetColor(Graphics::CColor(0, 0, 1));
    graph.Graphics().SetPenStyle(2);
    graph.Graphics().SetAntiAlias(true);
    EXPECT_EQ(redraws, 3);
    graph.widget->GetViewer().GetXConfig().SetZoom(3.0f);
    EXPECT_EQ(extra.count, 1);
    // Extra pixels are what the zoomed axis needs beyond the visible size: (3 - 1) x 200 = 400,
    // and 200 once the width is 100. The y axis is not zoomed and stays at 0.
    EXPECT_FLOAT_EQ(graph.Graphics().GetXExtraPixels(), 400.0f);
    graph.Graphics().SetSize(C2DSize(100, 50));
    EXPECT_EQ(extra.count, 2);
    EXPECT_FLOAT_EQ(graph.Graphics().GetXExtraPixels(), 200.0f);
    EXPECT_FLOAT_EQ(graph.Graphics().GetYExtraPixels(), 0.0f);
    // The counter is declared after the graph and destroyed before it, so it leaves the event
    // while both still exist.
    graph.Graphics().GetRedrawEvent().Disconnect(&count);
}

TEST(CGUICurveViewer, DrawsASineIntoABitmap)
{
    CGraph graph([](float x) { return 0.5f + 0.4f * std::sin(x * 6.2831853f); });
    graph.Graphics().SetSize(C2DSize(200, 100));
    graph.Graphics().SetColor(Graphics::CColor(255, 255, 255));
    // The inner block ends the life of the drawing surface before the bitmap is saved and its
    // pixels are read.
    Graphics::CDIBBitmap bitmap(C2DSize(200, 100), 32);
    {
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface());
        surface->SetFillColor(Graphics::CColor(0, 0, 0));
        surface->FillRectangle(Core::C2DRectangle(0, 0, 200, 100));
        graph.Graphics().Draw(*surface, nullptr);
    }
    WidgetsTest::SavePicture(bitmap, "curve-graph-sine");
    // Column 50 (a quarter period) is at its top, 0.9: row 99 - R(89.1) = 10.
    EXPECT_EQ(WidgetsTest::Word(bitmap, 50, 10) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(WidgetsTest::Word(bitmap, 50, 60), 0xFF000000u);
}

// Both styles are tried just beyond the cap and far beyond it; the rightmost mark decides whether
// the samples still reach the right edge.
TEST(CCurveGraphics, ACappedSampleCountStillSpansTheWholeWidth)
{
    // 200 pixels at 400 samples per pixel is beyond the cap: the capped samples are spread
    // over the whole width instead of stopping at 65,535 / 400 = 164 and closing with one line.
    struct CRow
    {
        int style;
        float rate;
    };
    const CRow rows[] = {{0, 400.0f}, {1, 400.0f}, {0, 1.0e12f}, {1, 1.0e12f}};
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(std::string(row.style == 0 ? "curve" : "bars") + " at " + std::to_string(row.rate));
        CGraph graph;
        graph.Graphics().SetSize(C2DSize(200, 100));
        graph.Graphics().SetGraphStyle(row.style);
        graph.Graphics().SetSampleRate(row.rate);
        CRecordingSurface surface = graph.Draw();
        int last = -1;
        if (row.style == 0)
        {
            auto polylines = surface.Calls("polyline");
            ASSERT_EQ(polylines.size(), 1u);
            ASSERT_FALSE(polylines[0].points.empty());
            last = polylines[0].points.back().x;
            EXPECT_TRUE(surface.Calls("line").empty()) << "no closing line over the rest";
        }
        else
        {
            // Lines and points are both searched, since a bar without height is recorded as a
            // point.
            for (auto const& call : surface.Calls("line"))
                last = std::max(last, call.points.back().x);
            for (auto const& call : surface.Calls("point"))
                last = std::max(last, call.points.back().x);
        }
        // The last column is 199; one pixel either way is allowed for the rounding of the spread
        // samples.
        EXPECT_GE(last, 198);
        EXPECT_LE(last, 200);
    }
}

TEST(CCurveGraphics, DrawsAHugeSampleRateWithTheCappedNumberOfSamples)
{
    // Without the cap the sample count overflows its conversion to int (reported by the
    // undefined-behaviour sanitizer) or allocates gigabytes.
    for (int style : {0, 1})
    {
        SCOPED_TRACE(style == 0 ? "curve" : "bars");
        CGraph graph;
        graph.Graphics().SetSize(C2DSize(200, 100));
        graph.Graphics().SetGraphStyle(style);
        graph.Graphics().SetSampleRate(1.0e12f);
        // The cap belongs to the drawing and not to the setter: the rate reads back as it was set,
        // although 200 x 1.0e12 samples are never drawn.
        EXPECT_FLOAT_EQ(graph.Graphics().GetSampleRate(), 1.0e12f);
        CRecordingSurface surface = graph.Draw();
        if (style == 0)
        {
            auto polylines = surface.Calls("polyline");
            ASSERT_EQ(polylines.size(), 1u);
            EXPECT_EQ(polylines[0].points.size(), size_t(DataModel::GUIWidgets::Plot::kMaxSamples));
        }
        else
        {
            // A bar sample becomes either a line or a point, so only the sum of the two gives the
            // number of samples.
            EXPECT_EQ(surface.Calls("line").size() + surface.Calls("point").size(),
                      size_t(DataModel::GUIWidgets::Plot::kMaxSamples));
        }
    }
}
