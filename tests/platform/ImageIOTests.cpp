/*
 * Writes small pictures with stb, loads them back through the CGImageSource functions and checks
 * the format, the drawn colours and the refusals. LoadThroughImageIO runs the load chain from path
 * to image, Pattern supplies pixels whose colour follows from their position, and DrawnPixel reads
 * a colour back after drawing, so expected values can be worked out by hand. Files live in a
 * TempFolder made by each test. In sanitizer builds, allocation hooks also record the largest
 * request made during a load, which the pixel cap test bounds.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtimes let a test see every allocation of the process (libstb's too).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
// Guards the hooks and the size check. Builds without a sanitizer still run the pixel cap test,
// but check only that no image comes back.
#define ORVEX_COUNTS_ALLOCATIONS 1
#endif

#include "GraphicsKitSupport.h"
#include "platform/coregraphics/ImageIO.h"
#include "platform/foundation/CFURL.h"

using namespace KitTest;

namespace {

/// What the graphics layer does for a file that is not PNG: string, URL, source, image 0.
CGImageRef LoadThroughImageIO(const std::string& path)
{
    // Each step runs only if the one before gave an object, so a path that fails early ends as a
    // null image. The caller owns the result and must release it.
    CFStringRef text = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false);
    CGImageSourceRef source = url ? CGImageSourceCreateWithURL(url, nullptr) : nullptr;
    // Keys and values pair up by index; the count of 2 passed below must match both arrays.
    const void* keys[] = {kCGImageSourceShouldCache, CFSTR("kCGImageSourceShouldPreferRGB32")};
    const void* values[] = {kCFBooleanTrue, kCFBooleanTrue};
    CFDictionaryRef options =
        CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CGImageRef image = source ? CGImageSourceCreateImageAtIndex(source, 0, options) : nullptr;
    CFRelease(options);
    if (source)
        CFRelease(source);
    if (url)
        CFRelease(url);
    CFRelease(text);
    return image;
}

/// The colour of pixel (x, y) of the image drawn unscaled over black into a 32-bit context,
/// rows counted from the image's top.
uint32_t DrawnPixel(CGImageRef image, size_t x, size_t y)
{
    const size_t width = CGImageGetWidth(image), height = CGImageGetHeight(image);
    Bitmap bitmap(Depth::BGRA32, width, height);
    // Black underneath makes alpha readable as brightness: blue 255 at alpha 128 comes out near
    // 255 * 128 / 255 = 128, while an opaque pixel keeps its full value.
    CGContextSetRGBFillColor(bitmap.context, 0, 0, 0, 1);
    CGContextFillRect(bitmap.context, CGRectMake(0, 0, CGFloat(width), CGFloat(height)));
    CGContextDrawImage(bitmap.context, CGRectMake(0, 0, CGFloat(width), CGFloat(height)), image);
    return bitmap.Word(x, y);
}

/// Pixels of width x height: red, green, blue, white in turn, alpha 255 or 128 by row parity.
std::vector<uint8_t> Pattern(int width, int height, int components)
{
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The sum shifts the sequence by one on each row: (1, 0) gives index 1, green, and (1,
            // 1) gives index 2, blue. A picture that is flipped or has its channels swapped
            // therefore fails the colour checks.
            const uint8_t* c = colours[(x + y) % 4];
            pixels.insert(pixels.end(), c, c + 3);
            if (components == 4)
                pixels.push_back(y % 2 ? 128 : 255);
        }
    return pixels;
}

#ifdef ORVEX_COUNTS_ALLOCATIONS
// The hooks stay installed and see every allocation of the process, so this flag limits the record
// to the load under test.
std::atomic<bool> gWatching{false};
std::atomic<size_t> gLargest{0};
void OnMalloc(const volatile void*, size_t size)
{
    if (gWatching.load(std::memory_order_relaxed) && size > gLargest.load(std::memory_order_relaxed))
        gLargest = size;
}
// The install call takes a pair of hooks; frees don't matter to a record of the largest request.
void OnFree(const volatile void*) {}
#endif

} // namespace

TEST(CGImageSource, DecodesPicturesWithoutAlphaTo24BitsAndWithAlphaTo32)
{
    TempFolder folder;
    const std::vector<uint8_t> rgb = Pattern(16, 8, 3), rgba = Pattern(16, 8, 4);
    // The PNG bytes go under a name ending in .jpg, so a decoder that trusted the extension would
    // fail here.
    const std::string jpeg = folder.File("picture.jpg"), tga = folder.File("picture.tga"),
                      bmp = folder.File("picture.bmp"), png = folder.File("picture.png.jpg"),
                      greyJpeg = folder.File("grey.jpg");
    const std::vector<uint8_t> grey(16 * 8, 77);
    ASSERT_TRUE(stbi_write_jpg(jpeg.c_str(), 16, 8, 3, rgb.data(), 100));
    ASSERT_TRUE(stbi_write_tga(tga.c_str(), 16, 8, 4, rgba.data()));
    ASSERT_TRUE(stbi_write_bmp(bmp.c_str(), 16, 8, 3, rgb.data()));
    // The last argument is the row stride in bytes: 16 pixels of 4 bytes, 64 in all.
    ASSERT_TRUE(stbi_write_png(png.c_str(), 16, 8, 4, rgba.data(), 16 * 4));
    ASSERT_TRUE(stbi_write_jpg(greyJpeg.c_str(), 16, 8, 1, grey.data(), 100));

    struct Row
    {
        // Must stay a reference: the loop below recognises the grey picture by the address of its
        // path, which a copied string would not share.
        const std::string& path;
        size_t bitsPerPixel;
        CGImageAlphaInfo alpha;
        int tolerance; // JPEG is lossy
    };
    const Row rows[] = {
        {jpeg, 24, kCGImageAlphaNone, 24}, {greyJpeg, 24, kCGImageAlphaNone, 2}, {tga, 32, kCGImageAlphaLast, 1},
        {bmp, 24, kCGImageAlphaNone, 0},   {png, 32, kCGImageAlphaLast, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path);
        CGImageRef image = LoadThroughImageIO(row.path);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(16u, CGImageGetWidth(image));
        EXPECT_EQ(8u, CGImageGetHeight(image));
        EXPECT_EQ(row.bitsPerPixel, CGImageGetBitsPerPixel(image));
        EXPECT_EQ(8u, CGImageGetBitsPerComponent(image));
        EXPECT_EQ(row.alpha, CGImageGetAlphaInfo(image));
        // Pixel (1, 0) is green, opaque; pixel (1, 1) blue, half transparent where alpha exists.
        const uint32_t top = DrawnPixel(image, 1, 0), below = DrawnPixel(image, 1, 1);
        if (&row.path == &greyJpeg)
        {
            // One grey component has to arrive as equal red and green, so both are compared with
            // the 77 that was written.
            EXPECT_NEAR(77, Green(top), row.tolerance);
            EXPECT_NEAR(77, Red(top), row.tolerance);
        }
        else
        {
            EXPECT_NEAR(0, Red(top), row.tolerance);
            EXPECT_NEAR(255, Green(top), row.tolerance);
            // Row 1 was written with alpha 128, so the TGA and PNG show blue near 128 over black.
            // The JPEG and BMP were written from three components and keep 255.
            EXPECT_NEAR(row.alpha == kCGImageAlphaLast ? 128 : 255, Blue(below), row.tolerance);
        }
        CGImageRelease(image);
    }
}

TEST(CGImageSource, GivesNoImageForFilesItDoesNotDecode)
{
    TempFolder folder;
    const std::string missing = folder.File("missing.jpg"), text = folder.File("notes.jpg"),
                      pnm = folder.File("picture.ppm"), truncated = folder.File("truncated.jpg"),
                      fifo = folder.File("pipe.jpg"), huge = folder.File("huge.jpg");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(text) << "not a picture at all, just words";
    // stb_image reads PNM too, but the system decoder offers only five formats.
    std::ofstream(pnm, std::ios::binary) << "P6\n1 1\n255\n" << std::string(3, '\x7f');
    std::vector<uint8_t> rgb = Pattern(16, 8, 3);
    ASSERT_TRUE(stbi_write_jpg(truncated.c_str(), 16, 8, 3, rgb.data(), 90));
    // Forty bytes end within the JPEG's header segments, before any picture data.
    ASSERT_EQ(0, truncate(truncated.c_str(), 40));
    // Opening a pipe for reading normally waits for a writer, and none comes here: a loader that
    // simply opened the path would hang the test.
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // A whole picture padded past the size cap: it would decode, so only the cap refuses it.
    ASSERT_TRUE(stbi_write_jpg(huge.c_str(), 16, 8, 3, rgb.data(), 90));
    // Truncating to a larger size extends the file with zero bytes, here to exactly one byte over
    // the cap.
    ASSERT_EQ(0, truncate(huge.c_str(), off_t(kOrvexImageIOMaxFileBytes) + 1));

    const std::string* paths[] = {&missing, &text, &pnm, &truncated, &fifo, &huge, &folder.path};
    for (const std::string* path : paths)
    {
        SCOPED_TRACE(*path);
        EXPECT_EQ(nullptr, LoadThroughImageIO(*path));
    }

    // Only image 0 exists.
    const std::string jpeg = folder.File("one.jpg");
    ASSERT_TRUE(stbi_write_jpg(jpeg.c_str(), 16, 8, 3, rgb.data(), 90));
    CFStringRef pathText = CFStringCreateWithCString(nullptr, jpeg.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, pathText, kCFURLPOSIXPathStyle, false);
    CGImageSourceRef source = CGImageSourceCreateWithURL(url, nullptr);
    ASSERT_NE(nullptr, source);
    // Index 1 is asked for first, so the success of index 0 afterwards also shows that a refused
    // index leaves the source usable.
    EXPECT_EQ(nullptr, CGImageSourceCreateImageAtIndex(source, 1, nullptr));
    CGImageRef first = CGImageSourceCreateImageAtIndex(source, 0, nullptr);
    EXPECT_NE(nullptr, first);
    CGImageRelease(first);
    CFRelease(source);
    CFRelease(url);
    CFRelease(pathText);
}

TEST(CGImageSource, RefusesAHeaderBeyondThePixelCapBeforeAskingForPixelMemory)
{
#ifdef ORVEX_COUNTS_ALLOCATIONS
    // Static, so that repeating the test in one process does not install the hooks a second time.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    ASSERT_TRUE(installed);
#endif
    TempFolder folder;
    const std::vector<uint8_t> rgb = Pattern(2, 2, 3);
    struct Row
    {
        const char* name;
        int32_t width, height;
    };
    // 8000 x 8000 is within what stb_image itself accepts; 100000 x 100000 is not.
    const Row rows[] = {{"100000 x 100000", 100000, 100000}, {"8000 x 8000", 8000, 8000}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string bmp = folder.File("claims.bmp");
        // Rewritten for each row, so every claim is patched into a valid 2 x 2 file and not into
        // the previous row's header.
        ASSERT_TRUE(stbi_write_bmp(bmp.c_str(), 2, 2, 3, rgb.data()));
        {
            // The size fields of the info header (offsets 18 and 22) claim the large picture.
            std::fstream file(bmp, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(18);
            // Writes bytes 18 to 21; the height follows directly at 22 to 25. The block then
            // closes the stream, which flushes both before the load.
            file.write(reinterpret_cast<const char*>(&row.width), 4);
            file.write(reinterpret_cast<const char*>(&row.height), 4);
        }
#ifdef ORVEX_COUNTS_ALLOCATIONS
        // Reset before watching starts, and watching stops right after the load, so allocations by
        // the test itself are not counted.
        gLargest = 0;
        gWatching = true;
#endif
        CGImageRef image = LoadThroughImageIO(bmp);
#ifdef ORVEX_COUNTS_ALLOCATIONS
        gWatching = false;
        // At three bytes per pixel, 8000 x 8000 needs 192,000,000 bytes, so a pixel buffer
        // requested before the refusal would far exceed this 1 MiB limit.
        EXPECT_LT(gLargest.load(), size_t(1) << 20);
#endif
        EXPECT_EQ(nullptr, image);
        // The expectation above does not end the test, so an image that came back against it is
        // still released.
        CGImageRelease(image);
    }
}
