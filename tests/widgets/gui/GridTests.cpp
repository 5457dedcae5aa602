#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "gui/osx/CWidget.h"
#include "gui/osx/CWidgetAdapter.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
#include "tests/support/CountingListener.h"
#include "tests/support/WorkCost.h"
#include "tests/widgets/gui/PlotTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIGrid.h"

using namespace Orvex;
using Core::C2DPoint;
using Core::C2DSize;
using DataModel::GUIWidgets::CGridGraphics;
using DataModel::GUIWidgets::CGUICurveGridViewer;
using DataModel::GUIWidgets::CGUIGrid;
using DataModel::Objects::CParamInfo;
using Graphics::CColor;
using WidgetsTest::CRecordingSurface;

namespace {

const CColor kGrid(1, 1, 1);
const CColor kOrigin(2, 2, 2);
const CColor kSubdiv(3, 3, 3);

/// One drawn line: "g" grid, "o" origin, "s" subdivision (from the pen), 'x' for a vertical line
/// at a column, 'y' for a horizontal one at a row: "gx25", "oy49".
std::vector<std::string> Lines(CRecordingSurface const& surface)
{
    std::vector<std::string> lines;
    for (auto const& call : surface.Calls("line"))
    {
        const char kind = call.pen.r == 1 ? 'g' : call.pen.r == 2 ? 'o' : call.pen.r == 3 ? 's' : '?';
        const bool vertical = call.points[0].x == call.points[1].x;
        lines.push_back(std::string(1, kind) + (vertical ? "x" : "y") +
                        std::to_string(vertical ? call.points[0].x : call.points[0].y));
    }
    return lines;
}

/// A grid on two descriptions (x and y), coloured so that the recorded pen tells the kind.
struct CGrid
{
    CGrid(CParamInfo const& xInfo, CParamInfo const& yInfo, C2DSize size) : x(xInfo), y(yInfo), widget(x, y)
    {
        Graphics().SetColor(kGrid);
        Graphics().SetOriginColor(kOrigin);
        Graphics().SetSubdivColor(kSubdiv);
        Graphics().SetSize(size);
    }
    CGridGraphics& Graphics() { return widget.GetGridGraphics(); }
    CRecordingSurface Draw()
    {
        CRecordingSurface surface;
        Graphics().Draw(surface, nullptr);
        EXPECT_EQ(surface.saves, surface.restores);
        return surface;
    }

    CParamInfo x;
    CParamInfo y;
    CGUIGrid widget;
};

using TLines = std::vector<std::string>;

} // namespace

TEST(CGridGraphics, WalksGridAndSubdivisionLinesOutwardFromTheDefaultThenDrawsTheOrigin)
{
    const struct
    {
        char const* what;
        float xDefault;
        int xPositions; // 0: continuous
        int xSubdivs;
        int width;
        TLines expected;
    } rows[] = {
        {"5 positions, default at 0", 0.0f, 5, 0, 101, {"gx25", "gx50", "gx75", "gx100", "ox0"}},
        // R(-1) truncates -0.5 toward zero: the first step left still lands on column 0.
        {"continuous: a line per column", 0.0f, 0, 0, 6, {"gx1", "gx2", "gx3", "gx4", "gx5", "gx0", "ox0"}},
        {"one position: only the origin", 0.0f, 1, 0, 101, {"ox0"}},
        // Zoom 2 at offset 0.25: 3 visible positions from -0.25, lines at 25, 75 and (outside)
        // 125, each with its subdivision R(25) = 25 columns before it.
        {"one subdivision, zoomed", 0.0f, 5, 1, 101, {"sx0", "gx25", "sx50", "gx75", "sx100", "ox-24"}},
        {"default in the middle walks both ways", 0.5f, 5, 0, 101, {"gx75", "gx100", "gx25", "gx0", "ox50"}},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.what);
        CGrid grid(PlotTest::Axis(0.0f, 1.0f, row.xDefault), PlotTest::Axis(0.0f, 1.0f, 0.0f), C2DSize(row.width, 50));
        grid.Graphics().SetYGridEnabled(false);
        if (row.xPositions > 0)
            grid.widget.GetXConfig().SetPositionsCount(row.xPositions);
        if (row.xSubdivs > 0)
            grid.widget.GetXConfig().SetZoom(2.0f), grid.widget.GetXConfig().SetZoomOffset(0.25f);
        grid.Graphics().SetXSubdivCount(row.xSubdivs);
        EXPECT_EQ(Lines(grid.Draw()), row.expected);
    }
}

