#pragma once
// Helpers of the graphics tests: fixture files written with libpng and stb, a temporary folder,
// pixel reads of framework bitmaps.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/C2DRectangle.h"
#include "core/CColor.h"
#include "core/TIArgCommand.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace GraphicsTest {

/// A fresh folder under /tmp, removed with its files at the end.
struct TempFolder
{
    TempFolder();
    ~TempFolder();
    TempFolder(TempFolder const&) = delete;
    TempFolder& operator=(TempFolder const&) = delete;
    std::string File(const char* name) const { return path + "/" + name; }
    std::string path;
};

/// A PNG to write: libpng's colour type and bit depth, rows of packed samples as the file holds
/// them, and for palette images the palette (r, g, b triples) and the tRNS alphas.
struct PNGFixture
{
    int width = 1;
    int height = 1;
    int colorType = 6; // PNG_COLOR_TYPE_RGB_ALPHA
    int bitDepth = 8;
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> paletteAlpha;
};

/// Writes the fixture; false when libpng refused it.
bool WritePNG(std::string const& path, PNGFixture const& fixture);
/// A file with only a PNG signature and a header claiming width x height RGBA pixels.
bool WritePNGHeaderOnly(std::string const& path, std::uint32_t width, std::uint32_t height);
/// Through stb: JPEG of opaque RGB pixels (bytes r, g, b), TGA of RGBA pixels (r, g, b, a).
bool WriteJPEG(std::string const& path, int width, int height, std::vector<std::uint8_t> const& rgb);
bool WriteTGA(std::string const& path, int width, int height, std::vector<std::uint8_t> const& rgba);
/// components: 1 grey or 3 RGB, top row first.
bool WriteBMP(std::string const& path, int width, int height, int components, std::vector<std::uint8_t> const& pixels);

/// The 32-bit word at (x, y) of a 32-bit bitmap context (0xAARRGGBB), rows top first.
std::uint32_t Word32(CGContextRef context, int x, int y);
/// The four bytes of a 32-bit pixel as memory holds them (b, g, r, a).
std::vector<int> Bytes32(CGContextRef context, int x, int y);
/// The bytes of an image's pixel (x, y) read through drawing it into a fresh 32-bit context.
std::uint32_t ImageWord(CGImageRef image, int x, int y);

inline int Red(std::uint32_t w) { return int(w >> 16 & 0xFF); }
inline int Green(std::uint32_t w) { return int(w >> 8 & 0xFF); }
inline int Blue(std::uint32_t w) { return int(w & 0xFF); }
inline int Alpha(std::uint32_t w) { return int(w >> 24); }

/// A new image of width x height whose pixel (x, y) is the premultiplied word pixel(x, y)
/// (0xAARRGGBB), over the pixels of a 32-bit bitmap.
Orvex::Graphics::CSharedImage* MakeImage(int width, int height, std::function<std::uint32_t(int, int)> const& pixel);
/// The word at (x, y) of a 32-bit framework bitmap.
std::uint32_t BitmapWord(Orvex::Graphics::IBitmap const& bitmap, int x, int y);

/// Counts the areas a drawer announces for redrawing and keeps the last.
struct CRedraws : Orvex::Core::TIArgCommand<Orvex::Core::C2DRectangle const&>
{
    void Execute(Orvex::Core::C2DRectangle const& area) override
    {
        ++count;
        last = area;
    }
    int count = 0;
    Orvex::Core::C2DRectangle last;
};

/// Writes the context as a PNG under $ORVEX_GRAPHICS_PICTURES when that is set (to look at).
void SavePicture(CGContextRef context, const char* name);

} // namespace GraphicsTest
