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
#include "graphics/IDrawSurface.h"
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

/// Passes every call to the inner surface and counts the drawing ones (Draw*, FillRectangle).
class CCountingSurface : public Orvex::Graphics::IDrawSurface
{
public:
    explicit CCountingSurface(Orvex::Graphics::IDrawSurface& inner) : inner(inner) {}
    CGContextRef GetNativeContext() const override { return inner.GetNativeContext(); }
    void SetPenColor(Orvex::Graphics::CColor const& color) override { inner.SetPenColor(color); }
    void SetPenStyle(int style) override { inner.SetPenStyle(style); }
    void DrawLine(Orvex::Core::C2DPoint const& from, Orvex::Core::C2DPoint const& to) override { ++drawCalls; inner.DrawLine(from, to); }
    void DrawPolyline(Orvex::Core::C2DPoint const* points, int count) override { ++drawCalls; inner.DrawPolyline(points, count); }
    void DrawPoint(Orvex::Core::C2DPoint const& point) override { ++drawCalls; inner.DrawPoint(point); }
    void DrawPoints(Orvex::Core::C2DPoint const* points, int count) override { ++drawCalls; inner.DrawPoints(points, count); }
    void DrawRectangle(Orvex::Core::C2DRectangle const& rectangle) override { ++drawCalls; inner.DrawRectangle(rectangle); }
    void DrawFloatLine(Orvex::Core::C2DFloatPoint const& from, Orvex::Core::C2DFloatPoint const& to) override { ++drawCalls; inner.DrawFloatLine(from, to); }
    void DrawFloatPolyline(Orvex::Core::C2DFloatPoint const* points, int count) override { ++drawCalls; inner.DrawFloatPolyline(points, count); }
    void DrawFloatPoint(Orvex::Core::C2DFloatPoint const& point) override { ++drawCalls; inner.DrawFloatPoint(point); }
    void DrawFloatPoints(Orvex::Core::C2DFloatPoint const* points, int count) override { ++drawCalls; inner.DrawFloatPoints(points, count); }
    void SetFillColor(Orvex::Graphics::CColor const& color) override { inner.SetFillColor(color); }
    void FillRectangle(Orvex::Core::C2DRectangle const& rectangle) override { ++drawCalls; inner.FillRectangle(rectangle); }
    void DrawImage(Orvex::Graphics::IImage const& image, Orvex::Core::C2DPoint const& source, Orvex::Core::C2DPoint const& destination, Orvex::Core::C2DSize const& size) override { ++drawCalls; inner.DrawImage(image, source, destination, size); }
    void DrawImageWithAlpha(Orvex::Graphics::IImage const& image, Orvex::Core::C2DPoint const& source, Orvex::Core::C2DPoint const& destination, Orvex::Core::C2DSize const& size, unsigned char opacity) override { ++drawCalls; inner.DrawImageWithAlpha(image, source, destination, size, opacity); }
    void DrawImageStretched(Orvex::Graphics::IImage const& image, Orvex::Core::C2DRectangle const& source, Orvex::Core::C2DRectangle const& destination) override { ++drawCalls; inner.DrawImageStretched(image, source, destination); }
    void DrawBitmap(Orvex::Graphics::IBitmap const& bitmap, Orvex::Core::C2DPoint const& source, Orvex::Core::C2DPoint const& destination, Orvex::Core::C2DSize const& size) override { ++drawCalls; inner.DrawBitmap(bitmap, source, destination, size); }
    void DrawBitmapWithAlpha(Orvex::Graphics::IBitmap const& bitmap, Orvex::Core::C2DPoint const& source, Orvex::Core::C2DPoint const& destination, Orvex::Core::C2DSize const& size, unsigned char opacity) override { ++drawCalls; inner.DrawBitmapWithAlpha(bitmap, source, destination, size, opacity); }
    void DrawBitmapStretched(Orvex::Graphics::IBitmap const& bitmap, Orvex::Core::C2DRectangle const& source, Orvex::Core::C2DRectangle const& destination) override { ++drawCalls; inner.DrawBitmapStretched(bitmap, source, destination); }
    void DrawLayer(Orvex::Graphics::IDrawLayer const& layer, Orvex::Core::C2DPoint const& destination) override { ++drawCalls; inner.DrawLayer(layer, destination); }
    void DrawLayerWithAlpha(Orvex::Graphics::IDrawLayer const& layer, Orvex::Core::C2DPoint const& destination, unsigned char opacity) override { ++drawCalls; inner.DrawLayerWithAlpha(layer, destination, opacity); }
    void DrawLayerStretched(Orvex::Graphics::IDrawLayer const& layer, Orvex::Core::C2DRectangle const& destination) override { ++drawCalls; inner.DrawLayerStretched(layer, destination); }
    void DrawText(char const* text, Orvex::Core::C2DPoint const& topLeft) override { ++drawCalls; inner.DrawText(text, topLeft); }
    void DrawTextInRectangle(char const* text, Orvex::Core::C2DRectangle const& rectangle, Orvex::Graphics::CTextFormat const& format) override { ++drawCalls; inner.DrawTextInRectangle(text, rectangle, format); }
    void SetFont(Orvex::Graphics::IFont const& font) override { inner.SetFont(font); }
    void SetTransparentMode(bool transparent) override { inner.SetTransparentMode(transparent); }
    Orvex::Core::C2DSize GetTextSize(char const* text) override { return inner.GetTextSize(text); }
    Orvex::Core::C2DSize GetFormattedTextSize(char const* text, Orvex::Graphics::CTextFormat const& format, int maximumWidth) override { return inner.GetFormattedTextSize(text, format, maximumWidth); }
    void SetOrigin(Orvex::Core::C2DPoint const& offset) override { inner.SetOrigin(offset); }
    Orvex::Core::C2DPoint GetOrigin() override { return inner.GetOrigin(); }
    Orvex::Core::C2DRectangle GetClipRectangle() override { return inner.GetClipRectangle(); }
    void ClipToRectangle(Orvex::Core::C2DRectangle const& rectangle) override { inner.ClipToRectangle(rectangle); }
    void SaveState() override { inner.SaveState(); }
    void RestoreState() override { inner.RestoreState(); }
    Orvex::Graphics::IBitmap* GetBitmap() override { return inner.GetBitmap(); }
    Orvex::Graphics::IBitmap const* GetConstBitmap() const override { return inner.GetConstBitmap(); }
    CGContextRef DetachContext() override { return inner.DetachContext(); }
    Orvex::Core::C2DSize GetTextLineSize(char const* text) override { return inner.GetTextLineSize(text); }

    Orvex::Graphics::IDrawSurface& inner;
    int drawCalls = 0;
};

/// Writes the context as a PNG under $ORVEX_GRAPHICS_PICTURES when that is set (to look at).
void SavePicture(CGContextRef context, const char* name);

} // namespace GraphicsTest