TEST(CGridGraphics, DrawsAHugeSubdivisionCountAtMostOneLinePerPixelAndGrid)
{
    // A skin may ask for any count; a walk over it would hang a paint.
    CGrid grid(PlotTest::Axis(0.0f, 1.0f, 0.0f), PlotTest::Axis(0.0f, 1.0f, 0.0f), C2DSize(101, 51));
    grid.widget.GetXConfig().SetPositionsCount(3);
    grid.widget.GetYConfig().SetPositionsCount(3);
    grid.Graphics().SetXSubdivCount(100000);
    grid.Graphics().SetYSubdivCount(100000);
    const std::size_t lines = Lines(grid.Draw()).size();
    EXPECT_GT(lines, std::size_t(6));
    EXPECT_LE(lines, std::size_t(4 * (101 + 51) + 10));
}

namespace {

/// What the picture shows on each column (vertical lines) or row (horizontal ones): the kind of
/// the last line drawn there, '.' where none was.
std::string LastKinds(CRecordingSurface const& surface, bool vertical, int length)
{
    std::string kinds(size_t(length), '.');
    for (auto const& call : surface.Calls("line"))
    {
        const int at = vertical ? call.points[0].x : call.points[0].y;
        if ((call.points[0].x == call.points[1].x) == vertical && at >= 0 && at < length)
            kinds[size_t(at)] = call.pen.r == 1 ? 'g' : call.pen.r == 2 ? 'o' : 's';
    }
    return kinds;
}

/// Counts the lines without keeping them.
struct CLineCounting : CRecordingSurface
{
    void DrawLine(C2DPoint const&, C2DPoint const&) override { ++lines; }
    long long lines = 0;
};

} // namespace

TEST(CGridGraphics, DrawsSubdivisionsCloserThanAPixelOnceWithTheSamePicture)
{
    // The pictures are those of drawing every subdivision, repeated offsets included.
    const struct
    {
        char const* what;
        bool vertical;
        int positions; // 0: continuous
        int subdivs;
        float defaultValue;
        int length;
        char const* picture;
    } rows[] = {
        {"a line per column, subdivisions closer than a pixel", true, 0, 5, 0.0f, 30, "osssssssssssssssssssssssssssss"},
        {"two lines per column", true, 61, 2, 0.3f, 31, "gggggggggoggggggggggggggggggggg"},
        {"a line per row", false, 0, 4, 0.5f, 30, "ssssssssssssssssssssssssssssss"},
        {"two lines per row", false, 61, 3, 0.0f, 31, "ggggggggggggggggggggggggggggggg"},
        {"4,000 positions over 31 columns", true, 4000, 2, 0.3f, 31, "gggggggggoggggggggggggggggggggg"},
        {"65,536 positions over 31 rows", false, 65536, 3, 0.0f, 31, "sgggggggggggggggggggggggggggggg"},
        {"repeated subdivision offsets between columns 4 pixels apart", true, 11, 5, 0.5f, 41,
         "ssssgsssgsssgsssgsssosssgsssgsssgsssgsssg"},
        {"repeated subdivision offsets between rows 4 pixels apart", false, 11, 5, 0.3f, 41,
         "gsssgsssgsssgsssgsssgsssgsssosssgsssgssss"},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.what);
        CGrid grid(PlotTest::Axis(0.0f, 1.0f, row.defaultValue), PlotTest::Axis(0.0f, 1.0f, row.defaultValue),
                   C2DSize(row.length, row.length));
        auto& config = row.vertical ? grid.widget.GetXConfig() : grid.widget.GetYConfig();
        if (row.positions > 0)
            config.SetPositionsCount(row.positions);
        if (row.vertical)
            grid.Graphics().SetYGridEnabled(false), grid.Graphics().SetXSubdivCount(row.subdivs);
        else
            grid.Graphics().SetXGridEnabled(false), grid.Graphics().SetYSubdivCount(row.subdivs);
        const CRecordingSurface surface = grid.Draw();
        EXPECT_EQ(LastKinds(surface, row.vertical, row.length), row.picture);
        EXPECT_LE(surface.Calls("line").size(), std::size_t(4 * row.length + 8));
    }
}

