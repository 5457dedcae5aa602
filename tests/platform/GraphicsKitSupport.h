#pragma once
// Helpers of the graphics kit's tests: bitmap contexts over test memory, pixel reads, a
// temporary folder.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/coregraphics/CoreGraphics.h"

namespace KitTest {

/// The three bitmap formats of the kit.
enum class Depth
{
    Grey8,
    RGB555,
    BGRA32
};

inline const char* NameOf(Depth depth)
{
    return depth == Depth::Grey8 ? "grey 8" : depth == Depth::RGB555 ? "1-5-5-5" : "32-bit";
}

/// A zero-filled bitmap context of its own memory; flipped puts y down from the top row, as
/// the framework sets up its contexts.
struct Bitmap
{
    Bitmap(Depth depth, size_t width, size_t height, bool flipped = false) : depth(depth), width(width), height(height)
    {
        const size_t pixelBytes = depth == Depth::Grey8 ? 1 : depth == Depth::RGB555 ? 2 : 4;
        bytesPerRow = (width * pixelBytes + 3) / 4 * 4;
        words.assign((bytesPerRow * height + 3) / 4, 0);
        CGColorSpaceRef space = depth == Depth::Grey8 ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
        const size_t bpc = depth == Depth::RGB555 ? 5 : 8;
        const CGBitmapInfo info = depth == Depth::Grey8 ? 0 : depth == Depth::RGB555 ? 0x1006 : 0x2002;
        context = CGBitmapContextCreate(words.data(), width, height, bpc, bytesPerRow, space, info);
        CGColorSpaceRelease(space);
        if (context && flipped)
        {
            CGContextTranslateCTM(context, 0, CGFloat(height));
            CGContextScaleCTM(context, 1, -1);
            CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        }
    }
    ~Bitmap() { CGContextRelease(context); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(words.data()); }
    uint8_t* Row(size_t y) { return Bytes() + y * bytesPerRow; }
    /// Bytes b, g, r, a of a 32-bit pixel as one word 0xAARRGGBB.
    uint32_t Word(size_t x, size_t y)
    {
        uint32_t w;
        std::memcpy(&w, Row(y) + 4 * x, 4);
        return w;
    }
    uint8_t Grey(size_t x, size_t y) { return Row(y)[x]; }
    uint16_t Word16(size_t x, size_t y) { return uint16_t(Row(y)[2 * x] | Row(y)[2 * x + 1] << 8); }

    Depth depth;
    size_t width, height, bytesPerRow;
    std::vector<uint32_t> words;
    CGContextRef context = nullptr;
};

inline int Red(uint32_t w) { return int(w >> 16 & 0xFF); }
inline int Green(uint32_t w) { return int(w >> 8 & 0xFF); }
inline int Blue(uint32_t w) { return int(w & 0xFF); }
inline int Alpha(uint32_t w) { return int(w >> 24); }

/// An image over a copy of bytes in a format of CGImageCreate.
inline CGImageRef MakeImage(const std::vector<uint8_t>& bytes, size_t width, size_t height, size_t bitsPerComponent,
                            size_t bitsPerPixel, size_t bytesPerRow, bool grey, CGBitmapInfo info)
{
    auto* copy = new std::vector<uint8_t>(bytes);
    CGDataProviderRef provider =
        CGDataProviderCreateWithData(copy, copy->data(), copy->size(), [](void* info, const void*, size_t) {
            delete static_cast<std::vector<uint8_t>*>(info);
        });
    CGColorSpaceRef space = grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
    CGImageRef image = CGImageCreate(width, height, bitsPerComponent, bitsPerPixel, bytesPerRow, space, info, provider,
                                     nullptr, true, kCGRenderingIntentDefault);
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);
    return image;
}

/// A fresh folder under the system's temporary folder, removed with its files at the end.
struct TempFolder
{
    TempFolder()
    {
        char pattern[] = "/tmp/orvex-kit-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string File(const char* name) const { return path + "/" + name; }
    std::string path;
};

} // namespace KitTest
