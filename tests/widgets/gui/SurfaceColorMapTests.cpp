/*
 * Checks how a colour map turns a function of x and y into a bitmap of cells and stretches it over
 * its area. A map is drawn into a recording surface that reports the blit's rectangles, and single
 * cells are then read back from the drawer's bitmap. Functions that bump a shared counter show how
 * many cells a draw evaluated, so the counter has to be reset just before the draw being measured.
 * The last test paints into a real bitmap and compares it with the cells.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

#include "graphics/CDIBBitmap.h"
#include "tests/support/CountingListener.h"
#include "tests/widgets/gui/PlotTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUISurfaceColorMap.h"
#include "widgets/gui/PlotGeometry.h"

using namespace Orvex;
using Core::C2DSize;
using DataModel::GUIWidgets::CGUISurfaceColorMap;
using DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using DataModel::Objects::CCaptureSurface;
using Graphics::CColor;
using WidgetsTest::CRecordingSurface;

namespace {

// Opaque grey with v in the three low bytes: 127 gives 0xFF7F7F7F. v must lie in 0 to 255, or the
// product carries into the neighbouring bytes.
std::uint32_t Grey(int v) { return 0xFF000000u | std::uint32_t(v) * 0x010101u; }

struct CMap
{
    explicit CMap(float (*f)(float, float), C2DSize size)
    {
        PlotTest::Describe(surface, f);
        widget = std::make_unique<CGUISurfaceColorMap>(surface);
        Drawer().SetSize(size);
    }
    CGUISurfaceColorMapDrawer& Drawer() { return widget->GetMapDrawer(); }
    /// The source rectangle of the one stretched blit, as (x, y, width, height).
    std::tuple<int, int, int, int> Draw()
    {
        CRecordingSurface recording;
        Drawer().Draw(recording, nullptr);
        auto blits = recording.Calls("stretched bitmap");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void;
        // the check below then keeps blits[0] from being read when there is no blit.
        EXPECT_EQ(blits.size(), 1u);
        if (blits.empty())
            return {};
        EXPECT_EQ(WidgetsTest::Box(blits[0].destination),
                  std::make_tuple(0, 0, Drawer().GetSize().width, Drawer().GetSize().height));
        return WidgetsTest::Box(blits[0].source);
    }
    // Row 0 is the top one. Call Draw first, since that is where the cells are computed.
    std::uint32_t Cell(int x, int y) { return WidgetsTest::Word(Drawer().GetCellBitmap(), x, y); }

    // Declared before the widget that is built on it, so it is destroyed after it.
    CCaptureSurface surface;
    std::unique_ptr<CGUISurfaceColorMap> widget;
};

float Mean(float x, float y) { return 0.5f * x + 0.5f * y; }

// Shared by the Counted functions; a global because CMap takes plain function pointers, which
// cannot carry a counter of their own.
int g_evaluations = 0;
float CountedX(float x, float) { return ++g_evaluations, x; }
float CountedOneLessX(float x, float) { return ++g_evaluations, 1.0f - x; }
float CountedMean(float x, float y) { return ++g_evaluations, Mean(x, y); }

} // namespace

TEST(CGUISurfaceColorMapDrawer, ColoursOneCellPerPixelWithYUpward)
{
    // At x = 1, y = 0 the mean is 0.5, and 0.5 * 255 = 127.5 is cut to 127. Bitmap rows count down
    // while y counts up, so cell row j is read at 49 - j.
    CMap map(Mean, C2DSize(100, 50));
    EXPECT_EQ(map.Draw(), std::make_tuple(0, 0, 100, 50));
    EXPECT_EQ(map.Cell(0, 49), Grey(0));    // cell (0, 0): the bottom-left corner
    EXPECT_EQ(map.Cell(99, 0), Grey(255));  // cell (99, 49)
    EXPECT_EQ(map.Cell(99, 49), Grey(127)); // cell (99, 0): x = 1, y = 0
    EXPECT_EQ(map.Cell(0, 0), Grey(127));   // cell (0, 49)
}

TEST(CGUISurfaceColorMapDrawer, CountsCellsFromTheSampleRateOrTheVisiblePositions)
{
    const struct
    {
        char const* what;
        // Cells per pixel on a continuous axis, with the fraction dropped: 100 * 0.25 = 25, and 50
        // * 0.25 = 12.5 is drawn as 12.
        float sampleRate;
        int xPositions, yPositions; // 0: continuous
        std::tuple<int, int, int, int> source;
        std::pair<int, int> bitmap;
    } rows[] = {
        {"sample rate 0.25", 0.25f, 0, 0, {0, 0, 25, 12}, {100, 50}},
        {"8 x positions", 1.0f, 8, 0, {0, 0, 8, 50}, {100, 50}},
        {"more y positions than rows grow the bitmap", 1.0f, 0, 80, {0, 0, 100, 80}, {100, 80}},
        {"a huge y count is drawn capped",
         1.0f,
         0,
         INT_MAX,
         {0, 0, 100, DataModel::GUIWidgets::Plot::kMaxMapCells},
         {100, DataModel::GUIWidgets::Plot::kMaxMapCells}},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.what);
        CMap map(CountedMean, C2DSize(100, 50));
        map.Drawer().SetSampleRate(row.sampleRate);
        if (row.xPositions > 0)
            map.widget->GetViewer().GetXConfig().SetPositionsCount(row.xPositions);
        if (row.yPositions > 0)
            map.widget->GetViewer().GetYConfig().SetPositionsCount(row.yPositions);
        g_evaluations = 0;
        EXPECT_EQ(map.Draw(), row.source);
        // One evaluation per cell drawn, however many positions the axis has.
        EXPECT_EQ(g_evaluations, std::get<2>(row.source) * std::get<3>(row.source));
        const C2DSize bitmap = map.Drawer().GetCellBitmap().GetSize();
        EXPECT_EQ(std::make_pair(bitmap.width, bitmap.height), row.bitmap);
        if (row.yPositions > 0)
        {
            // The cap limits what is drawn, not the axis: with INT_MAX positions set, the
            // configuration still reports INT_MAX.
            EXPECT_EQ(map.widget->GetViewer().GetYConfig().GetTotalPositionsCount(), row.yPositions);
        }
        // The top-right cell is the mean of 1 and 1, less what the accumulated single-precision
        // steps fall short of 1.
        EXPECT_GE(map.Cell(std::get<2>(row.source) - 1, 0), Grey(254));
    }
}

TEST(CGUISurfaceColorMapDrawer, ShowsTheHighColourWhereTheSurfaceLeavesTheRange)
{
    // Eleven columns put x at 0, 0.1 and so on up to 1, so the function runs from -1 to 3 and
    // leaves the range at both ends.
    CMap map([](float x, float) { return x * 4.0f - 1.0f; }, C2DSize(11, 3));
    map.Drawer().SetLowColor(CColor(255, 0, 0));
    map.Drawer().SetHighColor(CColor(0, 0, 255));
    map.Draw();
    EXPECT_EQ(map.Cell(0, 1), 0xFFFF0000u);  // -1: clamped to the low colour
    EXPECT_EQ(map.Cell(10, 1), 0xFF0000FFu); // 3: clamped to the high colour
    // Position 0.5 (x = 0.375) is hue 2: green.
    CMap middle([](float, float) { return 0.5f; }, C2DSize(3, 3));
    // No column of the first map falls on 0.375, hence this constant surface. Going through the
    // hues gives green between red and blue, where mixing the channels would give purple.
    middle.Drawer().SetLowColor(CColor(255, 0, 0));
    middle.Drawer().SetHighColor(CColor(0, 0, 255));
    middle.Draw();
    EXPECT_EQ(middle.Cell(1, 1), 0xFF00FF00u);
}

TEST(CGUISurfaceColorMapDrawer, ComputesTheCellsAgainOnlyAfterTheMapChanged)
{
    // A draw over an unchanged map (a widget moving above it) only blits; every change that
    // alters a cell computes them all again.
    g_evaluations = 0;
    CMap map(CountedX, C2DSize(20, 10));
    map.Drawer().SetHighColor(CColor(0, 0, 255));
    // The third argument is the top-left cell, where CountedX is 0 and so takes the low colour. It
    // shows that the new cells carry the change, not just that they were evaluated.
    auto drawn = [&](std::tuple<int, int, int, int> source, int evaluations, std::uint32_t left) {
        g_evaluations = 0;
        EXPECT_EQ(map.Draw(), source);
        EXPECT_EQ(g_evaluations, evaluations);
        EXPECT_EQ(map.Cell(0, 0), left);
    };
    drawn({0, 0, 20, 10}, 200, 0xFF000000u);
    drawn({0, 0, 20, 10}, 0, 0xFF000000u);
    {
        SCOPED_TRACE("a colour");
        map.Drawer().SetLowColor(CColor(255, 0, 0));
        drawn({0, 0, 20, 10}, 200, 0xFFFF0000u);
    }
    {
        SCOPED_TRACE("the surface");
        // 1 - x swaps the ends: the left cell becomes 1 and takes the high colour, blue.
        map.surface.SetValue(PlotTest::CBinaryFunction(CountedOneLessX));
        drawn({0, 0, 20, 10}, 200, 0xFF0000FFu);
    }
    {
        SCOPED_TRACE("an axis");
        // Reversing puts x = 1 on the left, where 1 - x is 0, so the low colour red is back there.
        map.widget->GetViewer().GetXConfig().SetReverse(true);
        drawn({0, 0, 20, 10}, 200, 0xFFFF0000u);
    }
    {
        SCOPED_TRACE("the size and the sample rate");
        map.Drawer().SetSize(C2DSize(40, 10));
        drawn({0, 0, 40, 10}, 400, 0xFFFF0000u);
        map.Drawer().SetSampleRate(0.5f);
        drawn({0, 0, 20, 5}, 100, 0xFFFF0000u);
        drawn({0, 0, 20, 5}, 0, 0xFFFF0000u);
    }
}

TEST(CGUISurfaceColorMapDrawer, KeepsItsBitmapWithinTheCellCapOnAHugeArea)
{
    // The area is the skin's: a bitmap of its size would be terabytes.
    CMap map(Mean, C2DSize(1 << 20, 1 << 20));
    // 1048576 / 1024 leaves 1024 cells a side, while the bitmap is held to kMaxMapCells a side.
    map.Drawer().SetSampleRate(1.0f / 1024.0f);
    EXPECT_EQ(map.Draw(), std::make_tuple(0, 0, 1024, 1024));
    const C2DSize bitmap = map.Drawer().GetCellBitmap().GetSize();
    EXPECT_EQ(std::make_pair(bitmap.width, bitmap.height),
              std::make_pair(DataModel::GUIWidgets::Plot::kMaxMapCells, DataModel::GUIWidgets::Plot::kMaxMapCells));
    EXPECT_GE(map.Cell(1023, 0), Grey(254));
}

TEST(CGUISurfaceColorMapDrawer, SettersAnnounceWithoutRedrawingAndExtraPixelsFollowZoomAndSize)
{
    CMap map(Mean, C2DSize(200, 50));
    int redraws = 0;
    PlotTest::CRedrawCounter count(redraws);
    map.Drawer().GetRedrawEvent().ConnectRef(count);
    OrvexTest::CListening settings(map.Drawer().GetSettingsChangedEvent());
    OrvexTest::CListening extra(map.Drawer().GetExtraPixelsChangedEvent());
    // Five setters run but four announcements are expected: black is already the low colour, so
    // the first call changes nothing.
    map.Drawer().SetLowColor(CColor(0, 0, 0));
    map.Drawer().SetLowColor(CColor(9, 0, 0));
    map.Drawer().SetHighColor(CColor(0, 9, 0));
    map.Drawer().SetSampleRate(0.5f);
    map.Drawer().SetAntiAlias(true);
    EXPECT_TRUE(map.Drawer().GetAntiAlias());
    EXPECT_EQ(settings.count, 4);
    EXPECT_EQ(redraws, 0);
    map.widget->GetViewer().GetXConfig().SetZoom(3.0f);
    EXPECT_EQ(extra.count, 1);
    // Extra pixels are the size times (zoom - 1): 200 * 2 = 400, and after the resize 100 * 2 =
    // 200. The unzoomed y axis gives 0.
    EXPECT_FLOAT_EQ(map.Drawer().GetXExtraPixels(), 400.0f);
    EXPECT_GT(redraws, 0); // the viewer's change
    map.Drawer().SetSize(C2DSize(100, 20));
    EXPECT_EQ(extra.count, 2);
    EXPECT_FLOAT_EQ(map.Drawer().GetXExtraPixels(), 200.0f);
    EXPECT_FLOAT_EQ(map.Drawer().GetYExtraPixels(), 0.0f);
    // count is declared after map and so is destroyed first; it is taken off the event before
    // that.
    map.Drawer().GetRedrawEvent().Disconnect(&count);
}

TEST(CGUISurfaceColorMap, PaintsTheMapIntoABitmap)
{
    CMap map([](float x, float y) { return 0.5f + 0.5f * std::sin(x * 9.0f) * std::cos(y * 6.0f); }, C2DSize(100, 50));
    map.Drawer().SetLowColor(CColor(0, 0, 255));
    map.Drawer().SetHighColor(CColor(255, 255, 0));
    Graphics::CDIBBitmap bitmap(C2DSize(100, 50), 32);
    {
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface());
        map.Drawer().Draw(*surface, nullptr);
    }
    WidgetsTest::SavePicture(bitmap, "surface-color-map");
    // At one cell per pixel the blit does not scale, so a painted pixel must equal the cell at the
    // same place.
    for (int x : {0, 37, 99})
        for (int y : {0, 20, 49})
            EXPECT_EQ(WidgetsTest::Word(bitmap, x, y), map.Cell(x, y)) << "at " << x << ", " << y;
}
