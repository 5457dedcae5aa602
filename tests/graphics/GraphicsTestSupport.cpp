/*
 * Builds image fixtures on disk and in memory, and reads pixels back as 32-bit words or bytes.
 * Both PNG writers pass a fixture to Write, which owns the FILE and the libpng structs, while
 * WriteRows makes the libpng calls that can jump out on an error. JPEG, TGA and BMP go straight to
 * stb. The pixel reads index directly into a bitmap's memory without a range check, so x and y
 * must lie inside it; a CGImage is first drawn into a temporary context.
 */
#include "tests/graphics/GraphicsTestSupport.h"

#include <png.h>
#include <stb/stb_image_write.h>
#include <stdlib.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>

namespace GraphicsTest {

TempFolder::TempFolder()
{
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/orvex-graphics-XXXXXX";
    path = mkdtemp(pattern);
}

TempFolder::~TempFolder() { std::filesystem::remove_all(path); }

namespace {

// Write keeps these handles outside the function that calls setjmp, so it can still destroy them
// after an error jump.
struct CPNGWrite
{
    png_structp png = nullptr;
    png_infop info = nullptr;
};

bool WriteRows(std::FILE* file, CPNGWrite* write, PNGFixture const* fixture, bool headerOnly)
{
    // A libpng error jumps back here with a nonzero value, and Write then does the cleanup for
    // success and failure alike.
    if (setjmp(png_jmpbuf(write->png)))
        return false;
    png_init_io(write->png, file);
    png_set_IHDR(write->png, write->info, png_uint_32(fixture->width), png_uint_32(fixture->height), fixture->bitDepth,
                 fixture->colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!fixture->palette.empty())
    {
        std::vector<png_color> colors;
        // Takes whole triples only: 7 bytes give two colours and the last byte is ignored.
        for (size_t i = 0; i + 2 < fixture->palette.size(); i += 3)
            colors.push_back(png_color{fixture->palette[i], fixture->palette[i + 1], fixture->palette[i + 2]});
        png_set_PLTE(write->png, write->info, colors.data(), int(colors.size()));
        if (!fixture->paletteAlpha.empty())
            png_set_tRNS(write->png, write->info, fixture->paletteAlpha.data(), int(fixture->paletteAlpha.size()),
                         nullptr);
        // This call writes the PLTE and tRNS chunks too, so both have to be set before it.
        png_write_info(write->png, write->info);
    }
    else
    {
        png_write_info(write->png, write->info);
    }
    // The signature and header are already written here; the rows and the end chunk are left out.
    if (headerOnly)
        return true;
    // PNG stores 16-bit samples high byte first: 0x1234 lies in the row as 34 12 and goes out as
    // 12 34.
    if (fixture->bitDepth == 16)
        png_set_swap(write->png); // rows hold little-endian 16-bit samples
    // libpng reads as many bytes as width and format demand, whatever the vector's size: an 8-bit
    // RGBA row of width 3 needs 12.
    for (auto const& row : fixture->rows)
        png_write_row(write->png, row.data());
    png_write_end(write->png, write->info);
    return true;
}

bool Write(std::string const& path, PNGFixture const& fixture, bool headerOnly)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    CPNGWrite write;
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    write.info = png_create_info_struct(write.png);
    const bool ok = WriteRows(file, &write, &fixture, headerOnly);
    png_destroy_write_struct(&write.png, &write.info);
    std::fclose(file);
    return ok;
}

} // namespace

bool WritePNG(std::string const& path, PNGFixture const& fixture) { return Write(path, fixture, false); }

bool WritePNGHeaderOnly(std::string const& path, std::uint32_t width, std::uint32_t height)
{
    PNGFixture fixture;
    fixture.width = int(width);
    fixture.height = int(height);
    return Write(path, fixture, true);
}

bool WriteJPEG(std::string const& path, int width, int height, std::vector<std::uint8_t> const& rgb)
{
    return stbi_write_jpg(path.c_str(), width, height, 3, rgb.data(), 100) != 0;
}

bool WriteTGA(std::string const& path, int width, int height, std::vector<std::uint8_t> const& rgba)
{
    return stbi_write_tga(path.c_str(), width, height, 4, rgba.data()) != 0;
}

bool WriteBMP(std::string const& path, int width, int height, int components, std::vector<std::uint8_t> const& pixels)
{
    return stbi_write_bmp(path.c_str(), width, height, components, pixels.data()) != 0;
}

std::uint32_t Word32(CGContextRef context, int x, int y)
{
    auto* bytes = static_cast<std::uint8_t*>(CGBitmapContextGetData(context));
    std::uint32_t word;
    // The stride comes from the context because rows may be padded; memcpy avoids an unaligned or
    // aliased read.
    std::memcpy(&word, bytes + size_t(y) * CGBitmapContextGetBytesPerRow(context) + 4 * size_t(x), 4);
    return word;
}

std::vector<int> Bytes32(CGContextRef context, int x, int y)
{
    auto* bytes = static_cast<std::uint8_t*>(CGBitmapContextGetData(context)) +
                  size_t(y) * CGBitmapContextGetBytesPerRow(context) + 4 * size_t(x);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::uint32_t ImageWord(CGImageRef image, int x, int y)
{
    const size_t w = CGImageGetWidth(image), h = CGImageGetHeight(image);
    std::vector<std::uint32_t> pixels(w * h, 0);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // The context draws into the vector's own memory with 4 * w bytes a row, hence the plain y * w
    // + x index below.
    CGContextRef context = CGBitmapContextCreate(pixels.data(), w, h, 8, 4 * w, space, 0x2002);
    CGColorSpaceRelease(space);
    CGContextDrawImage(context, CGRectMake(0, 0, CGFloat(w), CGFloat(h)), image);
    CGContextRelease(context);
    return pixels[size_t(y) * w + size_t(x)];
}

Orvex::Graphics::CSharedImage* MakeImage(int width, int height, std::function<std::uint32_t(int, int)> const& pixel)
{
    Orvex::Graphics::CDIBBitmap bitmap(Orvex::Core::C2DSize(width, height), 32);
    auto* words = static_cast<std::uint32_t*>(bitmap.GetData());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y);
    return bitmap.CreateImage();
}

std::uint32_t BitmapWord(Orvex::Graphics::IBitmap const& bitmap, int x, int y)
{
    return Word32(bitmap.GetNativeContext(), x, y);
}

void SavePicture(CGContextRef context, const char* name)
{
    const char* folder = std::getenv("ORVEX_GRAPHICS_PICTURES");
    // An unset or empty variable means that no picture is written.
    if (folder != nullptr && *folder != '\0')
        OrvexCGBitmapContextWritePNG(context, (std::string(folder) + "/" + name + ".png").c_str());
}

} // namespace GraphicsTest
