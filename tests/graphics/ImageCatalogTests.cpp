/*
 * Checks image catalogs, the single-image drawer, mask conversion and HSV colour ranges against
 * values worked out in the tests. Many pictures come from Where, whose colour encodes the
 * coordinates, so a shifted or wrongly cut blit shows up as a wrong word. Drawing tests render
 * through a surface into a 32-bit bitmap and read it back with BitmapWord. Two tiling tests look
 * at cost as well, one by counting blits and one by comparing two image sizes. Tables hold the
 * cases, and SCOPED_TRACE names the one that failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <memory>

#include "graphics/CHSVColorRange.h"
#include "graphics/CImageCatalog.h"
#include "graphics/CImageGraphics.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"
#include "graphics/IRGBPixelAccess.h"
#include "graphics/ImageFunctions.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/support/WorkCost.h"

using namespace Orvex::Graphics;
using GraphicsTest::BitmapWord;
using GraphicsTest::CRedraws;
using GraphicsTest::MakeImage;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace {

/// Opaque, red = 20 x + 5, green = 20 y + 5: every pixel tells where it came from.
std::uint32_t Where(int x, int y)
{
    // Pixel (2, 1) has red 45 and green 25. The bytes stay separate up to coordinate 12, which
    // gives 245; from 13 on a value spills into the next byte, so compared pictures have to stay
    // small.
    return 0xFF000000u | std::uint32_t(20 * x + 5) << 16 | std::uint32_t(20 * y + 5) << 8;
}

// The multiplication copies the level into red, green and blue: 50 (0x32) becomes 0xFF323232. The
// level must be within 0..255.
std::uint32_t Grey(int level) { return 0xFF000000u | std::uint32_t(level) * 0x010101u; }

} // namespace

TEST(CImageCatalog, HitsByMaskLevelOrByTheImagesArea)
{
    // The image is larger than the 4 x 4 mask on purpose, so that a point can lie inside the one
    // and outside the other.
    std::unique_ptr<CSharedImage> image(MakeImage(10, 8, Where));
    // Mask: grey 50 at (1, 1), 51 at (2, 1), white at (3, 1).
    CDIBBitmap mask(C2DSize(4, 4), 8);
    {
        std::unique_ptr<IRGBPixelAccess> access(mask.CreatePixelAccess());
        access->SetPixel(C2DPoint(1, 1), CColor(50, 50, 50));
        access->SetPixel(C2DPoint(2, 1), CColor(51, 51, 51));
        access->SetPixel(C2DPoint(3, 1), CColor(255, 255, 255));
    }
    // Slot 2 is never filled and serves as the empty slot of the table; index 7 lies past the end.
    CImageCatalog catalog(3);
    catalog.SetImage(0, *image, nullptr);
    catalog.SetImage(1, *image, &mask);
    struct Row
    {
        const char* name;
        int index;
        C2DPoint point;
        C2DPoint origin;
        bool hit;
    };
    // The origin is subtracted from the point: (12, 9) from origin (5, 5) is image pixel (7, 4),
    // and (13, 11) from (10, 10) is the white mask pixel (3, 1).
    const Row rows[] = {
        {"no mask, last row", 0, {3, 7}, {0, 0}, true},
        {"no mask, one row below", 0, {3, 8}, {0, 0}, false},
        {"no mask, left of the image", 0, {-1, 2}, {0, 0}, false},
        {"no mask, moved by the origin", 0, {12, 9}, {5, 5}, true},
        {"mask grey 50", 1, {1, 1}, {0, 0}, false},
        {"mask grey 51", 1, {2, 1}, {0, 0}, true},
        {"mask white, through the origin", 1, {13, 11}, {10, 10}, true},
        {"outside the mask but inside the image", 1, {6, 6}, {0, 0}, false},
        {"an empty slot", 2, {1, 1}, {0, 0}, false},
        {"an invalid index", 7, {1, 1}, {0, 0}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The limit 0.2 of 255 is 51, so the mask greys 50 and 51 lie just on either side of it.
        EXPECT_EQ(row.hit, catalog.HitTest(row.index, row.point, 0.2f, row.origin));
    }
}

TEST(CImageCatalog, OwnsItsElementsAndTheirClones)
{
    std::unique_ptr<CSharedImage> image(MakeImage(4, 3, Where));
    // Same pixels as the first image but another object, so that identity and equal content can be
    // told apart.
    std::unique_ptr<CSharedImage> other(MakeImage(4, 3, Where));
    {
        CImageCatalog catalog(4);
        for (int i = 0; i < 4; ++i)
            catalog.SetImage(i, *image, nullptr);
        // One reference is held by the test and one by each of the four slots.
        EXPECT_EQ(5, image->GetReferenceCount());
        // Replacing slot 3 has to release its old image, which brings the first count down from 5
        // to 4 and the other up to 2.
        catalog.SetAlphaImage(3, *other, nullptr, 100);
        // Indices past the end and below zero must be ignored without keeping a reference, so the
        // other image's count stays at 2.
        catalog.SetImage(9, *other, nullptr);
        catalog.SetImage(-1, *other, nullptr);
        EXPECT_EQ(4, image->GetReferenceCount());
        EXPECT_EQ(2, other->GetReferenceCount());
        EXPECT_TRUE(catalog.IsSameImage(0, 2));
        // The pixels in slots 0 and 3 are equal, yet the images are different objects.
        EXPECT_FALSE(catalog.IsSameImage(0, 3));
        EXPECT_FALSE(catalog.IsTransparent(0));
        EXPECT_TRUE(catalog.IsTransparent(3));

        // Shrinking drops slots 2 and 3: the first image keeps the test's reference and those of
        // slots 0 and 1, the other only the test's.
        catalog.SetImageCount(2);
        EXPECT_EQ(3, image->GetReferenceCount());
        EXPECT_EQ(1, other->GetReferenceCount());
        catalog.SetImageCount(5);
        EXPECT_EQ(5, catalog.GetImageCount());
        // Slots gained by growing are empty and do not bring the dropped elements back. An empty
        // slot has no element and no size, counts as transparent and is not even the same image as
        // itself.
        for (int i = 2; i < 5; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(nullptr, catalog.GetElement(i));
            EXPECT_EQ(0, catalog.GetImageSize(i).width);
            EXPECT_TRUE(catalog.IsTransparent(i));
            EXPECT_FALSE(catalog.IsSameImage(i, i));
        }
        EXPECT_EQ(4, catalog.GetImageSize(1).width);
        EXPECT_EQ(0, catalog.GetImageSize(-1).height);
    }
    // The end of the catalog has released the last two slots.
    EXPECT_EQ(1, image->GetReferenceCount());
}

TEST(CImageCatalog, DrawsTheVisiblePartOfAnElementAtTheDestination)
{
    std::unique_ptr<CSharedImage> image(MakeImage(10, 10, Where));
    CImageCatalog catalog(1);
    catalog.SetImage(0, *image, nullptr);
    struct Row
    {
        const char* name;
        C2DRectangle source;
        C2DPoint destination;
        C2DRectangle drawn;   // on the target
        C2DPoint firstSource; // the image pixel at the drawn part's top-left
    };
    // The source is cut to the 10 x 10 image, so {6, 0, 10, 3} draws only 10 - 6 = 4 columns.
    // Cutting on the left or top does not move the result: the source at (-5, -5) still starts at
    // (3, 4), not at (8, 9).
    const Row rows[] = {
        {"a source larger on every side: the whole image, not shifted",
         {-5, -5, 20, 20},
         {3, 4},
         {3, 4, 10, 10},
         {0, 0}},
        {"a part inside", {2, 3, 4, 2}, {0, 0}, {0, 0, 4, 2}, {2, 3}},
        {"cut on the right", {6, 0, 10, 3}, {1, 1}, {1, 1, 4, 3}, {6, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CDIBBitmap target(C2DSize(16, 16), 32);
        std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
        catalog.DrawImagePart(0, *surface, row.source, row.destination);
        // The catalog has one slot, so index 3 must draw nothing; the pixel comparison below would
        // show it if it did.
        catalog.DrawImagePart(3, *surface, row.source, C2DPoint(0, 0));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const bool inside = C2DPoint(x, y).IsInside(row.drawn);
                // Target coordinates are taken back to the image: in the second row, target pixel
                // (1, 1) has to show image pixel (3, 4). Everything outside the drawn part must
                // still be zero.
                const std::uint32_t expected =
                    inside ? Where(row.firstSource.x + x - row.drawn.x, row.firstSource.y + y - row.drawn.y) : 0;
                // ASSERT ends the test at the first wrong pixel, where EXPECT could report up to
                // 256 of them.
                ASSERT_EQ(expected, BitmapWord(target, x, y)) << x << ", " << y;
            }
    }
}

TEST(CImageGraphics, TilesAnchoredAtItsOriginAndOnlyUnderTheArea)
{
    std::unique_ptr<CSharedImage> image(MakeImage(10, 10, Where));
    CImageGraphics drawer;
    drawer.SetImage(*image, nullptr);
    drawer.SetSize(C2DSize(40, 30));
    CRedraws redraws;
    // Connected after the image and the size are set, so the count starts with the mode change.
    drawer.GetRedrawEvent().ConnectRef(redraws);
    drawer.SetDrawMode(CImageGraphics::kTiled);
    // Setting the mode it already has must not announce another redraw; the same holds for setting
    // the same image again below.
    drawer.SetDrawMode(CImageGraphics::kTiled);
    EXPECT_EQ(1, redraws.count);
    EXPECT_EQ(40, redraws.last.width);
    drawer.SetImage(*image, nullptr);
    EXPECT_EQ(1, redraws.count);

    CDIBBitmap target(C2DSize(40, 30), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
    // The area crosses tile edges at x = 20 and 30 and at y = 10. It starts inside a tile, so its
    // first pixel has to be image pixel (5, 5); tiling from the area's corner would give (0, 0).
    CSimple2DRegion area(C2DRectangle(15, 5, 20, 10));
    drawer.Draw(*surface, &area);
    GraphicsTest::SavePicture(target.GetNativeContext(), "tiled");
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const bool inside = C2DPoint(x, y).IsInside(C2DRectangle(15, 5, 20, 10));
            ASSERT_EQ(inside ? Where(x % 10, y % 10) : 0u, BitmapWord(target, x, y)) << x << ", " << y;
        }
    // A hit counts over the whole tiled size, here far outside the 10 x 10 pixels of a single
    // image and outside the area just drawn.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(37, 23)));
    // The counter is declared after the drawer and so is destroyed before it; it is disconnected
    // while both still exist.
    drawer.GetRedrawEvent().Disconnect(&redraws);
}

// Draws each case twice, once through the drawer under test and once tile by tile through a
// catalog, then demands equal pixels and a bounded number of blits from the drawer.
TEST(CImageGraphics, TilesSmallImagesWithAsFewBlitsAsLargeOnesAndTheSamePixels)
{
    struct Row
    {
        const char* name;
        int width, height;
        unsigned char opacity; // 255: opaque through SetImage
    };
    const Row rows[] = {
        {"1 x 1", 1, 1, 255},       {"3 x 2", 3, 2, 255},          {"16 x 16", 16, 16, 255},
        {"70 x 50", 70, 50, 255},   {"3 x 2 at opacity 128", 3, 2, 128}, {"5 x 7 at opacity 200", 5, 7, 200},
        // At least a block on both sides, and one row of tiles high.
        {"64 x 64", 64, 64, 255},   {"80 x 70 at opacity 150", 80, 70, 150}, {"20 x 90", 20, 90, 255},
        {"9 x 64 at opacity 90", 9, 64, 90},
    };
    // The corner (7, 5) lies off the edges of the larger tiles, so they are cut on the left and at
    // the top.
    const C2DRectangle area(7, 5, 150, 100);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CSharedImage> image(MakeImage(row.width, row.height, [](int x, int y) {
            // The factors are odd, so red and green repeat only after 256 steps and every column
            // and row of these images has its own colour. The modulo keeps each value inside its
            // byte.
            return 0xFF000000u | std::uint32_t(37 * x + 11) % 256 << 16 | std::uint32_t(53 * y + 3) % 256 << 8 | 0x40u;
        }));
        CImageGraphics drawer;
        CImageCatalog plain(1);
        // Opacity 255 goes through SetImage so that the opaque path is tested too; both drawers
        // get the image in the same way.
        if (row.opacity == 255)
        {
            drawer.SetImage(*image, nullptr);
            plain.SetImage(0, *image, nullptr);
        }
        else
        {
            drawer.SetAlphaImage(*image, nullptr, row.opacity);
            plain.SetAlphaImage(0, *image, nullptr, row.opacity);
        }
        drawer.SetDrawMode(CImageGraphics::kTiled);
        drawer.SetSize(C2DSize(200, 150));

        // Both over the same grey ground, so that an opacity shows in the mix.
        CDIBBitmap tiled(C2DSize(200, 150), 32), expected(C2DSize(200, 150), 32);
        for (CDIBBitmap* target : {&tiled, &expected})
        {
            std::unique_ptr<IDrawSurface> surface(target->CreateDrawSurface());
            surface->SetFillColor(CColor(90, 90, 90));
            surface->FillRectangle(C2DRectangle(0, 0, 200, 150));
        }
        {
            // A first redraw elsewhere: what is made once per image is not counted below.
            CDIBBitmap first(C2DSize(200, 150), 32);
            std::unique_ptr<IDrawSurface> surface(first.CreateDrawSurface());
            drawer.Draw(*surface, nullptr);
        }
        int blits = 0;
        {
            std::unique_ptr<IDrawSurface> surface(tiled.CreateDrawSurface());
            // The wrapper counts the drawing calls and passes them on, so the pixels still arrive
            // in the tiled bitmap.
            GraphicsTest::CCountingSurface counting(*surface);
            CSimple2DRegion clip(area);
            drawer.Draw(counting, &clip);
            blits = counting.drawCalls;
        }
        {
            std::unique_ptr<IDrawSurface> surface(expected.CreateDrawSurface());
            for (int y = 0; y < 150; y += row.height)
                for (int x = 0; x < 200; x += row.width)
                {
                    // The tile is cut to the area first, then moved back into image coordinates.
                    // For 16 x 16, the tile at (16, 0) leaves {16, 5, 16, 11} and takes its source
                    // from {0, 5, 16, 11}.
                    const C2DRectangle tile = C2DRectangle(x, y, row.width, row.height).Intersection(area);
                    if (tile.width > 0 && tile.height > 0)
                        plain.DrawImagePart(0, *surface, C2DRectangle(tile.x - x, tile.y - y, tile.width, tile.height),
                                            C2DPoint(tile.x, tile.y));
                }
        }
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(BitmapWord(expected, x, y), BitmapWord(tiled, x, y)) << x << ", " << y;
        // Blocks of at least 64 x 64 pixels: 4 across and 3 down cover any 150 x 100 area.
        EXPECT_LE(blits, 12) << "blits of one redraw";
    }
}

TEST(CImageGraphics, RedrawsTheStretchedCacheClearedForANewImage)
{
    std::unique_ptr<CSharedImage> red(MakeImage(4, 4, [](int, int) { return 0xFFFF0000u; }));
    // Transparent on the left half, opaque blue on the right.
    std::unique_ptr<CSharedImage> half(MakeImage(4, 4, [](int x, int) { return x < 2 ? 0u : 0xFF0000FFu; }));
    CImageGraphics drawer;
    drawer.SetImage(*red, nullptr);
    drawer.SetDrawMode(CImageGraphics::kStretched);
    // The 4 x 4 image is stretched to 16 x 8, so its halves meet at x = 8. The probes at x = 2 and
    // 13 stay clear of any smoothing at that seam.
    drawer.SetSize(C2DSize(16, 8));
    struct Step
    {
        const char* name;
        CSharedImage* image;
        bool alpha;
        std::uint32_t left, right; // at (2, 4) and (13, 4)
    };
    // The order matters: the opaque red has to be drawn first, so that leftovers of it would show
    // through the transparent half of the second image.
    const Step steps[] = {
        {"opaque red", red.get(), false, 0xFFFF0000u, 0xFFFF0000u},
        {"half transparent over the old cache", half.get(), true, 0u, 0xFF0000FFu},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        if (step.alpha)
            drawer.SetAlphaImage(*step.image, nullptr, 255);
        else
            drawer.SetImage(*step.image, nullptr);
        // Each step gets a new target, so red on the left in the second step could only come from
        // what the drawer kept.
        CDIBBitmap target(C2DSize(16, 8), 32);
        std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
        drawer.Draw(*surface, nullptr);
        EXPECT_EQ(step.left, BitmapWord(target, 2, 4));
        EXPECT_EQ(step.right, BitmapWord(target, 13, 4));
        // Without a mask the area decides, so this point also hits in the second step, where its
        // pixel is transparent.
        EXPECT_TRUE(drawer.HitTest(C2DPoint(1, 1)));
    }
    // An image set with SetAlphaImage counts as transparent even at opacity 255.
    EXPECT_TRUE(drawer.IsTransparent());
}

TEST(ImageFunctions, TurnAlphaIntoMasksAndMasksIntoAlpha)
{
    // Even columns are transparent. The opaque ones have a red of 128, so a mask value of 255
    // shows that the alpha was taken and not the colour.
    std::unique_ptr<CSharedImage> holes(MakeImage(4, 2, [](int x, int) { return x % 2 == 0 ? 0u : 0xFF804020u; }));
    std::unique_ptr<CDIBBitmap> mask(ExtractAlphaMask(*holes));
    EXPECT_EQ(8, mask->GetBitsPerPixel());
    EXPECT_EQ(0, ReadBitmapPixel(*mask, C2DPoint(0, 1)).r);
    EXPECT_EQ(255, ReadBitmapPixel(*mask, C2DPoint(1, 1)).r);
    EXPECT_EQ(255, ReadBitmapPixel(*mask, C2DPoint(3, 0)).g);
    // Reading just past the right edge or left of the image gives zero.
    EXPECT_EQ(0, ReadBitmapPixel(*mask, C2DPoint(4, 0)).r);
    EXPECT_EQ(0, ReadBitmapPixel(*mask, C2DPoint(-1, 0)).r);

    std::unique_ptr<CSharedImage> picture(MakeImage(3, 3, Where));
    struct Row
    {
        const char* name;
        std::uint32_t maskWord;
        bool sameAsPicture;
    };
    const Row rows[] = {
        {"white mask: the picture, opaque", Grey(255), true},
        {"black mask: fully transparent", Grey(0), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CSharedImage> maskImage(MakeImage(3, 3, [&](int, int) { return row.maskWord; }));
        std::unique_ptr<ISharedImage> combined(CombineImageWithMask(*picture, *maskImage));
        // The pixel reads below need a native image, so the test stops here if there is none.
        ASSERT_NE(nullptr, combined->GetNativeImage());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(row.sameAsPicture ? Where(x, y) : 0u,
                          GraphicsTest::ImageWord(combined->GetNativeImage(), x, y));
    }
    // A smaller mask leaves the rest transparent.
    std::unique_ptr<CSharedImage> small(MakeImage(2, 1, [](int, int) { return Grey(255); }));
    // The mask covers only (0, 0) and (1, 0). The checks take its last pixel, then the first one
    // beyond it to the right and the first one below.
    std::unique_ptr<ISharedImage> cut(CombineImageWithMask(*picture, *small));
    EXPECT_EQ(Where(1, 0), GraphicsTest::ImageWord(cut->GetNativeImage(), 1, 0));
    EXPECT_EQ(0u, GraphicsTest::ImageWord(cut->GetNativeImage(), 2, 0));
    EXPECT_EQ(0u, GraphicsTest::ImageWord(cut->GetNativeImage(), 0, 1));
}

TEST(CHSVColorRange, InterpolatesInHueSaturationAndValue)
{
    struct Row
    {
        const char* name;
        CColor start, end;
        float position;
        CColor expected;
    };
    // Hue runs by number from red at 0 to blue at 240 degrees, so the middle is green at 120 and
    // not magenta at 300. For the greys the middle value is 127.5, which the tolerance of 1 below
    // allows for.
    const Row rows[] = {
        {"red to blue passes green", {255, 0, 0}, {0, 0, 255}, 0.5f, {0, 255, 0}},
        {"black to white", {0, 0, 0}, {255, 255, 255}, 0.5f, {127, 127, 127}},
        {"the start", {10, 200, 30}, {0, 0, 255}, 0.0f, {10, 200, 30}},
        {"the end", {10, 200, 30}, {250, 40, 60}, 1.0f, {250, 40, 60}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CHSVColorRange range;
        range.SetStartColor(row.start);
        range.SetEndColor(row.end);
        CColor got;
        range.GetColor(row.position, got);
        EXPECT_NEAR(row.expected.r, got.r, 1);
        EXPECT_NEAR(row.expected.g, got.g, 1);
        EXPECT_NEAR(row.expected.b, got.b, 1);
    }
    // A range with no colours set behaves like black to white: 127 in the middle and full
    // components at position 1.
    CHSVColorRange range;
    CColor grey;
    range.GetColor(0.5f, grey);
    EXPECT_EQ(127, grey.r);
    range.SetStartColor(CColor(128, 128, 128));
    // A grey has no hue of its own, so hue and saturation have to be zero. The value stays on the
    // 0..255 scale.
    EXPECT_EQ(0.0f, range.startHue);
    EXPECT_EQ(0.0f, range.startSaturation);
    EXPECT_EQ(128.0f, range.startValue);
    float r, g, b;
    // The float form gives components on a 0..1 scale, unlike the bytes of GetColor.
    range.GetFloatColor(1.0f, r, g, b);
    EXPECT_FLOAT_EQ(1.0f, r);
    EXPECT_FLOAT_EQ(1.0f, b);
}

TEST(CHSVColorRange, APositionBeyondTheEndsGivesBytesAtTheirLimitsOrLeavesTheColour)
{
    // Past the ends the value runs beyond 0..255 and the hue beyond its sectors.
    struct Row
    {
        const char* name;
        CColor start, end;
        float position;
        CColor expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values beyond the ends are held at the byte limits: position 2 gives 510 and ends at 255,
    // position -1 gives -255 and ends at 0, and 128 + 3 * 127 = 509 also ends at 255. For a hue
    // far outside the circle, or for NaN, the colour must stay as it was.
    const Row rows[] = {
        {"a grey past white", {0, 0, 0}, {255, 255, 255}, 2.0f, {255, 255, 255}},
        {"a grey before black", {0, 0, 0}, {255, 255, 255}, -1.0f, {0, 0, 0}},
        {"a colour past its value", {0, 0, 128}, {0, 0, 255}, 3.0f, {0, 0, 255}},
        {"a hue far past the last sector", {255, 0, 0}, {0, 0, 255}, 1e10f, {1, 2, 3}},
        {"a hue far before the first", {255, 0, 0}, {0, 0, 255}, -1e10f, {1, 2, 3}},
        {"no position", {255, 0, 0}, {0, 0, 255}, nan, {1, 2, 3}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CHSVColorRange range;
        range.SetStartColor(row.start);
        range.SetEndColor(row.end);
        // The starting colour matches the {1, 2, 3} of the table, which shows whether GetColor
        // left its output alone.
        CColor got(1, 2, 3);
        range.GetColor(row.position, got);
        EXPECT_EQ(row.expected.r, got.r);
        EXPECT_EQ(row.expected.g, got.g);
        EXPECT_EQ(row.expected.b, got.b);
    }
}

TEST(CImageGraphics, TilesAnImageOfABlockOrMoreWithoutCopyingIt)
{
    // An image a block wide and high on its own is drawn tile by tile: no copy of it is made
    // before the first redraw, so a small part costs the same for an image 8 times larger.
    struct CFirstRedraw
    {
        explicit CFirstRedraw(int side) : image(MakeImage(side, side, Where)), target(C2DSize(16, 16), 32)
        {
            // Mode and size are set in the constructor, so they do not count towards the measured
            // cost.
            drawer.SetDrawMode(CImageGraphics::kTiled);
            drawer.SetSize(C2DSize(side, side));
        }
        void operator()()
        {
            std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
            CSimple2DRegion clip(C2DRectangle(0, 0, 16, 16));
            // Setting the image belongs to the measured call, so a copy would be noticed whether
            // it is made here or in Draw.
            drawer.SetImage(*image, nullptr);
            drawer.Draw(*surface, &clip);
        }
        std::unique_ptr<CSharedImage> image;
        CImageGraphics drawer;
        CDIBBitmap target;
    };
    // 512 * 512 is about 8 times 181 * 181, and both sides are longer than a 64-pixel block.
    CFirstRedraw small(181), large(512);
    const double ratio = Orvex::Testing::CostRatio([&] { large(); }, [&] { small(); });
    // Work that depends only on the 16 x 16 part gives a ratio near 1, a full copy one near 8; the
    // limit of 3 leaves room for noise between them.
    EXPECT_LT(ratio, 3.0) << "the first redraw of a 16 x 16 part of a 512 x 512 tile against a 181 x 181 one";
}