TEST(CGridGraphics, CostsLinesInProportionToTheAreaWhateverTheLineAndSubdivisionCounts)
{
    // A line per pixel with as many subdivisions as pixels: a walk over every pair would draw
    // millions of lines.
    CGrid grid(PlotTest::Axis(0.0f, 1.0f, 0.5f), PlotTest::Axis(0.0f, 1.0f, 0.5f), C2DSize(2000, 1500));
    grid.Graphics().SetXSubdivCount(1 << 30);
    grid.Graphics().SetYSubdivCount(1 << 30);
    CLineCounting counting;
    grid.Graphics().Draw(counting, nullptr);
    EXPECT_LE(counting.lines, 4 * (2000 + 1500));
    EXPECT_GE(counting.lines, 2000 + 1500);
}

TEST(CGridGraphics, DrawsTheHorizontalOriginFirstAndNothingOnAnAxisWithOnePosition)
{
    CGrid grid(PlotTest::Axis(0.0f, 1.0f, 0.0f), PlotTest::Axis(0.0f, 1.0f, 0.5f), C2DSize(101, 101));
    grid.widget.GetXConfig().SetPositionsCount(3);
    grid.widget.GetYConfig().SetPositionsCount(3);
    grid.Graphics().SetYSubdivCount(1);
    // Rows: default 0.5 at 50, lines at 0 and 100; subdivisions R(25) = 25 away; the first line
    // below the area (-0.5: row 149) has its subdivision at 124.
    EXPECT_EQ(Lines(grid.Draw()), (TLines{"gx50", "gx100", "oy50", "sy25", "gy0", "sy75", "gy100", "sy124", "ox0"}));

    // The pen is set once per run of lines of one kind: grid (x50, x100), origin, then
    // subdivision and grid alternately (three pairs), the last subdivision, origin.
    struct CPenCounting : CRecordingSurface
    {
        void SetPenColor(CColor const& color) override
        {
            ++pens;
            CRecordingSurface::SetPenColor(color);
        }
        int pens = 0;
    } counting;
    grid.Graphics().Draw(counting, nullptr);
    EXPECT_EQ(counting.pens, 8);

    grid.widget.GetYConfig().SetPositionsCount(1);
    EXPECT_EQ(Lines(grid.Draw()), (TLines{"gx50", "gx100", "ox0"}));
    grid.Graphics().SetXGridEnabled(false);
    EXPECT_TRUE(grid.Draw().calls.empty());
}

TEST(CGridGraphics, StartsEachWalkInsideTheAreaHoweverFarTheZoomMovedTheDefault)
{
    // The default at the minimum, zoomed about the middle: its position is about -Z / 2, the
    // area's columns are Z / 2 steps away from it.
    struct CZoomedGrid : CGrid
    {
        explicit CZoomedGrid(float zoom)
            : CGrid(PlotTest::Axis(0.0f, 1.0f, 0.0f), PlotTest::Axis(0.0f, 1.0f, 0.0f), C2DSize(200, 100))
        {
            for (auto* config : {&widget.GetXConfig(), &widget.GetYConfig()})
                config->SetZoom(zoom), config->SetZoomOffset(0.5f);
        }
    };
    // A zoom whose default lies 500 columns away: a walk stepping from it would cost little.
    CZoomedGrid near(1.0e3f);
    for (float zoom : {1.0e6f, 1.0e12f, 3.0e38f})
    {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        CZoomedGrid grid(zoom);
        TLines lines = Lines(grid.Draw());
        // The walk's cost does not grow with the distance to the default.
        CLineCounting counting;
        EXPECT_LT(Orvex::Testing::CostRatio([&] { grid.Graphics().Draw(counting, nullptr); },
                                            [&] { near.Graphics().Draw(counting, nullptr); }),
                  Orvex::Testing::kLinearGrowthBound);
        std::vector<int> columns(200), rows(100);
        for (auto const& line : lines)
        {
            const int at = std::stoi(line.substr(2));
            if (line[0] != 'g')
                continue;
            if (line[1] == 'x')
            {
                ASSERT_TRUE(at >= 0 && at < 200) << line;
                ++columns[size_t(at)];
            }
            else
            {
                ASSERT_TRUE(at >= 0 && at < 100) << line;
                ++rows[size_t(at)];
            }
        }
        if (zoom == 1.0e6f)
        {
            // Exactly the grid lines inside the area: one per column and row (R truncates toward
            // zero, so two steps land on column 0 and on the bottom row: drawn once each), plus
            // the two origins.
            std::vector<int> expectedColumns(200, 1), expectedRows(100, 1);
            EXPECT_EQ(columns, expectedColumns);
            EXPECT_EQ(rows, expectedRows);
            EXPECT_EQ(lines.size(), 302u);
        }
    }
}

