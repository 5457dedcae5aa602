/*
 * Checks two small drawers and the region class by drawing into 32-bit bitmaps and comparing
 * pixels, or by comparing rectangles. The drawers get their size first, then draw through a
 * surface made from the bitmap; a region passed along sets what the colour drawer fills. Changing
 * a drawer's colour reports back through its redraw event. The region tests combine, move and
 * clone regions and read the result from their bounds.
 */
#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "graphics/C2DRectangleGraphics.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex::Graphics;
using GraphicsTest::BitmapWord;
using GraphicsTest::CRedraws;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace {

// Collects the pixels whose whole word is not 0, alpha included, so opaque black (0xFF000000)
// counts as drawn. The bitmap has to start out zeroed or be cleared first.
std::set<std::pair<int, int>> Inked(CDIBBitmap const& bitmap)
{
    std::set<std::pair<int, int>> inked;
    for (int y = 0; y < bitmap.GetSize().height; ++y)
        for (int x = 0; x < bitmap.GetSize().width; ++x)
            if (BitmapWord(bitmap, x, y) != 0)
                inked.insert({x, y});
    return inked;
}

bool SameRectangle(C2DRectangle const& a, C2DRectangle const& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

// An area of 10 x 4 has two full rows of 10 and, between them, two sides of 2 pixels: 24 in all,
// with no corner counted twice. An area of 1 x 1 is a single pixel and an empty one draws nothing.
TEST(C2DRectangleGraphics, OutlinesItsWholeAreaInWhite)
{
    struct Row
    {
        C2DSize size;
        size_t pixels;
    };
    for (const Row& row : {Row{{10, 4}, 2 * 10 + 2 * 2}, Row{{0, 0}, 0}, Row{{1, 1}, 1}})
    {
        SCOPED_TRACE(testing::Message() << row.size.width << " x " << row.size.height);
        C2DRectangleGraphics drawer;
        drawer.SetSize(row.size);
        // The full pixel count below also shows that this style leaves no gaps in the outline on
        // this surface.
        drawer.SetPenStyle(2);
        // Larger than the largest area, so that pixels drawn beyond its right or bottom edge would
        // show up.
        CDIBBitmap target(C2DSize(12, 6), 32);
        std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
        drawer.Draw(*surface, nullptr);
        const auto inked = Inked(target);
        EXPECT_EQ(row.pixels, inked.size());
        for (const auto& p : inked)
        {
            EXPECT_EQ(0xFFFFFFFFu, BitmapWord(target, p.first, p.second));
            EXPECT_TRUE(p.first == 0 || p.second == 0 || p.first == row.size.width - 1 ||
                        p.second == row.size.height - 1);
        }
        // In the 10 x 4 case this point lies inside the outlined area, and it is still no hit.
        EXPECT_FALSE(drawer.HitTest(C2DPoint(1, 1)));
        EXPECT_TRUE(drawer.IsTransparent());
    }
}

TEST(CColorDrawer, FillsTheClipBoundsOrItsAreaAndAnswersItsHitTest)
{
    CColorDrawer drawer(CColor(0, 128, 0), true);
    drawer.SetSize(C2DSize(3, 3));
    CDIBBitmap target(C2DSize(10, 10), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
    CSimple2DRegion clip(C2DRectangle(2, 2, 5, 5));
    // The clip's bounds win over the drawer's own 3 x 3 area: 5 x 5 = 25 pixels are filled, from
    // (2, 2) to (6, 6).
    drawer.Draw(*surface, &clip);
    const auto inked = Inked(target);
    EXPECT_EQ(25u, inked.size());
    EXPECT_EQ(1u, inked.count({2, 2}));
    EXPECT_EQ(1u, inked.count({6, 6}));
    EXPECT_EQ(0xFF008000u, BitmapWord(target, 4, 4));
    // Needed because the next count would otherwise include the pixels of the first fill.
    target.Clear();
    drawer.Draw(*surface, nullptr);
    EXPECT_EQ(9u, Inked(target).size());
    // The constructor's second argument is the answer for any point, even one far outside the
    // area.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(-50, 99)));
    EXPECT_FALSE(CColorDrawer(CColor(), false).HitTest(C2DPoint(0, 0)));
    EXPECT_FALSE(drawer.IsTransparent());
}

TEST(SmallDrawers, RedrawTheWholeAreaOnlyForANewColour)
{
    C2DRectangleGraphics outline;
    CColorDrawer fill(CColor(1, 2, 3), false);
    struct Row
    {
        const char* name;
        C2DGraphicsBase* drawer;
        std::function<void(CColor const&)> setColor;
        // The colour the drawer already has: white for a new outline, the constructor's colour for
        // the fill.
        CColor current;
    };
    const Row rows[] = {
        {"outline", &outline, [&](CColor const& c) { outline.SetColor(c); }, {255, 255, 255}},
        {"fill", &fill, [&](CColor const& c) { fill.SetColor(c); }, {1, 2, 3}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        row.drawer->SetSize(C2DSize(7, 5));
        CRedraws redraws;
        // Connected after SetSize, so a redraw caused by the new size is not counted.
        row.drawer->GetRedrawEvent().ConnectRef(redraws);
        row.setColor(row.current);
        EXPECT_EQ(0, redraws.count);
        row.setColor(CColor(9, 9, 9));
        row.setColor(CColor(9, 9, 9));
        EXPECT_EQ(1, redraws.count);
        EXPECT_TRUE(SameRectangle(C2DRectangle(0, 0, 7, 5), redraws.last));
        // The counter dies at the end of this pass while the drawer lives on, so the connection
        // must be cut first.
        row.drawer->GetRedrawEvent().Disconnect(&redraws);
    }
}

TEST(CSimple2DRegion, CombinesRectanglesAndReportsRoundedBounds)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    region.AddRectangle(C2DRectangle(20, 0, 5, 5));
    EXPECT_TRUE(SameRectangle(C2DRectangle(0, 0, 25, 10), region.GetBounds()));
    // The rectangle lies in the gap between x = 10 and x = 20: inside the bounds, yet touching no
    // part of the region. The next line shows that the query left the region unchanged.
    EXPECT_TRUE(SameRectangle(C2DRectangle(), region.GetIntersectionBounds(C2DRectangle(12, 0, 6, 10))));
    EXPECT_TRUE(SameRectangle(C2DRectangle(0, 0, 25, 10), region.GetBounds()));
    // Columns 8 to 9 come from the first rectangle and 20 to 24 from the second, so the bounds run
    // from 8 to 25, a width of 17.
    EXPECT_TRUE(SameRectangle(C2DRectangle(8, 2, 17, 3), region.GetIntersectionBounds(C2DRectangle(8, 2, 30, 3))));
    region.IntersectRectangle(C2DRectangle(5, 0, 20, 10));
    EXPECT_TRUE(SameRectangle(C2DRectangle(5, 0, 20, 10), region.GetBounds()));
    std::unique_ptr<ISimple2DRegion> clone(region.Clone());
    clone->Offset(C2DPoint(-5, 3));
    EXPECT_TRUE(SameRectangle(C2DRectangle(0, 3, 20, 10), clone->GetBounds()));
    EXPECT_TRUE(SameRectangle(C2DRectangle(5, 0, 20, 10), region.GetBounds()));
    // The clone starts at y = 3 and this rectangle ends there. Sharing an edge is no overlap, so
    // nothing remains.
    clone->IntersectRectangle(C2DRectangle(6, 0, 4, 3));
    EXPECT_TRUE(clone->IsEmpty());
    EXPECT_FALSE(region.IsEmpty());

    CSimple2DRegion empty(C2DRectangle(0, 0, 0, 0));
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(std::unique_ptr<ISimple2DRegion>(empty.Clone())->IsEmpty());
    // An empty region adds nothing to the bounds; its origin (0, 0) must not stretch them.
    empty.AddRectangle(C2DRectangle(2, 3, 4, 5));
    EXPECT_TRUE(SameRectangle(C2DRectangle(2, 3, 4, 5), empty.GetBounds()));
}

TEST(CSimple2DRegion, BoundsBeyondTheIntRangeHoldAtTheRange)
{
    // Sides of 1024: the native shape's floats keep them whole that far out.
    struct Row
    {
        // One int offset cannot leave the int range from 0, hence two. Near 2^32 neighbouring
        // floats are 512 apart, so a side of 1024 survives exactly where a smaller one might be
        // rounded away.
        const char* name;
        C2DPoint offset; // applied twice to (0, 0, 1024, 1024)
        C2DRectangle bounds;
    };
    const Row rows[] = {
        {"moved past the int maximum", C2DPoint(INT_MAX, INT_MAX), C2DRectangle(INT_MAX, INT_MAX, 1024, 1024)},
        {"moved past the int minimum", C2DPoint(INT_MIN, INT_MIN), C2DRectangle(INT_MIN, INT_MIN, 1024, 1024)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CSimple2DRegion region(C2DRectangle(0, 0, 1024, 1024));
        region.Offset(row.offset);
        region.Offset(row.offset);
        EXPECT_TRUE(SameRectangle(row.bounds, region.GetBounds()));
    }
    // From one end of the range to the other: wider and higher than it.
    CSimple2DRegion region(C2DRectangle(INT_MIN, INT_MIN, 1024, 1024));
    // The true extent is close to 2^32, more than an int holds, so width and height stop at
    // INT_MAX.
    region.AddRectangle(C2DRectangle(INT_MAX - 1024, INT_MAX - 1024, 1024, 1024));
    EXPECT_TRUE(SameRectangle(C2DRectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX), region.GetBounds()));
}
