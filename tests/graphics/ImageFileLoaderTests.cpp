/*
 * Writes small picture files into a temporary folder and checks what the image loaders make of
 * them: pixel bytes, bitmap info, the transparency flag and the error text. PNG fixtures go
 * straight into LoadPNGImageFile, while LoadImageFile is called to see which loader the extension
 * picks and how JPEG, BMP and TGA pictures arrive. A loaded context is handed to an image, and
 * releasing that image ends the ownership of both. The flag is preset to the wrong answer before a
 * load that must write it, so a loader that leaves it alone fails.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/BitmapContextFunctions.h"
#include "graphics/ImageFileLoader.h"
#include "platform/coregraphics/ImageIO.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex::Graphics;
using GraphicsTest::PNGFixture;

namespace {

// Counts the entries of the process's descriptor folder. The two dot entries and the descriptor
// that opendir itself holds are counted too, so a single result means little; the difference
// between two calls is what shows a descriptor left open. Without such a folder the result is 0.
int OpenFileCount()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd"))
    {
        while (readdir(dir) != nullptr)
            ++count;
        closedir(dir);
    }
    return count;
}

// Builds a picture of one row from raw sample bytes in PNG order. The height is not set here, so a
// caller that wants more rows has to set both height and rows, and the two must agree.
PNGFixture Fixture(int width, int colorType, int bitDepth, std::vector<std::uint8_t> row)
{
    PNGFixture fixture;
    fixture.width = width;
    fixture.colorType = colorType;
    fixture.bitDepth = bitDepth;
    fixture.rows = {row};
    return fixture;
}

} // namespace

// Each row pairs one line of PNG samples with the bytes the context must then hold. Colour is
// multiplied by alpha and divided by 255: grey 200 at alpha 51 gives 200 * 51 / 255 = 40, and a
// pixel of alpha 0 loses its colour altogether. Samples below a byte are widened to the full
// range: 0xA0 is 1010 0000, so three 1-bit pixels read white, black, white.
TEST(LoadPNGImageFile, DecodesEveryKindOfPNGToPremultipliedAlphaFirstPixels)
{
    struct Row
    {
        const char* name;
        PNGFixture fixture;
        std::vector<std::vector<int>> bytes; // b, g, r, a of each pixel of the row
        // False for the opaque RGBA row although its format has an alpha channel: the flag follows
        // the alpha values, not the format.
        bool transparent;
    };
    // The row holds palette indices, not colours. Entry 0 is (10, 20, 30) and opaque; entry 1 is
    // red with alpha 0, which premultiplies to four zero bytes.
    PNGFixture palette = Fixture(2, 3, 8, {0, 1});
    palette.palette = {10, 20, 30, 255, 0, 0};
    palette.paletteAlpha = {255, 0};
    // 16-bit samples are written little-endian by the fixture writer: the high byte counts.
    const Row rows[] = {
        {"RGBA", Fixture(2, 6, 8, {200, 100, 50, 128, 9, 9, 9, 0}), {{25, 50, 100, 128}, {0, 0, 0, 0}}, true},
        {"opaque RGBA", Fixture(1, 6, 8, {1, 2, 3, 255}), {{3, 2, 1, 255}}, false},
        // Truncated products: rounding would give 101 and 2, a shift by 8 bits 127 and 199.
        {"RGBA truncated",
         Fixture(2, 6, 8, {201, 3, 255, 128, 200, 1, 254, 255}),
         {{128, 1, 100, 128}, {254, 1, 200, 255}},
         true},
        {"RGB", Fixture(2, 2, 8, {200, 100, 50, 7, 8, 9}), {{50, 100, 200, 255}, {9, 8, 7, 255}}, false},
        {"palette with tRNS", palette, {{30, 20, 10, 255}, {0, 0, 0, 0}}, true},
        {"grey", Fixture(2, 0, 8, {0, 77}), {{0, 0, 0, 255}, {77, 77, 77, 255}}, false},
        {"grey with alpha", Fixture(1, 4, 8, {200, 51}), {{40, 40, 40, 51}}, true},
        {"16-bit RGB", Fixture(1, 2, 16, {0x11, 200, 0x22, 100, 0x33, 50}), {{50, 100, 200, 255}}, false},
        {"1-bit grey", Fixture(3, 0, 1, {0xA0}), {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}, false},
    };
    GraphicsTest::TempFolder folder;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string path = folder.File("fixture.png");
        ASSERT_TRUE(GraphicsTest::WritePNG(path, row.fixture));
        // Starts as the opposite of the expected answer, so the comparison holds only if the
        // loader writes the flag.
        bool transparent = !row.transparent;
        CGContextRef context = LoadPNGImageFile(path.c_str(), &transparent);
        ASSERT_NE(nullptr, context);
        EXPECT_EQ(row.transparent, transparent);
        EXPECT_EQ(32, GetBitmapContextBitsPerPixel(context));
        // Rows carry no padding: a picture 3 pixels wide takes exactly 12 bytes per row.
        EXPECT_EQ(4 * size_t(row.fixture.width), CGBitmapContextGetBytesPerRow(context));
        for (size_t x = 0; x < row.bytes.size(); ++x)
            EXPECT_EQ(row.bytes[x], GraphicsTest::Bytes32(context, int(x), 0)) << "pixel " << x;
        // The context adopts the decoded buffer; an image takes both over.
        CGImageRef image = CreateImageFromBitmapContext(context, true, nullptr, nullptr);
        // From here on the context belongs to the image, so the image alone is released.
        EXPECT_EQ(row.fixture.width, GetNativeImageSize(image).width);
        ReleaseNativeObject(image);
    }
}

// Prepares one file for each way a load can be refused, then runs them all through the same
// checks: a null result, a cleared flag, no descriptor left open and an error text that names the
// right cause. The text matters because a file refused for another reason would also return null.
TEST(LoadPNGImageFile, RefusesBrokenHugeAndIrregularFilesWithNullAndNoTransparency)
{
    GraphicsTest::TempFolder folder;
    PNGFixture rgba = Fixture(4, 6, 8, std::vector<std::uint8_t>(16, 100));
    // Fixture made a single row, so the height and the four rows of 16 bytes (4 pixels of 4
    // samples) are set by hand.
    rgba.height = 4;
    rgba.rows.assign(4, std::vector<std::uint8_t>(16, 100));
    const std::string whole = folder.File("whole.png");
    ASSERT_TRUE(GraphicsTest::WritePNG(whole, rgba));
    const std::string truncated = folder.File("truncated.png");
    {
        std::FILE* in = std::fopen(whole.c_str(), "rb");
        std::vector<char> content(4096);
        const size_t size = std::fread(content.data(), 1, content.size(), in);
        std::fclose(in);
        std::FILE* out = std::fopen(truncated.c_str(), "wb");
        // A PNG ends with an IEND chunk of 12 bytes, so dropping 20 also cuts into the chunk
        // before it. Losing only the end marker would leave the pixel data whole.
        std::fwrite(content.data(), 1, size - 20, out);
        std::fclose(out);
    }
    // A header only: refused from the header, before any pixel memory is asked for (unchecked,
    // the loader would ask for 40 GB).
    const std::string huge = folder.File("huge.png");
    ASSERT_TRUE(GraphicsTest::WritePNGHeaderOnly(huge, 100000, 100000));
    // A complete, valid picture of one pixel more than the cap: refused although it decodes.
    PNGFixture overCap;
    overCap.width = 8193;
    overCap.height = 4096;
    overCap.colorType = 0;
    overCap.bitDepth = 1;
    overCap.rows.assign(4096, std::vector<std::uint8_t>((8193 + 7) / 8, 0x55));
    const std::string overCapPath = folder.File("over-cap.png");
    ASSERT_TRUE(GraphicsTest::WritePNG(overCapPath, overCap));
    const std::string fifo = folder.File("fifo.png");
    // A plain blocking open of a FIFO for reading waits until a writer turns up, and none does
    // here. A loader that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // A whole picture padded past the size cap: it would decode (libpng stops at its end), so
    // only the cap refuses it.
    const std::string big = folder.File("big.png");
    ASSERT_TRUE(GraphicsTest::WritePNG(big, rgba));
    // Growing a file with truncate fills it up with zero bytes, so the picture at its start stays
    // intact.
    ASSERT_EQ(0, truncate(big.c_str(), off_t(kOrvexImageIOMaxFileBytes) + 1));
    const std::string text = folder.File("text.png");
    {
        std::FILE* out = std::fopen(text.c_str(), "wb");
        std::fputs("this is no picture", out);
        std::fclose(out);
    }
    struct Row
    {
        const char* name;
        std::string path;
        // Matched as a substring, since the full message also holds details that are not fixed
        // here.
        const char* reason; // part of the error the load leaves
    };
    const Row rows[] = {
        {"a truncated file", truncated, "the PNG cannot be read ("},
        {"a header of 100000 x 100000", huge, "the PNG cannot be read ("},
        {"8193 x 4096 pixels, one column over the cap", overCapPath, "8193 x 4096 pixels is over the cap of"},
        {"a FIFO", fifo, "not a regular file"},
        {"a folder", folder.path, "not a regular file"},
        {"a file over the size cap", big, "larger than the cap of"},
        {"a missing file", folder.File("missing.png"), "cannot be opened (No such file"},
        {"a text", text, "not a PNG file"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Taken before the load so that the count after it shows whether the refusal closed what
        // it had opened.
        const int files = OpenFileCount();
        bool transparent = true;
        EXPECT_EQ(nullptr, LoadPNGImageFile(row.path.c_str(), &transparent));
        EXPECT_FALSE(transparent);
        EXPECT_EQ(files, OpenFileCount());
        EXPECT_NE(nullptr, std::strstr(GetLastImageFileError(), row.reason)) << GetLastImageFileError();
        // Set again, as the first load has just cleared it. LoadImageFile must then end in the
        // same null, flag and reason.
        transparent = true;
        EXPECT_EQ(nullptr, LoadImageFile(row.path.c_str(), &transparent));
        EXPECT_FALSE(transparent);
        EXPECT_NE(nullptr, std::strstr(GetLastImageFileError(), row.reason)) << GetLastImageFileError();
    }
    // These two calls return null without writing the flag, unlike a refused file, which sets it
    // to false. A caller that reads the flag afterwards has to give it a value first.
    bool untouched = true;
    EXPECT_EQ(nullptr, LoadImageFile("", &untouched));
    EXPECT_EQ(nullptr, LoadImageFile(nullptr, &untouched));
    EXPECT_TRUE(untouched);

    // The same picture one column narrower is exactly at the cap and decodes.
    overCap.width = 8192;
    // 8192 x 4096 is 33554432 pixels. At one bit each a row takes 1024 bytes, where 8193 columns
    // needed a 1025th.
    overCap.rows.assign(4096, std::vector<std::uint8_t>(8192 / 8, 0x55));
    ASSERT_TRUE(GraphicsTest::WritePNG(overCapPath, overCap));
    // The flag is optional: null is passed by a caller that does not want it.
    CGContextRef context = LoadPNGImageFile(overCapPath.c_str(), nullptr);
    ASSERT_NE(nullptr, context);
    EXPECT_STREQ("", GetLastImageFileError()) << "a load that worked leaves no error";
    // The last pixel of the last row shows that the whole picture was decoded. 0x55 is 0101 0101,
    // so odd columns such as 8191 are white.
    EXPECT_EQ((std::vector<int>{255, 255, 255, 255}), GraphicsTest::Bytes32(context, 8191, 4095));
    ReleaseNativeObject(CreateImageFromBitmapContext(context, true, nullptr, nullptr));
}

// Writes the same PNG under different names, so the loader can only be told apart by what it
// returns. The case of the extension is ignored, only the part after the last dot counts, and a
// dot in a folder's name is no extension.
TEST(LoadImageFile, ChoosesTheLoaderByTheLowerCasedLastExtension)
{
    GraphicsTest::TempFolder folder;
    // Has to exist before the row "skin.png/picture" is written into it.
    ASSERT_EQ(0, mkdir(folder.File("skin.png").c_str(), 0700));
    // A half-transparent RGBA PNG: the PNG path premultiplies it into b, g, r, a words; the
    // system loader hands it over as straight r, g, b, a.
    const PNGFixture fixture = Fixture(1, 6, 8, {200, 100, 50, 128});
    struct Row
    {
        const char* name;
        bool pngPath;
    };
    const Row rows[] = {
        {"X.PNG", true},
        {"x.png.jpg", false},
        {"skin.png/picture", false},
        {"plain.png", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string path = folder.File(row.name);
        ASSERT_TRUE(GraphicsTest::WritePNG(path, fixture));
        bool alpha = false;
        CGImageRef image = LoadImageFile(path.c_str(), &alpha);
        ASSERT_NE(nullptr, image);
        EXPECT_TRUE(alpha);
        // 0x2002 is kCGBitmapByteOrder32Little (0x2000) with kCGImageAlphaPremultipliedFirst (2);
        // 3 is kCGImageAlphaLast, straight alpha in the last byte.
        EXPECT_EQ(row.pngPath ? 0x2002u : 3u, CGImageGetBitmapInfo(image));
        ReleaseNativeObject(image);
    }
}

// A picture without alpha is redrawn and gets the same bitmap info as a decoded PNG, while one
// that already has 32 bits keeps its straight layout. Both end at 32 bits per pixel, and the flag
// tells them apart.
TEST(LoadSystemImageFile, RedrawsTwentyFourBitPicturesAsThirtyTwoBitImagesWithoutAlpha)
{
    GraphicsTest::TempFolder folder;
    const std::string jpeg = folder.File("photo.jpg");
    ASSERT_TRUE(GraphicsTest::WriteJPEG(jpeg, 8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 200)));
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
    // Clears the alpha of the first pixel; the other fifteen stay opaque.
    rgba[3] = 0;
    const std::string tga = folder.File("icon.tga");
    ASSERT_TRUE(GraphicsTest::WriteTGA(tga, 4, 4, rgba));
    struct Row
    {
        const char* name;
        std::string path;
        bool alpha;
        std::uint32_t bitmapInfo;
    };
    const Row rows[] = {
        {"JPEG", jpeg, false, 0x2002u},
        {"RGBA TGA", tga, true, 3u},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        bool alpha = !row.alpha;
        CGImageRef image = LoadImageFile(row.path.c_str(), &alpha);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(row.alpha, alpha);
        EXPECT_EQ(32, GetNativeImageBitsPerPixel(image));
        EXPECT_EQ(row.bitmapInfo, CGImageGetBitmapInfo(image));
        if (!row.alpha)
        {
            // Upright and opaque: the redraw keeps the picture.
            const std::uint32_t word = GraphicsTest::ImageWord(image, 0, 0);
            // JPEG is lossy, so the grey of 200 may come back slightly off, while alpha is set by
            // the redraw and must be exact.
            EXPECT_NEAR(200, GraphicsTest::Red(word), 2);
            EXPECT_EQ(255, GraphicsTest::Alpha(word));
        }
        ReleaseNativeObject(image);
    }
    bool alpha = true;
    // A file that cannot be loaded clears the flag here too.
    EXPECT_EQ(nullptr, LoadSystemImageFile(folder.File("none.jpg").c_str(), &alpha));
    EXPECT_FALSE(alpha);
}

TEST(LoadImageFile, SystemPicturesComeOutUpright)
{
    // The top half light and the bottom half dark: a picture decoded or redrawn upside down
    // shows dark at the top.
    const int width = 8, height = 8;
    // Gives every byte of a row the same value, so the order of the colour channels cannot affect
    // the result. With height 8, rows 0 to 3 are 220 and rows 4 to 7 are 30.
    auto halves = [&](int components) {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < width * components; ++i)
                pixels.push_back(y < height / 2 ? 220 : 30);
        return pixels;
    };
    GraphicsTest::TempFolder folder;
    struct Row
    {
        const char* name;
        std::string path;
        // The files are written while the table is being built; the result is kept and asserted in
        // the loop, where the trace names the format.
        bool written;
    };
    const Row rows[] = {
        {"JPEG", folder.File("halves.jpg"),
         GraphicsTest::WriteJPEG(folder.File("halves.jpg"), width, height, halves(3))},
        {"BMP", folder.File("halves.bmp"),
         GraphicsTest::WriteBMP(folder.File("halves.bmp"), width, height, 3, halves(3))},
        {"grey BMP", folder.File("grey.bmp"),
         GraphicsTest::WriteBMP(folder.File("grey.bmp"), width, height, 1, halves(1))},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.written);
        CGImageRef image = LoadImageFile(row.path.c_str(), nullptr);
        ASSERT_NE(nullptr, image);
        // The samples avoid rows 3 and 4, where light meets dark. JPEG codes the brightness of an
        // 8 x 8 picture as one block and may spread some of that step over other rows, hence the
        // tolerance.
        EXPECT_NEAR(220, GraphicsTest::Red(GraphicsTest::ImageWord(image, 0, 0)), 8) << "top row";
        EXPECT_NEAR(220, GraphicsTest::Green(GraphicsTest::ImageWord(image, width - 1, 1)), 8);
        EXPECT_NEAR(30, GraphicsTest::Red(GraphicsTest::ImageWord(image, 0, height - 1)), 8) << "bottom row";
        EXPECT_NEAR(30, GraphicsTest::Blue(GraphicsTest::ImageWord(image, width - 1, height - 2)), 8);
        ReleaseNativeObject(image);
    }
}
