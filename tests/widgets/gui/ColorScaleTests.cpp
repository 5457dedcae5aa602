/*
 * Checks the strip of coloured cells that a colour scale computes and then stretches over its
 * area. A test scale draws onto a surface that records the stretched blit and reads its source
 * pixels, and the cells are then read back from the scale's own bitmap over that same rectangle.
 * The number of cells follows the axis length in pixels, or the position count when one is set, up
 * to a fixed cap. Drawing has to come first, since it prepares the bitmap that the checks read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "graphics/CDIBBitmap.h"
#include "tests/widgets/gui/PlotTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIColorScaleViewer.h"
#include "widgets/gui/PlotGeometry.h"

using namespace Orvex;
using Core::C2DRectangle;
using Core::C2DSize;
using DataModel::GUIWidgets::CColorScaleGraphics;
using DataModel::GUIWidgets::CGUIColorScaleViewer;
using Graphics::CColor;

namespace {

/// Records the calls and reads every pixel of each stretched source rectangle, failing when
/// the rectangle leaves the bitmap (AddressSanitizer catches a read past its pixels).
class CReadingSurface : public WidgetsTest::CRecordingSurface
{
public:
    void DrawBitmapStretched(Graphics::IBitmap const& bitmap, C2DRectangle const& source,
                             C2DRectangle const& destination) override
    {
        CRecordingSurface::DrawBitmapStretched(bitmap, source, destination);
        const C2DSize size = bitmap.GetSize();
        EXPECT_TRUE(source.x >= 0 && source.y >= 0 && source.x + source.width <= size.width &&
                    source.y + source.height <= size.height)
            << "source " << source.width << " x " << source.height << " of a " << size.width << " x " << size.height
            << " bitmap";
        // Reads the bitmap as 32-bit words in rows of exactly `width` words, with no padding
        // between them.
        auto const* words = static_cast<std::uint32_t const*>(bitmap.GetConstData());
        for (int y = source.y; y < source.y + source.height; ++y)
            for (int x = source.x; x < source.x + source.width; ++x)
                sum += words[size_t(y) * size_t(size.width) + size_t(x)];
    }
    // Collects the words read, so that the reads have an effect.
    std::uint64_t sum = 0;
};

// Turns a size into a pair, which the checks compare with std::make_pair.
std::pair<int, int> Sides(C2DSize const& size) { return {size.width, size.height}; }

/// The 32-bit word of an opaque colour.
std::uint32_t Opaque(int r, int g, int b)
{
    // Alpha sits in the top byte, then red, green and blue: Opaque(0, 0, 200) is 0xFF0000C8. The
    // parts must lie in 0 to 255, or they would spill into the next byte.
    return 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

struct CScale
{
    explicit CScale(C2DSize size, float min = 0.0f, float max = 1.0f)
        : info(PlotTest::Axis(min, max, min)), widget(info)
    {
        Graphics().SetSize(size);
    }
    CColorScaleGraphics& Graphics() { return widget.GetScaleGraphics(); }
    /// The cells drawn, as the stretched source rectangle and the words of the cell bitmap.
    std::vector<std::uint32_t> Cells()
    {
        CReadingSurface surface;
        Graphics().Draw(surface, nullptr);
        auto blits = surface.Calls("stretched bitmap");
        // Anything but a single blit returns no cells, so a caller that expects some fails on the
        // count or the contents.
        if (blits.size() != 1)
            return {};
        // The cells are stretched over the whole scale, however few they are.
        EXPECT_EQ(WidgetsTest::Box(blits[0].destination),
                  std::make_tuple(0, 0, Graphics().GetSize().width, Graphics().GetSize().height));
        std::vector<std::uint32_t> cells;
        auto const& bitmap = Graphics().GetCellBitmap();
        // Only the blitted rectangle is read, because the bitmap may be longer than the cells in
        // use.
        const C2DRectangle source = blits[0].source;
        for (int y = source.y; y < source.y + source.height; ++y)
            for (int x = source.x; x < source.x + source.width; ++x)
                cells.push_back(WidgetsTest::Word(bitmap, x, y));
        return cells;
    }

    // Declared before the widget, which is constructed from it.
    DataModel::Objects::CParamInfo info;
    CGUIColorScaleViewer widget;
};

} // namespace

TEST(CColorScaleGraphics, ColoursOneCellPerPixelOrPerVisiblePositionForTheValueShownThere)
{
    {
        SCOPED_TRACE("100 pixels, continuous, black to white");
        CScale scale(C2DSize(100, 10));
        auto cells = scale.Cells();
        ASSERT_EQ(cells.size(), 100u);
        EXPECT_EQ(cells[0], Opaque(0, 0, 0));
        EXPECT_EQ(cells[99], Opaque(255, 255, 255));
        EXPECT_EQ(cells[50], Opaque(128, 128, 128)); // 255 x 50 / 99 truncated
    }
    {
        SCOPED_TRACE("3 visible positions: three bands");
        CScale scale(C2DSize(100, 10));
        scale.widget.GetConfig().SetPositionsCount(3);
        // Positions 0, 0.5 and 1 give 0, 127.5 and 255, and the half is cut off to 127.
        EXPECT_EQ(scale.Cells(),
                  (std::vector<std::uint32_t>{Opaque(0, 0, 0), Opaque(127, 127, 127), Opaque(255, 255, 255)}));
    }
    {
        SCOPED_TRACE("red to blue passes through green");
        // With 101 pixels, cell 50 lies at 50 / 100, exactly the middle of the axis.
        CScale scale(C2DSize(101, 10));
        scale.Graphics().SetLowColor(CColor(255, 0, 0));
        scale.Graphics().SetHighColor(CColor(0, 0, 255));
        auto cells = scale.Cells();
        ASSERT_EQ(cells.size(), 101u);
        // The colour moves through the hues; mixing the channels in a straight line would give
        // about (127, 0, 127) here.
        EXPECT_EQ(cells[50], Opaque(0, 255, 0));
    }
    {
        SCOPED_TRACE("reversed and vertical: the high colour at the bottom");
        CScale scale(C2DSize(10, 50));
        scale.Graphics().SetVertical(1);
        // A vertical scale has its high end at the top, so reversing it puts black in the first
        // cell.
        scale.widget.GetConfig().SetReverse(true);
        auto cells = scale.Cells();
        ASSERT_EQ(cells.size(), 50u);
        EXPECT_EQ(cells.front(), Opaque(0, 0, 0));
        // The last position is 1 less 49 single-precision steps: just above 0, so 254.
        EXPECT_EQ(cells.back(), Opaque(254, 254, 254));
    }
    {
        SCOPED_TRACE("a range of one value colours by value - min");
        // With minimum and maximum equal, the difference is 0 at each of the 3 pixels, so the low
        // colour fills the scale.
        CScale scale(C2DSize(3, 1), 0.25f, 0.25f);
        EXPECT_EQ(scale.Cells(), (std::vector<std::uint32_t>(3, Opaque(0, 0, 0))));
    }
}

TEST(CColorScaleGraphics, NeverReadsOutsideItsCellBitmap)
{
    // One visible position on a scale never drawn before: the bitmap must exist before the
    // blit reads its cell.
    CScale scale(C2DSize(40, 8));
    scale.widget.GetConfig().SetPositionsCount(1);
    scale.Graphics().SetLowColor(CColor(0, 0, 200));
    // The 40 pixels share one cell, and it takes the low colour.
    EXPECT_EQ(scale.Cells(), (std::vector<std::uint32_t>{Opaque(0, 0, 200)}));
    // A zero-length axis draws nothing.
    scale.Graphics().SetSize(C2DSize(0, 8));
    // Drops the single position again, so the cell count follows the axis length, which is now 0.
    scale.widget.GetConfig().SetPositionsCount(-1);
    WidgetsTest::CRecordingSurface surface;
    scale.Graphics().Draw(surface, nullptr);
    EXPECT_TRUE(surface.Calls("stretched bitmap").empty());
}

TEST(CColorScaleGraphics, GrowsItsBitmapButNeverShrinksIt)
{
    CScale scale(C2DSize(100, 10));
    scale.Cells();
    EXPECT_EQ(Sides(scale.Graphics().GetCellBitmap().GetSize()), std::make_pair(100, 1));
    scale.Graphics().SetSize(C2DSize(30, 10));
    // 30 cells fit in the 100 already there, so the bitmap stays as it is.
    EXPECT_EQ(scale.Cells().size(), 30u);
    EXPECT_EQ(Sides(scale.Graphics().GetCellBitmap().GetSize()), std::make_pair(100, 1));
    scale.widget.GetConfig().SetPositionsCount(300);
    // The position count may exceed the pixels: a length of 30 gets 300 cells, which forces the
    // bitmap to grow.
    EXPECT_EQ(scale.Cells().size(), 300u);
    EXPECT_EQ(Sides(scale.Graphics().GetCellBitmap().GetSize()), std::make_pair(300, 1));
}

TEST(CColorScaleGraphics, KeepsItsBitmapWithinTheCellCapOnAHugeAxis)
{
    // The length and the positions are the skin's: a bitmap of either would be too long to
    // exist, and the scale would draw nothing.
    for (int vertical : {0, 1})
    {
        SCOPED_TRACE(vertical != 0 ? "vertical" : "horizontal");
        // 1 << 24 is 16,777,216 pixels, so one cell per pixel would go far past the cap.
        CScale scale(vertical != 0 ? C2DSize(4, 1 << 24) : C2DSize(1 << 24, 4));
        scale.Graphics().SetVertical(vertical);
        EXPECT_EQ(scale.Cells().size(), std::size_t(DataModel::GUIWidgets::Plot::kMaxBitmapSide));
        // The cap holds for the position count as well as for the length.
        scale.widget.GetConfig().SetPositionsCount(40000);
        auto cells = scale.Cells();
        ASSERT_EQ(cells.size(), std::size_t(DataModel::GUIWidgets::Plot::kMaxBitmapSide));
        // The first cell is the top one of a vertical scale: its high end.
        const std::uint32_t low = Opaque(0, 0, 0), high = Opaque(255, 255, 255);
        EXPECT_EQ(cells.front(), vertical != 0 ? high : low);
        // A count below the cap is used as it is, so even the huge axis shows three bands, listed
        // from the top when vertical.
        scale.widget.GetConfig().SetPositionsCount(3);
        EXPECT_EQ(scale.Cells(), (vertical != 0 ? std::vector<std::uint32_t>{high, Opaque(127, 127, 127), low}
                                                : std::vector<std::uint32_t>{low, Opaque(127, 127, 127), high}));
        const C2DSize bitmap = scale.Graphics().GetCellBitmap().GetSize();
        // The bitmap does not shrink for the three bands, so this also covers the larger cell
        // counts drawn before.
        EXPECT_LE(vertical != 0 ? bitmap.height : bitmap.width, DataModel::GUIWidgets::Plot::kMaxBitmapSide);
    }
}

TEST(CGUIColorScaleViewer, PaintsTheGradientIntoABitmap)
{
    CScale scale(C2DSize(120, 16));
    scale.Graphics().SetLowColor(CColor(255, 0, 0));
    scale.Graphics().SetHighColor(CColor(0, 0, 255));
    Graphics::CDIBBitmap bitmap(C2DSize(120, 16), 32);
    {
        // The inner block ends the surface's life before the bitmap is saved and read.
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface());
        scale.Graphics().Draw(*surface, nullptr);
    }
    WidgetsTest::SavePicture(bitmap, "color-scale-red-to-blue");
    // 120 cells meet 120 pixels one to one, so the outermost columns hold the two end colours
    // unmixed. Row 8 lies in the middle of the 16 rows.
    EXPECT_EQ(WidgetsTest::Word(bitmap, 0, 8), Opaque(255, 0, 0));
    EXPECT_EQ(WidgetsTest::Word(bitmap, 119, 8), Opaque(0, 0, 255));
}
