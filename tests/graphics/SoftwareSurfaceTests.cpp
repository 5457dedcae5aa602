/*
 * Exercises the surface that writes straight into a bitmap's pixels, at 8, 16 and 32 bits. A
 * fixture pairs a black bitmap with its surface; tests draw through the surface and read the
 * result back through the bitmap. Origin, clip and pen can change between two primitives, so
 * several tests save, restore or move that state and draw again. The last tests send lines far
 * past the clip or along its edge and require that no pixel lands outside.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "graphics/CDIBBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/IRGBPixelAccess.h"
#include "graphics/TDIBSurface.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex::Graphics;
using Orvex::Core::C2DFloatPoint;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace {

using Pixel = std::pair<int, int>;

/// A black 32-bit bitmap with a software surface on it and a white pen.
struct CSoftwareFixture
{
    // Sets a white pen, so a test that does not change it sees the weight of a blended pixel
    // directly as its grey level.
    explicit CSoftwareFixture(int depth = 32, C2DSize size = C2DSize(8, 8))
        : bitmap(size, depth), surface(bitmap.CreateDrawSurface())
    {
        surface->SetPenColor(CColor(255, 255, 255));
    }

    // Reads through the bitmap's own pixel access, so the colour comes back as the depth could
    // store it; at 16 bits the low bits of each channel are lost.
    CColor At(int x, int y)
    {
        std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
        return access->GetPixel(C2DPoint(x, y));
    }

    // The raw word with its alpha byte, meaningful for a 32-bit bitmap only.
    std::uint32_t Word(int x, int y) { return GraphicsTest::Word32(bitmap.GetNativeContext(), x, y); }

    /// Every pixel that is not black.
    std::set<Pixel> Inked()
    {
        std::set<Pixel> inked;
        const C2DSize size = bitmap.GetSize();
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
            {
                // Alpha is ignored, so a pixel drawn in black does not count as inked.
                const CColor c = At(x, y);
                if (c.r != 0 || c.g != 0 || c.b != 0)
                    inked.insert({x, y});
            }
        return inked;
    }

    // Declared before the surface because the surface is created from it; members are destroyed in
    // reverse, so the surface goes first.
    CDIBBitmap bitmap;
    std::unique_ptr<IDrawSurface> surface;
};

} // namespace

TEST(CreateDIBSurface, PicksTheSurfaceByTheContextsDepth)
{
    struct Row
    {
        int depth;
        // A plain function pointer suffices, as the lambdas capture nothing. Each one asks by
        // dynamic_cast for the surface class of its depth.
        bool (*isExpected)(IDrawSurface*);
    };
    const Row rows[] = {
        {8, [](IDrawSurface* s) { return dynamic_cast<TDIBSurface<CDIB8MonoIterator>*>(s) != nullptr; }},
        {16, [](IDrawSurface* s) { return dynamic_cast<TDIBSurface<CDIB16BGRIterator>*>(s) != nullptr; }},
        {32, [](IDrawSurface* s) { return dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(s) != nullptr; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.depth);
        CDIBBitmap bitmap(C2DSize(4, 4), row.depth);
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
        EXPECT_TRUE(row.isExpected(surface.get()));
        // The surface's bitmap is its own adapter over the same pixels.
        ASSERT_NE(nullptr, surface->GetBitmap());
        EXPECT_EQ(bitmap.GetData(), surface->GetBitmap()->GetData());
        // Two calls must return the same adapter, so a pointer kept by a caller is not replaced by
        // the next call.
        EXPECT_EQ(surface->GetBitmap(), surface->GetBitmap());
    }
    // A bitmap without width has no pixels to draw on, and the factory answers with null instead
    // of a surface.
    CDIBBitmap none(C2DSize(0, 4), 32);
    EXPECT_EQ(nullptr, CreateDIBSurface(none.GetNativeContext()));
}

// The clip is half-open: with x = 0 and width 4 the last column drawn is 3. A line and its reverse
// ink the same pixels, and cutting a line at the clip must not shift the pixels that remain.
TEST(TDIBSurface, DrawsIntegerLinesWithBresenhamInsideTheClip)
{
    struct Row
    {
        const char* name;
        C2DRectangle clip; // width 0: the whole bitmap
        C2DPoint from, to;
        std::set<Pixel> inked;
    };
    // From (0, 0) to (3, 1) the exact heights are 0, 0.33, 0.67 and 1, which round to rows 0, 0, 1
    // and 1. In the last case the two ends are 4294967295 columns apart, more than an int can
    // hold, so the distance needs wider arithmetic.
    const Row rows[] = {
        {"x-major, shallow", {}, {0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"the same line backwards", {}, {3, 1}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"y-major", {}, {1, 0}, {2, 3}, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
        {"a diagonal is x-major", {}, {0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        {"a point to itself", {}, {5, 6}, {5, 6}, {{5, 6}}},
        {"crossing the clip's right edge", {0, 0, 4, 8}, {1, 2}, {7, 2}, {{1, 2}, {2, 2}, {3, 2}}},
        {"crossing the bottom edge", {0, 0, 8, 3}, {2, 0}, {2, 7}, {{2, 0}, {2, 1}, {2, 2}}},
        {"both ends left of the clip", {4, 0, 4, 8}, {0, 1}, {3, 6}, {}},
        {"clipped at both ends", {2, 2, 3, 3}, {0, 0}, {7, 7}, {{2, 2}, {3, 3}, {4, 4}}},
        {"far outside, across the bitmap",
         {},
         {-100000, 4},
         {100000, 4},
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}},
        {"from one end of the int range to the other",
         {},
         {INT_MIN, 4},
         {INT_MAX, 4},
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CSoftwareFixture f;
        if (row.clip.width > 0)
            f.surface->ClipToRectangle(row.clip);
        f.surface->SetPenStyle(1); // ignored: the line stays solid
        f.surface->DrawLine(row.from, row.to);
        EXPECT_EQ(row.inked, f.Inked());
        for (const Pixel& p : row.inked)
            EXPECT_EQ(0xFFFFFFFFu, f.Word(p.first, p.second));
    }
}

TEST(TDIBSurface, DrawsRectanglesPolylinesAndPointsThroughItsOwnPrimitives)
{
    CSoftwareFixture f;
    // One pixel wide and high, so all four sides fall on (6, 6).
    f.surface->DrawRectangle(C2DRectangle(6, 6, 1, 1));
    f.surface->DrawRectangle(C2DRectangle(0, 0, 3, 0));
    const C2DPoint polyline[3] = {{0, 0}, {2, 0}, {2, 2}};
    // Two segments that share (2, 0) and include the end point: five pixels in all.
    f.surface->DrawPolyline(polyline, 3);
    f.surface->DrawPolyline(polyline + 2, 1);
    // The second point lies outside the 8 x 8 bitmap and is dropped.
    const C2DPoint points[2] = {{5, 1}, {9, 9}};
    f.surface->DrawPoints(points, 2);
    EXPECT_EQ((std::set<Pixel>{{6, 6}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {5, 1}}), f.Inked());
}

// Pixels are centred on whole coordinates. A line starting at 0.25 covers a quarter of pixel 0
// (weight 63), and one ending at 4.25 covers three quarters of pixel 4 (weight 191). Ends on a
// whole coordinate cover half a pixel, weight 127. Across the line the weight is split between the
// two nearest rows or columns.
TEST(TDIBSurface, DrawsAntiAliasedLinesInTheMannerOfWu)
{
    struct Row
    {
        const char* name;
        C2DFloatPoint from, to;
        std::vector<std::pair<Pixel, int>> grey; // pixel and its level after white at that weight
    };
    // White over black at weight w gives (255 * w) >> 8.
    auto level = [](int w) { return 255 * w >> 8; };
    const Row rows[] = {
        {"on a whole row",
         {0.0f, 2.0f},
         {4.0f, 2.0f},
         {{{0, 2}, level(127)},
          {{1, 2}, 255},
          {{2, 2}, 255},
          {{3, 2}, 255},
          {{4, 2}, level(127)},
          {{2, 3}, 0},
          {{2, 1}, 0}}},
        {"between two rows",
         {0.0f, 2.5f},
         {4.0f, 2.5f},
         {{{1, 3}, level(127)}, {{1, 2}, level(128)}, {{3, 3}, level(127)}, {{3, 2}, level(128)}}},
        {"with ends inside pixels, each weighted by its own cover",
         {0.25f, 2.0f},
         {4.25f, 2.0f},
         {{{0, 2}, level(63)}, {{1, 2}, 255}, {{3, 2}, 255}, {{4, 2}, level(191)}, {{5, 2}, 0}}},
        {"on a whole column (y-major)",
         {5.0f, 1.0f},
         {5.0f, 4.0f},
         {{{5, 2}, 255}, {{5, 3}, 255}, {{5, 1}, level(127)}, {{5, 4}, level(127)}, {{6, 2}, 0}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CSoftwareFixture f;
        f.surface->DrawFloatLine(row.from, row.to);
        for (const auto& [pixel, grey] : row.grey)
        {
            SCOPED_TRACE(testing::Message() << "pixel " << pixel.first << ", " << pixel.second);
            // One channel is enough, since white over black gives the same value in all three.
            EXPECT_EQ(grey, f.At(pixel.first, pixel.second).g);
        }
    }
}

// A point between pixels is shared with its right and lower neighbours, and one that is not
// strictly inside the clip is dropped whole. On a pixel it is still blended, giving 255 * 255 >> 8
// = 254 rather than 255.
TEST(TDIBSurface, BlendsAntiAliasedPointsStrictlyInsideTheClip)
{
    struct Row
    {
        const char* name;
        C2DFloatPoint point;
        std::set<Pixel> inked;
        int level; // of every inked pixel
    };
    const Row rows[] = {
        {"on a pixel", {3.0f, 5.0f}, {{3, 5}}, 254},
        {"between two columns", {3.5f, 5.0f}, {{3, 5}, {4, 5}}, 255 * 127 >> 8},
        {"on the clip's last column", {7.0f, 3.0f}, {}, 0},
        {"on the clip's first row", {3.0f, 0.0f}, {}, 0},
        {"outside the bitmap", {-50.0f, 1e9f}, {}, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CSoftwareFixture f;
        f.surface->DrawFloatPoint(row.point);
        EXPECT_EQ(row.inked, f.Inked());
        for (const Pixel& p : row.inked)
            EXPECT_EQ(row.level, f.At(p.first, p.second).r);
    }
}

TEST(TDIBSurface, WritesEachDepthsPixelValueAndKeepsItsFixedBits)
{
    struct Row
    {
        int depth;
        CColor pen;
        // At 16 bits a channel keeps five bits: 255 reads back as 31 * 8 = 248, 128 stays 128 and
        // 7 falls to 0.
        CColor read; // through the pixel access
    };
    const Row rows[] = {
        {8, {255, 0, 255}, {127, 127, 127}},
        {16, {255, 128, 7}, {248, 128, 0}},
        {32, {10, 20, 30}, {10, 20, 30}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.depth);
        CSoftwareFixture f(row.depth);
        f.surface->SetPenColor(row.pen);
        f.surface->DrawLine(C2DPoint(0, 1), C2DPoint(7, 1));
        // Blended lines and points follow so that the byte checks below cover mixed pixels too.
        // They stay below row 2 and leave the pixel read at (4, 1) alone.
        f.surface->SetPenColor(CColor(255, 255, 255));
        f.surface->DrawFloatLine(C2DFloatPoint(0.0f, 3.3f), C2DFloatPoint(7.0f, 5.6f));
        f.surface->DrawFloatPoint(C2DFloatPoint(2.4f, 6.7f));
        const CColor c = f.At(4, 1);
        EXPECT_EQ(row.read.r, c.r);
        EXPECT_EQ(row.read.g, c.g);
        EXPECT_EQ(row.read.b, c.b);
        const auto* bytes = static_cast<const unsigned char*>(f.bitmap.GetConstData());
        const size_t rowBytes = CGBitmapContextGetBytesPerRow(f.bitmap.GetNativeContext());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                // The address of a pixel's first byte; at 16 bits the high byte comes second, so
                // p[1] holds the bit that must stay 0.
                const unsigned char* p = bytes + size_t(y) * rowBytes + size_t(x * row.depth / 8);
                if (row.depth == 16)
                {
                    EXPECT_EQ(0, p[1] & 0x80) << x << ", " << y;
                }
                if (row.depth == 32 && (p[0] | p[1] | p[2]) != 0)
                {
                    // A drawn pixel has to stay opaque: blending may change the three colour bytes
                    // but not the alpha.
                    EXPECT_EQ(255, p[3]) << x << ", " << y;
                }
            }
    }
}

TEST(TDIBSurface, ReadsOriginAndClipFromTheNativeStateAtEveryPrimitive)
{
    CSoftwareFixture f(32, C2DSize(32, 32));
    f.surface->SetOrigin(C2DPoint(10, 20));
    EXPECT_EQ(C2DPoint(10, 20), f.surface->GetOrigin());
    f.surface->DrawPoint(C2DPoint(0, 0));
    EXPECT_EQ((std::set<Pixel>{{10, 20}}), f.Inked());

    // The clip moves with the origin: (0, 0, 2, 2) at origin (10, 20) keeps (10..11, 20..21).
    f.surface->SaveState();
    f.surface->ClipToRectangle(C2DRectangle(0, 0, 2, 2));
    // In bitmap coordinates the line runs along row 21 from column 5 to 15, and the clip leaves
    // columns 10 and 11.
    f.surface->DrawLine(C2DPoint(-5, 1), C2DPoint(5, 1));
    f.surface->RestoreState();
    EXPECT_EQ((std::set<Pixel>{{10, 20}, {10, 21}, {11, 21}}), f.Inked());
    // Restored: origin (10, 20) again, no clip.
    f.surface->DrawPoint(C2DPoint(15, 5));
    // (15, 5) lands on (25, 25), well outside the earlier clip, so it is drawn only if the restore
    // lifted that clip and kept the origin.
    EXPECT_EQ(1u, f.Inked().count({25, 25}));
}

// The pen colour belongs to the saved state like the clip does: green drawn after the save must
// not outlast the restore.
TEST(TDIBSurface, TakesThePenColourBackOnRestore)
{
    CSoftwareFixture f;
    f.surface->SetPenColor(CColor(255, 0, 0));
    f.surface->SaveState();
    f.surface->SetPenColor(CColor(0, 255, 0));
    f.surface->DrawPoint(C2DPoint(1, 1));
    f.surface->RestoreState();
    f.surface->DrawPoint(C2DPoint(2, 2));
    EXPECT_EQ(255, f.At(1, 1).g);
    EXPECT_EQ(255, f.At(2, 2).r);
    EXPECT_EQ(0, f.At(2, 2).g);
    // A restore without a save keeps the pen.
    f.surface->RestoreState();
    f.surface->DrawPoint(C2DPoint(3, 3));
    EXPECT_EQ(255, f.At(3, 3).r);
}

// After the detach every primitive has to do nothing, while the bitmap still holds its pixels and
// can be inspected. The surface's adapter loses its context as well, so nothing can draw through
// it either.
TEST(TDIBSurface, WritesNothingOnceTheContextIsDetached)
{
    CSoftwareFixture f;
    CGContextRef context = f.surface->DetachContext();
    EXPECT_EQ(f.bitmap.GetNativeContext(), context);
    const C2DFloatPoint floats[2] = {{1.0f, 1.0f}, {6.0f, 6.0f}};
    f.surface->DrawLine(C2DPoint(0, 0), C2DPoint(7, 7));
    f.surface->DrawPoint(C2DPoint(3, 3));
    f.surface->DrawFloatPolyline(floats, 2);
    f.surface->DrawFloatPoints(floats, 2);
    f.surface->FillRectangle(C2DRectangle(0, 0, 8, 8));
    EXPECT_TRUE(f.Inked().empty());
    EXPECT_EQ(nullptr, f.surface->GetBitmap()->GetNativeContext());
    // The surface took the reference the bitmap handed it; it is ours to release now.
    const CFIndex count = CFGetRetainCount(context);
    f.surface.reset();
    EXPECT_EQ(count, CFGetRetainCount(context));
    CGContextRelease(context);
}

TEST(TDIBSurface, KeepsLinesOfEveryAngleInsideTheClip)
{
    // A fan of integer and anti-aliased lines from inside to far outside a clip.
    CSoftwareFixture f(32, C2DSize(96, 64));
    const C2DRectangle clip(8, 6, 80, 52);
    f.surface->SetPenColor(CColor(60, 60, 60));
    // Drawn before the clip is set, since it lies one pixel outside it and would be cut off
    // afterwards. It marks the border in the picture.
    f.surface->DrawRectangle(C2DRectangle(clip.x - 1, clip.y - 1, clip.width + 2, clip.height + 2));
    f.surface->ClipToRectangle(clip);
    for (int i = 0; i < 48; ++i)
    {
        const float angle = float(i) * 6.2831853f / 48.0f;
        const float cx = 48.0f, cy = 32.0f;
        const C2DFloatPoint from(cx + 6.0f * std::cos(angle), cy + 6.0f * std::sin(angle));
        // The clip's corners are about 48 pixels from the centre, so a radius of 90 takes each
        // line out of the clip. The lines are 7.5 degrees apart.
        const C2DFloatPoint to(cx + 90.0f * std::cos(angle), cy + 90.0f * std::sin(angle));
        f.surface->SetPenColor(i % 2 ? CColor(255, 200, 0) : CColor(0, 200, 255));
        // Every fourth line is an integer one, so both kinds of line meet the clip from twelve or
        // more directions.
        if (i % 4 == 0)
            f.surface->DrawLine(C2DPoint(int(from.x), int(from.y)), C2DPoint(int(to.x), int(to.y)));
        else
            f.surface->DrawFloatLine(from, to);
    }
    f.surface->SetPenColor(CColor(255, 255, 255));
    for (int i = 0; i < 10; ++i)
        f.surface->DrawFloatPoint(C2DFloatPoint(12.0f + 7.3f * float(i), 10.5f));
    GraphicsTest::SavePicture(f.bitmap.GetNativeContext(), "software-fan");
    for (const Pixel& p : f.Inked())
    {
        const bool frame = p.first == clip.x - 1 || p.first == clip.x + clip.width || p.second == clip.y - 1 ||
                           p.second == clip.y + clip.height;
        // The frame lies outside the clip on purpose, so its rows and columns are left out of the
        // check.
        if (frame)
            continue;
        EXPECT_TRUE(C2DPoint(p.first, p.second).IsInside(clip)) << p.first << ", " << p.second;
    }
    // Lines reach the clip's edges.
    EXPECT_NE(0, f.At(clip.x + clip.width - 1, 32).r + f.At(clip.x + clip.width - 1, 32).b);
}

TEST(TDIBSurface, KeepsLongNearlyFlatAntiAliasedLinesInsideTheClipAndTheBitmap)
{
    // Float error builds up along a long line: its middle columns must still stop at the
    // clip's last row or column, the bitmap's own ones included.
    struct Row
    {
        const char* name;
        C2DSize size;
        C2DRectangle clip;
        C2DFloatPoint from, to;
    };
    // In a bitmap 130 high the last row is 129. A line at 128.995 shares its weight between rows
    // 128 and 129, but if rounding lifts it just past 129, its second pixel would fall into row
    // 130, outside the bitmap. Floats near 129 are about 0.000015 apart, and some 650 steps can
    // add up such errors.
    const Row rows[] = {
        {"along the bitmap's last row", C2DSize(651, 130), C2DRectangle(0, 0, 651, 130), {0.0f, 128.995f},
         {650.0f, 129.0f}},
        {"down to the bitmap's last row", C2DSize(651, 130), C2DRectangle(0, 0, 651, 130), {0.0f, 127.2f},
         {650.0f, 129.0f}},
        {"along the bitmap's last column", C2DSize(130, 651), C2DRectangle(0, 0, 130, 651), {128.995f, 0.0f},
         {129.0f, 650.0f}},
        {"along a clip's last row", C2DSize(700, 140), C2DRectangle(10, 5, 651, 130), {10.0f, 133.995f},
         {660.0f, 134.0f}},
        {"along a clip's last column", C2DSize(140, 700), C2DRectangle(5, 10, 130, 651), {133.995f, 10.0f},
         {134.0f, 660.0f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CSoftwareFixture f(32, row.size);
        f.surface->ClipToRectangle(row.clip);
        f.surface->DrawFloatLine(row.from, row.to);
        // Run backwards and once more as a polyline, since the error can build up differently from
        // the other end.
        f.surface->DrawFloatLine(row.to, row.from);
        const C2DFloatPoint poly[] = {row.from, row.to};
        f.surface->DrawFloatPolyline(poly, 2);
        const std::set<Pixel> inked = f.Inked();
        // Guards against passing by drawing too little: the line spans about 650 columns or rows,
        // so a line dropped near the edge would fail here.
        EXPECT_GT(inked.size(), 600u) << "the line is drawn";
        for (const Pixel& p : inked)
            ASSERT_TRUE(C2DPoint(p.first, p.second).IsInside(row.clip)) << p.first << ", " << p.second;
    }
}
