/*
 * Reads, writes and compares RGBA pictures for image tests, using libpng's simplified png_image
 * interface. Reading and writing report failure by a false return and an optional reason, while
 * comparing returns its verdict as text, empty for a match.
 */
#include "tests/support/PngCompare.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <png.h>

namespace OrvexTest {

namespace {

struct CFileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFile = std::unique_ptr<std::FILE, CFileCloser>;

void Fail(std::string* error, std::string const& why)
{
    if (error)
        *error = why;
}

} // namespace

bool ReadPng(std::string const& path, CRgbaImage& image, std::string* error)
{
    // libpng wants the structure zeroed and its version set before the header is read. The format
    // is chosen after that and before PNG_IMAGE_SIZE, which computes the buffer size from it.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
    {
        Fail(error, path + ": " + png.message);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    // Decoding goes into a local picture, so a failed read leaves the caller's image as it was.
    CRgbaImage read;
    read.width = static_cast<int>(png.width);
    read.height = static_cast<int>(png.height);
    read.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, read.pixels.data(), 0, nullptr))
    {
        Fail(error, path + ": " + png.message);
        png_image_free(&png);
        return false;
    }
    image = std::move(read);
    return true;
}

bool WritePng(std::string const& path, CRgbaImage const& image, std::string* error)
{
    // libpng is given no buffer length and would read past a vector that is too short. A 2 x 3
    // picture needs exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
    {
        Fail(error, path + ": the picture's size and its pixels disagree");
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr))
    {
        Fail(error, path + ": " + png.message);
        return false;
    }
    return true;
}

std::string ComparePictures(CRgbaImage const& expected, CRgbaImage const& actual, int tolerance)
{
    if (expected.width != actual.width || expected.height != actual.height)
        return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) + ", expected " +
               std::to_string(expected.width) + " x " + std::to_string(expected.height);
    long differing = 0;
    std::string first;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
        {
            std::uint8_t const* e = expected.At(x, y);
            std::uint8_t const* a = actual.At(x, y);
            bool same = true;
            // Alpha counts like the colours. With tolerance 1, 80 against 81 passes and 80 against
            // 82 makes the pixel differ.
            for (int c = 0; c < 4; ++c)
                same = same && std::abs(int(e[c]) - int(a[c])) <= tolerance;
            if (same)
                continue;
            // Only the first mismatch in row order is described; later ones are just counted.
            if (differing++ == 0)
            {
                char text[160];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %02x%02x%02x%02x, expected %02x%02x%02x%02x", x, y,
                              a[0], a[1], a[2], a[3], e[0], e[1], e[2], e[3]);
                first = text;
            }
        }
    if (differing == 0)
        return "";
    return first + " (" + std::to_string(differing) + " pixels differ by more than " + std::to_string(tolerance) + ")";
}

} // namespace OrvexTest