TEST(CGridGraphics, DrawsNothingOnAnAxisWhoseDefaultPositionIsNotFinite)
{
    // A log scale over a range through zero has no position for its default.
    CGrid grid(PlotTest::Axis(-1.0f, 1.0f, 0.0f), PlotTest::Axis(0.0f, 1.0f, 0.0f), C2DSize(20, 3));
    grid.widget.GetXConfig().SetLogScale(true);
    ASSERT_FALSE(std::isfinite(grid.widget.GetXConfig().GetDefaultPosition(false)));
    EXPECT_EQ(Lines(grid.Draw()), (TLines{"oy2", "gy1", "gy0", "gy2"}));
}

TEST(CGridGraphics, RedrawsOnRealChangesAndAnnouncesExtraPixelsAtZoomAndSize)
{
    CGrid grid(PlotTest::Axis(0.0f, 1.0f, 0.0f), PlotTest::Axis(0.0f, 1.0f, 0.0f), C2DSize(200, 50));
    int redraws = 0;
    PlotTest::CRedrawCounter count(redraws);
    grid.Graphics().GetRedrawEvent().ConnectRef(count);
    OrvexTest::CListening extra(grid.Graphics().GetExtraPixelsChangedEvent());
    grid.Graphics().SetColor(kGrid);
    grid.Graphics().SetXSubdivCount(0);
    EXPECT_EQ(redraws, 0);
    grid.Graphics().SetSubdivPenStyle(1);
    grid.Graphics().SetOriginColor(CColor(2, 2, 3));
    EXPECT_EQ(redraws, 2);
    grid.widget.GetXConfig().SetZoom(3.0f);
    EXPECT_EQ(redraws, 3); // the configuration's change
    EXPECT_EQ(extra.count, 1);
    EXPECT_FLOAT_EQ(grid.Graphics().GetXExtraPixels(), 400.0f);
    grid.Graphics().SetSize(C2DSize(200, 60));
    EXPECT_EQ(extra.count, 2);
    grid.Graphics().GetRedrawEvent().Disconnect(&count);
}

TEST(CGUICurveGridViewer, FollowsTheCurveViewersConfigurationsWhateverTheOrientation)
{
    DataModel::Objects::CCaptureCurve curve;
    PlotTest::Describe(curve, [](float x) { return x; });
    CGUICurveGridViewer grid(curve);
    grid.GetGridGraphics().SetSize(C2DSize(101, 101));
    grid.GetViewer().SetVertical(true);
    grid.GetViewer().GetXConfig().SetPositionsCount(5);
    grid.GetViewer().GetYConfig().SetPositionsCount(2);
    CRecordingSurface surface;
    grid.GetGridGraphics().Draw(surface, nullptr);
    std::vector<int> columns, rows;
    for (auto const& call : surface.Calls("line"))
        (call.points[0].x == call.points[1].x ? columns : rows).push_back(call.points[0].x + call.points[0].y);
    EXPECT_EQ(columns, (std::vector<int>{25, 50, 75, 100, 0}));
    EXPECT_EQ(rows, (std::vector<int>{100, 0}));
}

