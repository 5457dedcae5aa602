/*
 * Checks drawers that show one picture out of a set: a film strip drawer, which cuts the current
 * frame out of a strip, and a plain one, which shows the chosen image whole. The test images
 * encode each pixel's row and column in its colour, so a drawn pixel tells which part of the strip
 * it came from. Size fitting, hit testing and drawing depend on the images and, for strips, on the
 * frame count, so the tests set these first. Redraw events are counted through a connected
 * CRedraws.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/CDIBBitmap.h"
#include "graphics/CMultiFilmStripDrawer.h"
#include "graphics/IDrawSurface.h"
#include "graphics/IRGBPixelAccess.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex::Graphics;
using GraphicsTest::BitmapWord;
using GraphicsTest::CRedraws;
using GraphicsTest::MakeImage;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace {

/// Opaque; red and green carry the row (y / 256, y % 256), blue the column.
std::uint32_t RowCoded(int x, int y)
{
    // Row 1184 is 4 x 256 + 160, so it gives red 4 and green 160. The column must stay below 256,
    // or it would spill into green; the widest image here has 101 columns.
    return 0xFF000000u | std::uint32_t(y / 256) << 16 | std::uint32_t(y % 256) << 8 | std::uint32_t(x);
}

// Undoes the row part of RowCoded: red 4 and green 160 give 4 x 256 + 160 = 1184.
int RowOf(std::uint32_t word) { return int(word >> 16 & 255) * 256 + int(word >> 8 & 255); }

} // namespace

TEST(CMultiFilmStripDrawer, DrawsTheCurrentFrameFromItsOffsetInTheStrip)
{
    struct Row
    {
        const char* name;
        C2DSize strip;
        int frames;
        bool vertical;
        int frame;
        C2DPoint offset;
        C2DSize fitted;
    };
    // Along the strip, the offset is frame x side / count and the fitted size is side / count,
    // both cut to whole pixels. Frame 37 of 100 on 3200 rows starts at 37 x 3200 / 100 = 1184 and
    // is 3200 / 100 = 32 high. The other axis keeps the full side and an offset of 0.
    const Row rows[] = {
        {"frame 37 of 100 on 3200 rows", {8, 3200}, 100, true, 37, {0, 1184}, {8, 32}},
        {"frame 3 of 4 on 128 rows", {8, 128}, 4, true, 3, {0, 96}, {8, 32}},
        {"horizontal, frame 1 of 3 on 100 columns", {100, 4}, 3, false, 1, {33, 0}, {33, 4}},
        {"horizontal, frame 2 of 3", {100, 4}, 3, false, 2, {66, 0}, {33, 4}},
        // Sides that are no multiple of the count: product first, then the truncated quotient
        // (the quotient first gives 70 and 36, rounding 74 and 38).
        {"frame 7 of 10 on 105 rows", {8, 105}, 10, true, 7, {0, 73}, {8, 10}},
        {"horizontal, frame 3 of 8 on 101 columns", {101, 4}, 8, false, 3, {37, 0}, {12, 4}},
        {"a frame count of 0 counts as 1", {8, 40}, 0, true, 0, {0, 0}, {8, 40}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CSharedImage> strip(MakeImage(row.strip.width, row.strip.height, RowCoded));
        CMultiFilmStripDrawer drawer;
        drawer.GetStrips().SetImageCount(1);
        drawer.GetStrips().SetImage(0, *strip, nullptr);
        drawer.SetFrameCount(row.frames);
        drawer.SetVertical(row.vertical);
        drawer.SetFrame(row.frame);
        // Comes after the count and the direction, since the fitted size is worked out from both.
        drawer.FitSizeToFrames();
        EXPECT_EQ(row.fitted.width, drawer.GetSize().width);
        EXPECT_EQ(row.fitted.height, drawer.GetSize().height);
        EXPECT_EQ(row.offset, drawer.GetFrameOffset());

        // Two pixels larger than the frame each way, leaving room to see whether the next frame
        // leaks in.
        CDIBBitmap target(C2DSize(row.fitted.width + 2, row.fitted.height + 2), 32);
        std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
        drawer.Draw(*surface, nullptr);
        EXPECT_EQ(RowCoded(row.offset.x, row.offset.y), BitmapWord(target, 0, 0));
        const int lastX = row.fitted.width - 1, lastY = row.fitted.height - 1;
        // The last row of the frame: for frame 37 it is 1184 + 31 = 1215.
        EXPECT_EQ(row.offset.y + lastY, RowOf(BitmapWord(target, lastX, lastY)));
        EXPECT_EQ(std::uint32_t(row.offset.x + lastX), BitmapWord(target, lastX, lastY) & 255);
        EXPECT_EQ(0u, BitmapWord(target, row.fitted.width, row.fitted.height));
    }
}

TEST(CMultiFilmStripDrawer, FitsTheLargestStripAndHitsInTheCurrentFrame)
{
    std::unique_ptr<CSharedImage> narrow(MakeImage(60, 300, RowCoded));
    std::unique_ptr<CSharedImage> wide(MakeImage(64, 280, RowCoded));
    CMultiFilmStripDrawer drawer;
    drawer.GetStrips().SetImageCount(2);
    drawer.GetStrips().SetImage(0, *narrow, nullptr);
    drawer.GetStrips().SetImage(1, *wide, nullptr);
    // The largest sides are taken over both strips before dividing: width 64 from the second,
    // height 300 from the first, and 300 / 5 = 60. No direction is set, so the frames lie one
    // below the other.
    drawer.SetFrameCount(5);
    drawer.FitSizeToFrames();
    EXPECT_EQ(64, drawer.GetSize().width);
    EXPECT_EQ(60, drawer.GetSize().height);

    // A mask that hits only at (10, 74): frame 2 of 32-pixel frames at (10, 10).
    std::unique_ptr<CSharedImage> strip(MakeImage(32, 128, RowCoded));
    CDIBBitmap mask(C2DSize(32, 128), 8);
    // The pixel access is a temporary that ends with this statement, so the mask is finished
    // before the strip takes it.
    std::unique_ptr<IRGBPixelAccess>(mask.CreatePixelAccess())->SetPixel(C2DPoint(10, 74), CColor(255, 255, 255));
    CMultiFilmStripDrawer knob;
    knob.GetStrips().SetImageCount(1);
    knob.GetStrips().SetImage(0, *strip, &mask);
    knob.SetFrameCount(4);
    knob.SetFrame(2);
    // The mask spans the whole strip, so a point is moved by the frame offset before it is looked
    // up: 2 x 32 + 10 = 74 hits. Frame 1 looks at 32 + 10 = 42 and misses.
    EXPECT_TRUE(knob.HitTest(C2DPoint(10, 10)));
    EXPECT_FALSE(knob.HitTest(C2DPoint(11, 10)));
    knob.SetFrame(1);
    EXPECT_FALSE(knob.HitTest(C2DPoint(10, 10)));
    // 128 x 20000000 leaves 32 bits: the offset is still exact, and far outside the strip.
    knob.SetFrame(20000000);
    // The product is 2560000000, more than a signed 32-bit number holds, and a quarter of it is
    // 640000000. SetFrame does not hold the frame to the count of 4, so the hit test has to cope
    // with a row outside the strip.
    EXPECT_EQ(640000000, knob.GetFrameOffset().y);
    EXPECT_FALSE(knob.HitTest(C2DPoint(10, 10)));
    EXPECT_FALSE(knob.IsTransparent());
    // There is only image 0, so index 1 selects nothing: the drawer counts as transparent and
    // cannot be hit. A frame beyond the strip, as above, did not make it transparent.
    knob.SetCurrentImage(1);
    EXPECT_TRUE(knob.IsTransparent());
    EXPECT_FALSE(knob.HitTest(C2DPoint(10, 10)));
}

TEST(CMultiFilmStripDrawer, RedrawsOnlyForAnotherPictureOrFrame)
{
    std::unique_ptr<CSharedImage> one(MakeImage(4, 8, RowCoded));
    std::unique_ptr<CSharedImage> other(MakeImage(4, 8, RowCoded));
    CMultiFilmStripDrawer drawer;
    drawer.GetStrips().SetImageCount(3);
    drawer.GetStrips().SetImage(0, *one, nullptr);
    // Slots 0 and 1 share one image, and slot 1 differs only in its alpha; moving between them
    // raises no event. Slot 2 has equal pixels but is another image object, and that does count as
    // a change.
    drawer.GetStrips().SetAlphaImage(1, *one, nullptr, 200);
    drawer.GetStrips().SetImage(2, *other, nullptr);
    drawer.SetFrameCount(2);
    CRedraws redraws;
    drawer.GetRedrawEvent().ConnectRef(redraws);
    drawer.SetCurrentImage(1);
    EXPECT_EQ(0, redraws.count);
    drawer.SetCurrentImage(2);
    EXPECT_EQ(1, redraws.count);
    // Neither call changes anything, as image 2 and frame 0 are already current.
    drawer.SetCurrentImage(2);
    drawer.SetFrame(0);
    EXPECT_EQ(1, redraws.count);
    drawer.SetFrame(1);
    EXPECT_EQ(2, redraws.count);
    // The counter is connected by reference and is destroyed before the drawer, so it has to be
    // taken off first.
    drawer.GetRedrawEvent().Disconnect(&redraws);
}

TEST(CMultiImageDrawer, ShowsTheChosenImageAndFitsTheLargestSides)
{
    std::unique_ptr<CSharedImage> tall(MakeImage(20, 50, RowCoded));
    std::unique_ptr<CSharedImage> wide(MakeImage(40, 10, [](int, int) { return 0xFF00FF00u; }));
    CMultiImageDrawer drawer;
    EXPECT_EQ(0, drawer.GetMaxImageSize().width);
    // Three slots but only two images: slot 2 stays empty for the check at the end. The largest
    // sides come from different images, the width 40 from one and the height 50 from the other.
    drawer.GetImages().SetImageCount(3);
    drawer.GetImages().SetImage(0, *tall, nullptr);
    drawer.GetImages().SetImage(1, *wide, nullptr);
    EXPECT_EQ(40, drawer.GetMaxImageSize().width);
    EXPECT_EQ(50, drawer.GetMaxImageSize().height);
    drawer.FitSizeToImages();
    EXPECT_EQ(40, drawer.GetSize().width);

    CRedraws redraws;
    drawer.GetRedrawEvent().ConnectRef(redraws);
    drawer.SetCurrentImage(1);
    drawer.SetCurrentImage(1);
    EXPECT_EQ(1, redraws.count);
    CDIBBitmap target(C2DSize(40, 50), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
    drawer.Draw(*surface, nullptr);
    // The image is drawn at its own size of 40 x 10, not stretched to the drawer's 40 x 50: row 9
    // is its last and row 10 stays empty. The hit test follows the image in the same way, so (39,
    // 10) misses although it lies inside the drawer.
    EXPECT_EQ(0xFF00FF00u, BitmapWord(target, 39, 9));
    EXPECT_EQ(0u, BitmapWord(target, 0, 10));
    EXPECT_TRUE(drawer.HitTest(C2DPoint(39, 9)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(39, 10)));
    // An empty slot is a valid choice that shows nothing and takes no hits.
    drawer.SetCurrentImage(2);
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_FALSE(drawer.HitTest(C2DPoint(1, 1)));
    drawer.GetRedrawEvent().Disconnect(&redraws);
}
