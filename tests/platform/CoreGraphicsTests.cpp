/*
 * Draws into small bitmaps with known colours and compares the resulting pixels, so that formats,
 * coordinates, blending and ownership are pinned to exact or nearly exact values. A typical test
 * makes a bitmap, sets state on its context, fills, strokes or draws an image, and then reads the
 * caller's memory, where row 0 is the top row. Bitmaps are y up unless flipped, so the same user
 * rectangle can land on different memory rows. Image tests also follow how long pixel data stays
 * referenced, and the PNG tests read written files back through libpng.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GraphicsKitSupport.h"
#include "platform/coregraphics/CoreGraphics.h"

using namespace KitTest;

TEST(CGBitmapContext, IsMadeInExactlyTheThreeFormatsOverTheCallersMemory)
{
    struct Row
    {
        const char* name;
        bool grey;
        size_t width, bitsPerComponent, bytesPerRow;
        CGBitmapInfo info;
        bool made;
        size_t bitsPerPixel;
    };
    // Each refused row departs from an accepted one in few arguments. For example, three 32-bit
    // pixels need 3 * 4 = 12 bytes, so a row of 8 is too short, while 16-bit pixels need 6 and may
    // have a padded row of 8.
    const Row rows[] = {
        {"grey 8", true, 3, 8, 4, 0, true, 8},
        {"1-5-5-5", false, 3, 5, 8, 0x1006, true, 16},
        {"premultiplied b, g, r, a", false, 3, 8, 12, 0x2002, true, 32},
        {"grey with alpha info", true, 3, 8, 4, 0x2002, false, 0},
        {"RGB without alpha", false, 3, 8, 12, 0, false, 0},
        {"RGB with alpha last", false, 3, 8, 12, kCGImageAlphaPremultipliedLast, false, 0},
        {"16 bits per component", false, 3, 16, 24, 0x2002, false, 0},
        {"rows shorter than the width", false, 3, 8, 8, 0x2002, false, 0},
        {"no width", false, 0, 8, 12, 0x2002, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The context draws into this buffer without owning it, so the buffer has to outlive the
        // context. Its 256 bytes cover the largest request, two rows of 24 bytes.
        std::vector<uint32_t> memory(64, 0);
        CGColorSpaceRef space = row.grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
        CGContextRef context =
            CGBitmapContextCreate(memory.data(), row.width, 2, row.bitsPerComponent, row.bytesPerRow, space, row.info);
        EXPECT_EQ(row.made, context != nullptr);
        if (context)
        {
            EXPECT_EQ(static_cast<void*>(memory.data()), CGBitmapContextGetData(context));
            EXPECT_EQ(row.width, CGBitmapContextGetWidth(context));
            EXPECT_EQ(2u, CGBitmapContextGetHeight(context));
            EXPECT_EQ(row.bitsPerPixel, CGBitmapContextGetBitsPerPixel(context));
            EXPECT_EQ(row.bitsPerComponent, CGBitmapContextGetBitsPerComponent(context));
            EXPECT_EQ(row.bytesPerRow, CGBitmapContextGetBytesPerRow(context));
            EXPECT_EQ(row.info, CGBitmapContextGetBitmapInfo(context));
            // The getter returns the very object passed in, not an equal one.
            EXPECT_EQ(space, CGBitmapContextGetColorSpace(context));
            CGAffineTransform ctm = CGContextGetCTM(context);
            EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformIdentity, ctm));
        }
        // On the refused rows the context is null, so this release must accept null.
        CGContextRelease(context);
        CGColorSpaceRelease(space);
    }
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    // The other arguments are those of the accepted 32-bit row, so the null memory alone causes
    // the refusal.
    EXPECT_EQ(nullptr, CGBitmapContextCreate(nullptr, 3, 2, 8, 12, rgb, 0x2002));
    CGColorSpaceRelease(rgb);
}

TEST(CGBitmapContext, FillsWriteEachFormatsPixelsWithTheTopRowFirstWhenFlipped)
{
    struct Row
    {
        const char* name;
        Depth depth;
        CGFloat r, g, b;
        bool flipped;
        std::vector<uint8_t> topLeft;    // bytes of pixel (0, 0) in memory
        std::vector<uint8_t> bottomLeft; // bytes of pixel (0, 3) in memory
    };
    // The 16-bit words are stored low byte first and keep the top five bits of each 8-bit level.
    // Orange gives red 31, green 128 >> 3 = 16 and blue 7 >> 3 = 0, which is 0x7E00 or the bytes
    // 00 7E. Rounding 7 * 31 / 255 = 0.85 would have given blue 1 instead. White is 0x7FFF, with
    // the top bit clear.
    const Row rows[] = {
        {"red on 32 bits, flipped", Depth::BGRA32, 1, 0, 0, true, {0x00, 0x00, 0xFF, 0xFF}, {0, 0, 0, 0}},
        {"red on 32 bits, y up", Depth::BGRA32, 1, 0, 0, false, {0, 0, 0, 0}, {0x00, 0x00, 0xFF, 0xFF}},
        {"magenta on grey", Depth::Grey8, 1, 0, 1, true, {127}, {0}},
        {"white on grey", Depth::Grey8, 1, 1, 1, true, {255}, {0}},
        {"orange on 1-5-5-5", Depth::RGB555, 1, 128 / 255.0f, 7 / 255.0f, true, {0x00, 0x7E}, {0, 0}},
        {"white on 1-5-5-5", Depth::RGB555, 1, 1, 1, false, {0, 0}, {0xFF, 0x7F}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Bitmap bitmap(row.depth, 3, 4, row.flipped);
        ASSERT_NE(nullptr, bitmap.context);
        CGContextSetRGBFillColor(bitmap.context, row.r, row.g, row.b, 1);
        // The unit square at the user origin is memory row 0 in a flipped bitmap and row 3 of the
        // four in a y-up one.
        CGContextFillRect(bitmap.context, CGRectMake(0, 0, 1, 1));
        // The expected vector holds one pixel, so its length is also the pixel size: 1, 2 or 4
        // bytes.
        const size_t n = row.topLeft.size();
        EXPECT_EQ(row.topLeft, std::vector<uint8_t>(bitmap.Row(0), bitmap.Row(0) + n));
        EXPECT_EQ(row.bottomLeft, std::vector<uint8_t>(bitmap.Row(3), bitmap.Row(3) + n));
        // Only the one pixel was painted.
        EXPECT_EQ(std::vector<uint8_t>(n, 0), std::vector<uint8_t>(bitmap.Row(1), bitmap.Row(1) + n));
        EXPECT_EQ(std::vector<uint8_t>(n, 0), std::vector<uint8_t>(bitmap.Row(0) + n, bitmap.Row(0) + 2 * n));
    }
}

TEST(CGBitmapContext, BlendsOverPixelsTheCallerWroteDirectly)
{
    for (Depth depth : {Depth::Grey8, Depth::RGB555, Depth::BGRA32})
    {
        SCOPED_TRACE(NameOf(depth));
        Bitmap bitmap(depth, 2, 2, true);
        // White written straight into memory, then half-transparent black painted over it.
        std::memset(bitmap.Bytes(), 0xFF, bitmap.bytesPerRow * bitmap.height);
        CGContextSetRGBFillColor(bitmap.context, 0, 0, 0, 0.5f);
        CGContextFillRect(bitmap.context, CGRectMake(0, 0, 1, 1));
        if (depth == Depth::Grey8)
        {
            EXPECT_NEAR(128, bitmap.Grey(0, 0), 1);
            EXPECT_EQ(255, bitmap.Grey(1, 0));
        }
        else if (depth == Depth::RGB555)
        {
            // The low five bits are blue. Half of 31 is 15.5, so either neighbouring level is
            // accepted.
            EXPECT_NEAR(16, bitmap.Word16(0, 0) & 31, 1);
            EXPECT_EQ(31, bitmap.Word16(1, 0) & 31);
            // The memset had set the top bit as well; a painted pixel is written back with it
            // clear.
            EXPECT_EQ(0, bitmap.Word16(0, 0) & 0x8000);
        }
        else
        {
            EXPECT_NEAR(128, Red(bitmap.Word(0, 0)), 1);
            // Source-over on an opaque pixel stays opaque: 0.5 + 1 * (1 - 0.5) = 1.
            EXPECT_EQ(255, Alpha(bitmap.Word(0, 0)));
            EXPECT_EQ(0xFFFFFFFFu, bitmap.Word(1, 0));
        }
    }
}

TEST(CGContext, SavesAndRestoresTheGraphicsStateButNotTheTextMatrix)
{
    Bitmap bitmap(Depth::BGRA32, 8, 8);
    CGContextRef c = bitmap.context;
    // The order matters: translating first and then scaling maps user y to 8 - y. Scaling first
    // would turn the offset into -8 and move the drawing off the bitmap.
    CGContextTranslateCTM(c, 0, 8);
    CGContextScaleCTM(c, 1, -1);
    const CGAffineTransform flipped = CGContextGetCTM(c);
    EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformMake(1, 0, 0, -1, 0, 8), flipped));
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);

    CGContextSaveGState(c);
    CGContextTranslateCTM(c, 2, 3);
    CGContextClipToRect(c, CGRectMake(0, 0, 2, 2));
    CGContextSetRGBFillColor(c, 0, 0, 1, 1);
    // This alpha multiplies the alpha of the fill colour, so the opaque blue is painted at one
    // half.
    CGContextSetAlpha(c, 0.5f);
    CGContextSetTextMatrix(c, CGAffineTransformMake(1, 0, 0, -1, 4, 5));
    // The box comes back in current user space, so it starts at 0, 0 although the clip lies at
    // column 2, row 3 of the bitmap.
    const CGRect clip = CGContextGetClipBoundingBox(c);
    EXPECT_FLOAT_EQ(0, clip.origin.x);
    EXPECT_FLOAT_EQ(0, clip.origin.y);
    EXPECT_FLOAT_EQ(2, clip.size.width);
    EXPECT_FLOAT_EQ(2, clip.size.height);
    // The rectangle reaches far beyond the bitmap, so the painted area is exactly the clip.
    CGContextFillRect(c, CGRectMake(-10, -10, 40, 40));
    CGContextRestoreGState(c);

    // Inside the save: only the clip (2, 3)-(3, 4) took half-transparent blue.
    EXPECT_NEAR(128, Blue(bitmap.Word(2, 3)), 1);
    // The bitmap started out transparent, so the half alpha shows up directly as about 128.
    EXPECT_NEAR(128, Alpha(bitmap.Word(3, 4)), 1);
    EXPECT_EQ(0u, bitmap.Word(4, 3));
    EXPECT_EQ(0u, bitmap.Word(2, 5));
    // After the restore: CTM, clip, colour and alpha are back; the text matrix is not.
    EXPECT_TRUE(CGAffineTransformEqualToTransform(flipped, CGContextGetCTM(c)));
    EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformMake(1, 0, 0, -1, 4, 5), CGContextGetTextMatrix(c)));
    CGContextFillRect(c, CGRectMake(7, 7, 1, 1));
    // This pixel lies outside the inner clip, and opaque red needs the old colour and the old
    // alpha too, so one fill checks three restored values.
    EXPECT_EQ(0xFFFF0000u, bitmap.Word(7, 7));
    const CGRect whole = CGContextGetClipBoundingBox(c);
    EXPECT_FLOAT_EQ(8, whole.size.width);
    EXPECT_FLOAT_EQ(8, whole.size.height);

    // A restore without a save changes nothing and keeps the context usable.
    CGContextRestoreGState(c);
    EXPECT_TRUE(CGAffineTransformEqualToTransform(flipped, CGContextGetCTM(c)));
    CGContextFillRect(c, CGRectMake(0, 0, 1, 1));
    EXPECT_EQ(0xFFFF0000u, bitmap.Word(0, 0));
}

TEST(CGContext, ClipsToTheUnionOfRectanglesWithinTheClipBefore)
{
    // Overlapping and disjoint rectangles in user space under a translated CTM, inside an
    // earlier clip to columns 0-5; the overlap counts once.
    const struct
    {
        const char* name;
        std::vector<CGRect> rects;
        const char* rows; // 8 columns per row, top row first; '#' filled
    } cases[] = {
        {"two disjoint",
         {CGRectMake(0, 0, 2, 2), CGRectMake(3, 1, 1, 3)},
         "........"
         "........"
         "........"
         "....#..."
         "....#..."
         ".##.#..."
         ".##....."
         "........"},
        {"overlapping, one cut by the earlier clip",
         {CGRectMake(0, 0, 3, 1), CGRectMake(2, 0, 6, 2)},
         "........"
         "........"
         "........"
         "........"
         "........"
         "...###.."
         ".#####.."
         "........"},
        {"none", {}, "................................................................"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bitmap bitmap(Depth::BGRA32, 8, 8);
        CGContextRef context = bitmap.context;
        // Set before the translation, so these are bitmap columns 0 to 5. The later rectangles can
        // only narrow this clip.
        CGContextClipToRect(context, CGRectMake(0, 0, 6, 8));
        CGContextTranslateCTM(context, 1, 1);
        // With the origin moved to 1, 1, the rectangle (3, 1, 1, 3) covers column 4 and y 2 to 4,
        // which is rows 3 to 5 counted from the top. An empty list leaves an empty clip, not an
        // unlimited one.
        CGContextClipToRects(context, c.rects.data(), c.rects.size());
        CGContextSetRGBFillColor(context, 0, 1, 0, 1);
        // Starting at -1, -1 undoes the translation, so the fill covers the whole bitmap and only
        // the clip shapes the result.
        CGContextFillRect(context, CGRectMake(-1, -1, 8, 8));
        // A pixel that is neither full green nor untouched becomes '?', so a blended edge or a
        // doubly painted overlap cannot pass as filled.
        std::string rows;
        for (size_t y = 0; y < 8; ++y)
            for (size_t x = 0; x < 8; ++x)
                rows += bitmap.Word(x, y) == 0xFF00FF00u ? '#' : bitmap.Word(x, y) == 0 ? '.' : '?';
        EXPECT_EQ(c.rows, rows);
    }
}

TEST(CGContext, StrokesWithItsOwnColourAndWidthApartFromTheFill)
{
    Bitmap bitmap(Depth::BGRA32, 8, 8, true);
    CGContextRef c = bitmap.context;
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);
    CGContextSetRGBStrokeColor(c, 0, 1, 0, 1);
    // Through pixel centres: row 2 from the middle of column 1 to the middle of column 5.
    const CGPoint segment[] = {{1.5f, 2.5f}, {5.5f, 2.5f}};
    // The default width of 1 spreads half a unit to each side of y = 2.5 and so fills row 2
    // exactly, without soft edges.
    CGContextStrokeLineSegments(c, segment, 2);
    for (int x = 2; x <= 4; ++x)
        EXPECT_EQ(0xFF00FF00u, bitmap.Word(size_t(x), 2)) << x;
    // The ends are cut off square at 1.5 and 5.5, so columns 1 and 5 are half covered and get
    // about half of the green.
    EXPECT_NEAR(128, Green(bitmap.Word(1, 2)), 1);
    EXPECT_NEAR(128, Green(bitmap.Word(5, 2)), 1);
    EXPECT_EQ(0u, bitmap.Word(3, 1));
    EXPECT_EQ(0u, bitmap.Word(3, 3));

    // A path built before a fill survives it; a wider line covers three rows.
    CGContextBeginPath(c);
    CGContextMoveToPoint(c, 0, 6.5f);
    CGContextAddLineToPoint(c, 8, 6.5f);
    CGContextFillRect(c, CGRectMake(7, 0, 1, 1));
    // A width of 3 around y = 6.5 reaches from 5 to 8, which is rows 5, 6 and 7. The width is read
    // when the path is stroked, so it may be set after the path was built.
    CGContextSetLineWidth(c, 3);
    CGContextStrokePath(c);
    EXPECT_EQ(0xFFFF0000u, bitmap.Word(7, 0));
    EXPECT_EQ(0xFF00FF00u, bitmap.Word(3, 5));
    EXPECT_EQ(0xFF00FF00u, bitmap.Word(3, 7));
    EXPECT_EQ(0u, bitmap.Word(3, 4));
}

TEST(CGContext, CompositesATransparencyLayerOnceWithTheAlphaOfItsBegin)
{
    // Two overlapping black squares at alpha 0.5: each darkens white once inside a layer,
    // the overlap twice without one.
    for (bool layer : {true, false})
    {
        SCOPED_TRACE(layer ? "in a layer" : "without a layer");
        Bitmap bitmap(Depth::BGRA32, 6, 2, true);
        CGContextRef c = bitmap.context;
        CGContextSetRGBFillColor(c, 1, 1, 1, 1);
        CGContextFillRect(c, CGRectMake(0, 0, 6, 2));
        // Set before the layer begins, so the layer takes this alpha for its compositing and the
        // squares inside it are drawn opaque.
        CGContextSetAlpha(c, 0.5f);
        CGContextSetRGBFillColor(c, 0, 0, 0, 1);
        if (layer)
            CGContextBeginTransparencyLayer(c, nullptr);
        CGContextFillRect(c, CGRectMake(0, 0, 4, 2));
        // The squares share columns 2 and 3.
        CGContextFillRect(c, CGRectMake(2, 0, 4, 2));
        if (layer)
            CGContextEndTransparencyLayer(c);
        EXPECT_NEAR(128, Red(bitmap.Word(0, 0)), 1);
        // Without a layer the overlap is halved twice, 255 to 128 to 64. In a layer it is one
        // opaque black area that is halved once.
        EXPECT_NEAR(layer ? 128 : 64, Red(bitmap.Word(3, 0)), 1);
        EXPECT_NEAR(128, Red(bitmap.Word(5, 1)), 1);
        EXPECT_EQ(255, Alpha(bitmap.Word(3, 0)));
    }
}

TEST(CGViewContext, DrawsIntoItsBackingWithoutBeingABitmapContext)
{
    Bitmap backing(Depth::BGRA32, 4, 4);
    CGContextRef view = OrvexCGViewContextCreate(backing.context);
    ASSERT_NE(nullptr, view);
    // The bitmap getters answer null or zero for a view context even though there is a bitmap
    // behind it.
    EXPECT_EQ(nullptr, CGBitmapContextGetData(view));
    EXPECT_EQ(0u, CGBitmapContextGetWidth(view));
    EXPECT_EQ(nullptr, CGBitmapContextCreateImage(view));
    EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformIdentity, CGContextGetCTM(view)));
    // y up: (0, 0, 1, 1) is the bottom-left pixel, memory row 3.
    CGContextSetRGBFillColor(view, 0, 0, 1, 1);
    CGContextFillRect(view, CGRectMake(0, 0, 1, 1));
    EXPECT_EQ(0xFF0000FFu, backing.Word(0, 3));
    EXPECT_EQ(0u, backing.Word(0, 0));
    // The view context keeps its backing alive.
    CGContextRef backingContext = CGContextRetain(backing.context);
    // The three references belong to the Bitmap helper, the view context and the retain just made.
    // Releasing the view must give back exactly one.
    EXPECT_EQ(3, CFGetRetainCount(backingContext));
    CGContextRelease(view);
    EXPECT_EQ(2, CFGetRetainCount(backingContext));
    CGContextRelease(backingContext);

    Bitmap grey(Depth::Grey8, 4, 4);
    // A grey backing is refused, unlike the 32-bit one above.
    EXPECT_EQ(nullptr, OrvexCGViewContextCreate(grey.context));
}

TEST(CGImage, DrawsUprightThroughTheFlippedSequenceAndExactWhenUnscaled)
{
    // A 3 x 2 image: top row red, green, blue; bottom row white, black, grey.
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    // Rows are 9 bytes long, three pixels of three bytes without padding.
    CGImageRef image = MakeImage(rgb, 3, 2, 8, 24, 9, false, kCGImageAlphaNone);
    ASSERT_NE(nullptr, image);
    Bitmap bitmap(Depth::BGRA32, 8, 6, true);
    const int x = 4, y = 3, w = 3, h = 2;
    CGContextSaveGState(bitmap.context);
    // In the y-down space, moving to y + h = 5 and then flipping maps image heights 0 to 2 onto
    // rows 5 up to 3. The image's top edge thus lands on row 3, and the flip cancels the one of
    // the bitmap.
    CGContextTranslateCTM(bitmap.context, 0, CGFloat(y + h));
    CGContextScaleCTM(bitmap.context, 1, -1);
    CGContextDrawImage(bitmap.context, CGRectMake(CGFloat(x), 0, CGFloat(w), CGFloat(h)), image);
    CGContextRestoreGState(bitmap.context);
    EXPECT_EQ(0xFFFF0000u, bitmap.Word(4, 3));
    EXPECT_EQ(0xFF00FF00u, bitmap.Word(5, 3));
    EXPECT_EQ(0xFF0000FFu, bitmap.Word(6, 3));
    EXPECT_EQ(0xFFFFFFFFu, bitmap.Word(4, 4));
    EXPECT_EQ(0xFF000000u, bitmap.Word(5, 4));
    EXPECT_EQ(0xFF808080u, bitmap.Word(6, 4));
    // The neighbours must stay untouched: an unscaled image may not be smeared over its edges by
    // filtering.
    EXPECT_EQ(0u, bitmap.Word(3, 3));
    EXPECT_EQ(0u, bitmap.Word(7, 4));
    EXPECT_EQ(0u, bitmap.Word(4, 2));
    EXPECT_EQ(0u, bitmap.Word(4, 5));

    // Drawn straight into the flipped space, the top row lands at the bottom.
    Bitmap plain(Depth::BGRA32, 3, 2, true);
    CGContextDrawImage(plain.context, CGRectMake(0, 0, 3, 2), image);
    EXPECT_EQ(0xFFFFFFFFu, plain.Word(0, 0));
    EXPECT_EQ(0xFFFF0000u, plain.Word(0, 1));
    CGImageRelease(image);
}

TEST(CGImage, ReadsEveryFormatItAcceptsIntoTheSameColours)
{
    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes; // one pixel
        size_t bitsPerComponent, bitsPerPixel;
        bool grey;
        CGBitmapInfo info;
        uint32_t drawnOverBlack; // 0xAARRGGBB in a 32-bit context
    };
    // The two translucent rows describe the same colour. The premultiplied green 64 is added to
    // black as it is, while the plain green 128 is first scaled by its alpha, 128 * 128 / 255 =
    // 64, so both give 0x40. In the 16-bit row, 0x7C1F has red and blue at 31, which widen to 255.
    const Row rows[] = {
        {"grey 8", {200}, 8, 8, true, 0, 0xFFC8C8C8},
        {"1-5-5-5", {0x1F, 0x7C}, 5, 16, false, 0x1006, 0xFFFF00FF},
        {"premultiplied b, g, r, a", {0, 64, 0, 128}, 8, 32, false, 0x2002, 0xFF004000},
        {"r, g, b", {10, 20, 30}, 8, 24, false, kCGImageAlphaNone, 0xFF0A141E},
        {"r, g, b, a not premultiplied", {0, 128, 0, 128}, 8, 32, false, kCGImageAlphaLast, 0xFF004000},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CGImageRef image = MakeImage(row.bytes, 1, 1, row.bitsPerComponent, row.bitsPerPixel, 4, row.grey, row.info);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(row.bitsPerPixel, CGImageGetBitsPerPixel(image));
        EXPECT_EQ(row.info, CGImageGetBitmapInfo(image));
        Bitmap bitmap(Depth::BGRA32, 1, 1);
        // Opaque black underneath makes the result opaque, so translucent formats can be compared
        // by colour alone.
        CGContextSetRGBFillColor(bitmap.context, 0, 0, 0, 1);
        CGContextFillRect(bitmap.context, CGRectMake(0, 0, 1, 1));
        CGContextDrawImage(bitmap.context, CGRectMake(0, 0, 1, 1), image);
        const uint32_t drawn = bitmap.Word(0, 0);
        EXPECT_EQ(255, Alpha(drawn));
        EXPECT_NEAR(Red(row.drawnOverBlack), Red(drawn), 1);
        EXPECT_NEAR(Green(row.drawnOverBlack), Green(drawn), 1);
        EXPECT_NEAR(Blue(row.drawnOverBlack), Blue(drawn), 1);
        CGImageRelease(image);
    }
    // The pixel size matches an accepted format, but alpha last is accepted only when it is not
    // premultiplied.
    EXPECT_EQ(nullptr, MakeImage({1, 2, 3, 4}, 1, 1, 8, 32, 4, false, kCGImageAlphaPremultipliedLast));
    EXPECT_EQ(nullptr, MakeImage({1, 2, 3}, 2, 1, 8, 24, 6, false, kCGImageAlphaNone)); // too few bytes
}

TEST(CGImage, ScalesBilinearlyAndCutsSubImagesFromTheTopLeft)
{
    // 2 x 2 grey: 0 and 255 on the top row, 255 and 0 below.
    CGImageRef image = MakeImage({0, 255, 0, 0, 255, 0, 0, 0}, 2, 2, 8, 8, 4, true, 0);
    ASSERT_NE(nullptr, image);
    Bitmap wide(Depth::BGRA32, 8, 1);
    CGContextSaveGState(wide.context);
    // Only the top row of the image shows: the rectangle is 2 rows, the bitmap 1.
    CGContextDrawImage(wide.context, CGRectMake(0, -1, 8, 2), image);
    CGContextRestoreGState(wide.context);
    // Starts below any level so that the first pixel passes; after that the row may only get
    // brighter.
    int previous = -1;
    for (size_t x = 0; x < 8; ++x)
    {
        const int level = Red(wide.Word(x, 0));
        EXPECT_GE(level, previous) << x;
        previous = level;
    }
    EXPECT_LT(Red(wide.Word(0, 0)), 10);
    EXPECT_GT(Red(wide.Word(7, 0)), 245);
    // The centre of pixel 3 is at 3.5 / 4 = 0.875 image columns, 0.375 of the way between the two
    // pixel centres, so the level is near 96. Taking the nearest pixel would give 0.
    EXPECT_GT(Red(wide.Word(3, 0)), 40);
    EXPECT_LT(Red(wide.Word(3, 0)), 215);

    // The rectangle is cut to the image, leaving one pixel of the five asked for. That pixel is
    // the white one at the top right; counted from the bottom it would be black.
    CGImageRef part = CGImageCreateWithImageInRect(image, CGRectMake(1, 0, 5, 1));
    ASSERT_NE(nullptr, part);
    EXPECT_EQ(1u, CGImageGetWidth(part));
    EXPECT_EQ(1u, CGImageGetHeight(part));
    Bitmap one(Depth::BGRA32, 1, 1);
    CGContextDrawImage(one.context, CGRectMake(0, 0, 1, 1), part);
    EXPECT_EQ(0xFFFFFFFFu, one.Word(0, 0));
    // Column 2 is just past the last one, so nothing is left after the cut and there is no image.
    EXPECT_EQ(nullptr, CGImageCreateWithImageInRect(image, CGRectMake(2, 0, 1, 1)));
    CGImageRelease(part);
    CGImageRelease(image);
}

namespace {
// The release callback is a plain function and gets a null info pointer here, so it counts in a
// global that the test must reset first.
int gReleases = 0;
void CountRelease(void*, const void*, size_t) { ++gReleases; }
} // namespace

TEST(CGImage, ReadsItsProviderInPlaceAndReleasesItOnceAfterTheLastSubImage)
{
    gReleases = 0;
    std::vector<uint32_t> pixels(4, 0xFF0000FF); // 2 x 2 blue
    // The provider borrows the vector's 16 bytes, so the vector must live until the callback has
    // run.
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, pixels.data(), 16, CountRelease);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGImageRef image = CGImageCreate(2, 2, 8, 32, 8, space, 0x2002, provider, nullptr, true, 0);
    CGColorSpaceRelease(space);
    // The image holds the provider from here on; the test's own reference is no longer needed.
    CGDataProviderRelease(provider);
    ASSERT_NE(nullptr, image);
    CGImageRef part = CGImageCreateWithImageInRect(image, CGRectMake(1, 1, 1, 1));
    // The rectangle is relative to the first part, so this is still the bottom-right pixel of the
    // whole image, pixels[3].
    CGImageRef partOfPart = CGImageCreateWithImageInRect(part, CGRectMake(0, 0, 1, 1));

    pixels[3] = 0xFFFF0000; // after the images were made: bottom-right turns red
    Bitmap target(Depth::BGRA32, 1, 1);
    CGContextDrawImage(target.context, CGRectMake(0, 0, 1, 1), partOfPart);
    EXPECT_EQ(0xFFFF0000u, target.Word(0, 0));

    CGImageRelease(image);
    CGImageRelease(part);
    // The innermost image alone is enough to keep the pixel data from being released.
    EXPECT_EQ(0, gReleases);
    CGImageRelease(partOfPart);
    EXPECT_EQ(1, gReleases);
}

TEST(CGBitmapContext, MakesImagesOfACopyOfItsPixels)
{
    Bitmap bitmap(Depth::Grey8, 2, 1);
    bitmap.Row(0)[0] = 90;
    CGImageRef image = CGBitmapContextCreateImage(bitmap.context);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(8u, CGImageGetBitsPerPixel(image));
    EXPECT_EQ(0u, CGImageGetBitmapInfo(image));
    // The image was made before this write, so it must still show 90, which is 0x5A.
    bitmap.Row(0)[0] = 10;
    Bitmap target(Depth::BGRA32, 2, 1);
    CGContextDrawImage(target.context, CGRectMake(0, 0, 2, 1), image);
    EXPECT_EQ(0xFF5A5A5Au, target.Word(0, 0));
    // The second pixel was never written. Grey has no alpha, so its 0 is drawn as opaque black,
    // not as transparent.
    EXPECT_EQ(0xFF000000u, target.Word(1, 0));
    CGImageRelease(image);
}

TEST(CGColor, SetsTheFillFromGreyAndRGBColours)
{
    CGColorSpaceRef grey = CGColorSpaceCreateDeviceGray();
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    const CGFloat half[] = {0.5f, 1};
    const CGFloat cyan[] = {0, 1, 1, 1};
    CGColorRef greyColor = CGColorCreate(grey, half);
    CGColorRef cyanColor = CGColorCreate(rgb, cyan);
    // Alpha counts as a component: one grey or three colours, plus one.
    EXPECT_EQ(2u, CGColorGetNumberOfComponents(greyColor));
    EXPECT_EQ(4u, CGColorGetNumberOfComponents(cyanColor));
    EXPECT_FLOAT_EQ(1, CGColorGetAlpha(cyanColor));
    Bitmap bitmap(Depth::BGRA32, 2, 1, true);
    CGContextSetFillColorWithColor(bitmap.context, greyColor);
    CGContextFillRect(bitmap.context, CGRectMake(0, 0, 1, 1));
    CGContextSetFillColorWithColor(bitmap.context, cyanColor);
    CGContextFillRect(bitmap.context, CGRectMake(1, 0, 1, 1));
    EXPECT_NEAR(128, Red(bitmap.Word(0, 0)), 1);
    EXPECT_NEAR(128, Blue(bitmap.Word(0, 0)), 1);
    EXPECT_EQ(0xFF00FFFFu, bitmap.Word(1, 0));
    CGColorRelease(greyColor);
    CGColorRelease(cyanColor);
    CGColorSpaceRelease(grey);
    CGColorSpaceRelease(rgb);
}

namespace {

/// The file's pixels as RGBA (or grey) bytes, read back through libpng.
std::vector<uint8_t> ReadPNG(const std::string& path, png_uint_32 format, png_uint_32& width, png_uint_32& height)
{
    png_image image;
    // libpng's simplified reader needs a zeroed struct with only the version filled in before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // On failure the result is empty and width and height keep the caller's values.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // Beginning the read sets the format found in the file. Replacing it here asks for a
    // conversion, and it must come before PNG_IMAGE_SIZE, which depends on the format.
    image.format = format;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = image.width;
    height = image.height;
    return pixels;
}

} // namespace

TEST(OrvexCGBitmapContextWritePNG, WritesEachFormatTopRowFirstWithAlphaTakenOut)
{
    TempFolder folder;
    struct Row
    {
        Depth depth;
        png_uint_32 format;
        std::vector<uint8_t> topLeft, bottomLeft;
    };
    // In memory the half-transparent red is premultiplied to 128, and the file must hold 255 again
    // beside alpha 128. A fully transparent pixel stays all zero. The 16-bit format has no alpha,
    // so its unpainted pixel reads back as opaque black.
    const Row rows[] = {
        {Depth::BGRA32, PNG_FORMAT_RGBA, {255, 0, 0, 128}, {0, 0, 0, 0}},
        {Depth::Grey8, PNG_FORMAT_GRAY, {76}, {0}},
        {Depth::RGB555, PNG_FORMAT_RGBA, {0, 255, 0, 255}, {0, 0, 0, 255}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(NameOf(row.depth));
        Bitmap bitmap(row.depth, 3, 2, true);
        if (row.depth == Depth::BGRA32)
            CGContextSetRGBFillColor(bitmap.context, 1, 0, 0, 128 / 255.0f);
        else if (row.depth == Depth::Grey8)
            CGContextSetRGBFillColor(bitmap.context, 76 / 255.0f, 76 / 255.0f, 76 / 255.0f, 1);
        else
            CGContextSetRGBFillColor(bitmap.context, 0, 1, 0, 1);
        CGContextFillRect(bitmap.context, CGRectMake(0, 0, 1, 1));
        const std::string path = folder.File(NameOf(row.depth)) + ".png";
        ASSERT_TRUE(OrvexCGBitmapContextWritePNG(bitmap.context, path.c_str()));
        png_uint_32 width = 0, height = 0;
        const std::vector<uint8_t> pixels = ReadPNG(path, row.format, width, height);
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(3u, width);
        EXPECT_EQ(2u, height);
        const size_t n = row.topLeft.size();
        const std::vector<uint8_t> topLeft(pixels.begin(), pixels.begin() + long(n));
        // Three pixels of n bytes make up the first row, so the second row starts at 3 * n.
        const std::vector<uint8_t> bottomLeft(pixels.begin() + long(3 * n), pixels.begin() + long(4 * n));
        for (size_t i = 0; i < n; ++i)
        {
            // Going through premultiplied levels and back can round by one step, but the unpainted
            // pixel has to be exact.
            EXPECT_NEAR(row.topLeft[i], topLeft[i], 1) << i;
            EXPECT_EQ(row.bottomLeft[i], bottomLeft[i]) << i;
        }
    }
}

TEST(OrvexCGBitmapContextWritePNG, RefusesPathsThatAreNoRegularFilesWithoutBlocking)
{
    TempFolder folder;
    Bitmap bitmap(Depth::BGRA32, 2, 2);
    // A device and then a folder: both exist, but neither is a regular file.
    EXPECT_FALSE(OrvexCGBitmapContextWritePNG(bitmap.context, "/dev/null"));
    EXPECT_FALSE(OrvexCGBitmapContextWritePNG(bitmap.context, folder.path.c_str()));
    const std::string fifo = folder.File("pipe");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // Opening a pipe for writing normally waits for a reader. There is none here, so a writer that
    // did not guard against this would hang the test instead of failing it.
    EXPECT_FALSE(OrvexCGBitmapContextWritePNG(bitmap.context, fifo.c_str()));
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_FALSE(OrvexCGBitmapContextWritePNG(bitmap.context, folder.File("missing/x.png").c_str()));
    // An existing regular file is replaced, not appended to.
    const std::string file = folder.File("again.png");
    ASSERT_TRUE(OrvexCGBitmapContextWritePNG(bitmap.context, file.c_str()));
    struct stat first;
    ASSERT_EQ(0, stat(file.c_str(), &first));
    ASSERT_TRUE(OrvexCGBitmapContextWritePNG(bitmap.context, file.c_str()));
    struct stat second;
    ASSERT_EQ(0, stat(file.c_str(), &second));
    // The same pixels give the same size when the file is replaced, while appending would have
    // made it grow.
    EXPECT_EQ(first.st_size, second.st_size);
}
