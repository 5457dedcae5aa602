#pragma once
// The four pixel layouts of framework bitmaps, as the pixel accessors and the software draw
// surfaces address, read, write and blend them. Strides are counted in each layout's storage
// unit and derived from the width.

#include <cstddef>
#include <cstdint>

#include "core/CColor.h"

namespace Orvex::Graphics {

/// c moved toward p by weight / 256 of the difference, with a flooring shift.
inline int BlendComponent(int c, int p, int weight) { return c + ((p - c) * weight >> 8); }

/// One grey byte per pixel; rows of the width rounded up to a multiple of 4 bytes.
struct CDIB8MonoIterator
{
    using Unit = std::uint8_t;
    using Pen = std::uint8_t;
    /// Storage units of one pixel.
    static constexpr int kUnits = 1;
    static int Stride(int width) { return (width + 3) / 4 * 4; }
    static Unit* At(Unit* base, int stride, int x, int y) { return base + std::ptrdiff_t(y) * stride + x; }
    static Unit const* At(Unit const* base, int stride, int x, int y) { return base + std::ptrdiff_t(y) * stride + x; }
    static Pen PenOf(CColor const& c) { return Pen((c.r + 2 * c.g + c.b) / 4); }
    static void Put(Unit* p, Pen pen) { *p = pen; }
    static CColor Get(Unit const* p) { return CColor(*p, *p, *p); }
    static void Blend(Unit* p, Pen pen, int weight) { *p = Unit(BlendComponent(*p, pen, weight)); }
};

/// 16-bit words: bit 15 clear, then 5 bits each of r, g, b; rows of the width rounded up to
/// an even number of words.
struct CDIB16BGRIterator
{
    using Unit = std::uint16_t;
    using Pen = std::uint16_t;
    static constexpr int kUnits = 1;
    static int Stride(int width) { return (width + 1) / 2 * 2; }
    static Unit* At(Unit* base, int stride, int x, int y) { return base + std::ptrdiff_t(y) * stride + x; }
    static Unit const* At(Unit const* base, int stride, int x, int y) { return base + std::ptrdiff_t(y) * stride + x; }
    static Pen PenOf(CColor const& c) { return Pen((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8)); }
    static void Put(Unit* p, Pen pen) { *p = pen; }
    static CColor Get(Unit const* p)
    {
        return CColor(std::uint8_t((*p >> 10 & 31) * 8), std::uint8_t((*p >> 5 & 31) * 8), std::uint8_t((*p & 31) * 8));
    }
    static void Blend(Unit* p, Pen pen, int weight)
    {
        const int r = BlendComponent(*p >> 10 & 31, pen >> 10 & 31, weight);
        const int g = BlendComponent(*p >> 5 & 31, pen >> 5 & 31, weight);
        const int b = BlendComponent(*p & 31, pen & 31, weight);
        *p = Unit(r << 10 | g << 5 | b);
    }
};

/// Three bytes b, g, r per pixel; rows of 3 x width rounded up to a multiple of 4 bytes.
struct CDIB24BGRIterator
{
    using Unit = std::uint8_t;
    struct Pen
    {
        std::uint8_t b, g, r;
    };
    static constexpr int kUnits = 3;
    static int Stride(int width) { return (3 * width + 3) / 4 * 4; }
    static Unit* At(Unit* base, int stride, int x, int y)
    {
        return base + std::ptrdiff_t(y) * stride + 3 * std::ptrdiff_t(x);
    }
    static Unit const* At(Unit const* base, int stride, int x, int y)
    {
        return base + std::ptrdiff_t(y) * stride + 3 * std::ptrdiff_t(x);
    }
    static Pen PenOf(CColor const& c) { return Pen{c.b, c.g, c.r}; }
    static void Put(Unit* p, Pen pen)
    {
        p[0] = pen.b;
        p[1] = pen.g;
        p[2] = pen.r;
    }
    static CColor Get(Unit const* p) { return CColor(p[2], p[1], p[0]); }
    static void Blend(Unit* p, Pen pen, int weight)
    {
        p[0] = Unit(BlendComponent(p[0], pen.b, weight));
        p[1] = Unit(BlendComponent(p[1], pen.g, weight));
        p[2] = Unit(BlendComponent(p[2], pen.r, weight));
    }
};

/// 32-bit words: alpha on top, then r, g, b; rows of exactly the width in words.
struct CDIB32BGRIterator
{
    using Unit = std::uint32_t;
    using Pen = std::uint32_t;
    static constexpr int kUnits = 1;
    static int Stride(int width) { return width; }
    static Unit* At(Unit* base, int stride, int x, int y) { return base + std::ptrdiff_t(y) * stride + x; }
    static Unit const* At(Unit const* base, int stride, int x, int y) { return base + std::ptrdiff_t(y) * stride + x; }
    static Pen PenOf(CColor const& c) { return Pen(255u << 24 | unsigned(c.r) << 16 | unsigned(c.g) << 8 | c.b); }
    static void Put(Unit* p, Pen pen) { *p = pen; }
    /// The alpha byte is ignored.
    static CColor Get(Unit const* p) { return CColor(std::uint8_t(*p >> 16), std::uint8_t(*p >> 8), std::uint8_t(*p)); }
    /// The alpha byte becomes 255.
    static void Blend(Unit* p, Pen pen, int weight)
    {
        const int r = BlendComponent(int(*p >> 16 & 255), int(pen >> 16 & 255), weight);
        const int g = BlendComponent(int(*p >> 8 & 255), int(pen >> 8 & 255), weight);
        const int b = BlendComponent(int(*p & 255), int(pen & 255), weight);
        *p = Unit(255u << 24 | unsigned(r) << 16 | unsigned(g) << 8 | unsigned(b));
    }
};

} // namespace Orvex::Graphics