TEST(CGUIGrid, DrawsSolidLinesAtTheGridColumnsOfABitmap)
{
    CGrid grid(PlotTest::Axis(0.0f, 1.0f, 0.0f), PlotTest::Axis(0.0f, 1.0f, 0.0f), C2DSize(101, 41));
    grid.Graphics().SetColor(CColor(255, 255, 255));
    grid.Graphics().SetOriginColor(CColor(255, 0, 0));
    grid.widget.GetXConfig().SetPositionsCount(5);
    grid.widget.GetYConfig().SetPositionsCount(3);
    Graphics::CDIBBitmap bitmap(C2DSize(101, 41), 32);
    {
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface());
        surface->SetFillColor(CColor(0, 0, 0));
        surface->FillRectangle(Core::C2DRectangle(0, 0, 101, 41));
        grid.Graphics().Draw(*surface, nullptr);
    }
    WidgetsTest::SavePicture(bitmap, "grid-5-by-3");
    for (int x = 0; x < 101; ++x)
    {
        const std::uint32_t expected = x == 0 ? 0xFFFF0000u : x % 25 == 0 ? 0xFFFFFFFFu : 0xFF000000u;
        EXPECT_EQ(WidgetsTest::Word(bitmap, x, 10), expected) << "column " << x;
    }
    EXPECT_EQ(WidgetsTest::Word(bitmap, 10, 20), 0xFFFFFFFFu); // the middle row
    EXPECT_EQ(WidgetsTest::Word(bitmap, 10, 40), 0xFFFF0000u); // the horizontal origin
}

namespace {

/// A plain framework widget showing a drawer in its view.
class CDrawerWidget : public GUI::CWidget
{
public:
    explicit CDrawerWidget(Graphics::I2DGraphics& graphics) : m_graphics(graphics) {}
    bool CreateNativeView(GUI::IWidget& parent) override
    {
        return CreateView(static_cast<id>(parent.GetNativeView()), objc_getClass("NSView"), "GridTestWidget");
    }
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

private:
    Graphics::I2DGraphics& m_graphics;
};

SEL Selector(char const* name) { return sel_registerName(name); }

} // namespace

TEST(CGUIGrid, DrawsItsSolidLinesAtTheGridColumnsOfAStandInWindow)
{
    NSApplicationLoad();
    id pool =
        objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), Selector("alloc")), Selector("init"));
    NSRect const screen = NSMakeRect(0, 0, 1280, 800);
    OrvexSetScreens(&screen, 1);
    id window =
        objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSWindow"), Selector("alloc")),
                         Selector("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(100, 100, 141, 61),
                         NSUInteger(NSTitledWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
    {
        CGrid grid(PlotTest::Axis(0.0f, 1.0f, 0.0f), PlotTest::Axis(0.0f, 1.0f, 0.0f), C2DSize(101, 41));
        grid.Graphics().SetColor(CColor(0, 0, 0));
        grid.Graphics().SetOriginColor(CColor(255, 0, 0));
        grid.widget.GetXConfig().SetPositionsCount(5);
        grid.widget.GetYConfig().SetPositionsCount(2);
        CDrawerWidget widget(grid.Graphics());
        widget.SetPosition(C2DPoint(20, 10));
        widget.SetSize(C2DSize(101, 41));
        GUI::IWidget* content = GUI::GetOrAdaptWidget(objc_msgSend<id>(window, Selector("contentView")));
        ASSERT_NE(content, nullptr);
        ASSERT_TRUE(widget.CreateInWidget(*content));
        CGContextRef picture = OrvexWindowRender(static_cast<NSWindow*>(window));
        ASSERT_NE(picture, nullptr);
        if (char const* folder = std::getenv("ORVEX_WIDGETS_PICTURES"))
            OrvexWindowWritePNG(static_cast<NSWindow*>(window), (std::string(folder) + "/grid-in-window.png").c_str());
        auto pixel = [&](int x, int y) {
            auto const* row = static_cast<unsigned char const*>(CGBitmapContextGetData(picture)) +
                              std::size_t(y) * CGBitmapContextGetBytesPerRow(picture);
            return reinterpret_cast<std::uint32_t const*>(row)[x];
        };
        // Row 20 of the grid (30 of the window): the origin at column 0, grid lines at 25, 50,
        // 75 and 100 of the grid, the window's background between them.
        for (int x = 0; x < 101; ++x)
        {
            const std::uint32_t expected = x == 0        ? 0xFFFF0000u
                                           : x % 25 == 0 ? 0xFF000000u
                                                         : std::uint32_t(OrvexWindowBackground);
            EXPECT_EQ(pixel(20 + x, 30), expected) << "grid column " << x;
        }
        EXPECT_EQ(pixel(19, 30), std::uint32_t(OrvexWindowBackground));
        EXPECT_EQ(pixel(121, 30), std::uint32_t(OrvexWindowBackground));
    }
    objc_msgSend(window, Selector("close"));
    objc_msgSend(pool, Selector("release"));
}
