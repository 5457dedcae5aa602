#pragma once
// What the kit's files share; not part of its API. cairo's headers stay behind this line.

#include <cairo.h>

#include <cstdio>
#include <vector>

#include "platform/coregraphics/CoreGraphics.h"
#include "platform/objc/message.h"

namespace OrvexCG {

/// The C++ side of a kit object; deleted when the object's last release deallocates it.
struct Payload
{
    virtual ~Payload() = default;
};

/// The kit class of that name (an NSObject subclass whose dealloc deletes the payload), made
/// on first use.
Class KitClass(const char* name);
/// A new object of the class, retain count 1, owning payload.
void* NewObject(Class cls, Payload* payload);
/// The payload of object when it is of class cls, else null (with a line on stderr naming
/// the caller, unless object is null and nullOk).
Payload* PayloadOf(const void* object, Class cls, const char* caller, bool nullOk = false);

template <class T>
T* As(const void* object, const char* className, const char* caller, bool nullOk = false)
{
    return static_cast<T*>(PayloadOf(object, KitClass(className), caller, nullOk));
}

// Colour spaces.
struct ColorSpace : Payload
{
    size_t components = 0; // 1 grey, 3 RGB
};
ColorSpace* ColorSpaceOf(CGColorSpaceRef space, const char* caller);

struct Color : Payload
{
    CGColorSpaceRef space = nullptr; // retained
    CGFloat components[4] = {0, 0, 0, 1};
    size_t count = 0; // components plus alpha
    ~Color() override;
    /// r, g, b, a.
    void ToRGBA(CGFloat rgba[4]) const;
};

/// The pixel formats the kit reads and writes.
enum class Format
{
    Grey8,      // 8 bpp, grey, info 0
    RGB555,     // 16 bpp, RGB, 0x1006
    BGRA32,     // 32 bpp, RGB, 0x2002, premultiplied
    RGB24,      // 24 bpp, RGB, info 0, images only
    RGBA32Last, // 32 bpp, RGB, kCGImageAlphaLast, straight alpha, images only
};
/// The format of that description, or false.
bool FormatOf(size_t bitsPerComponent, size_t bitsPerPixel, size_t spaceComponents, CGBitmapInfo info, Format& format);
size_t BitsPerPixelOf(Format format);

/// Converts width pixels of one row in format to cairo ARGB32 words (premultiplied).
void RowToARGB(Format format, const unsigned char* source, uint32_t* target, size_t width);
/// Converts width opaque cairo ARGB32 words to a row of format (Grey8, RGB555, BGRA32).
void RowFromARGB(Format format, const uint32_t* source, unsigned char* target, size_t width);

// Data providers and images.
struct DataProvider : Payload
{
    void* info = nullptr;
    const void* data = nullptr;
    size_t size = 0;
    CGDataProviderReleaseDataCallback release = nullptr;
    ~DataProvider() override;
};

struct Image : Payload
{
    size_t width = 0, height = 0, bitsPerComponent = 0, bitsPerPixel = 0, bytesPerRow = 0;
    CGBitmapInfo bitmapInfo = 0;
    Format format = Format::BGRA32;
    CGColorSpaceRef space = nullptr;      // retained
    CGDataProviderRef provider = nullptr; // retained
    size_t offset = 0;                    // of the first pixel in the provider's bytes
    bool interpolate = true;
    ~Image() override;
    const unsigned char* Pixels() const;
    /// A cairo surface of the pixels as they are now: over them in place when they already are
    /// cairo's format, else a converted copy. The caller destroys it.
    cairo_surface_t* Surface() const;
};
Image* ImageOf(CGImageRef image, const char* caller);
/// An image over provider (retained here) in a known format.
CGImageRef NewImage(size_t width, size_t height, Format format, size_t bytesPerRow, CGColorSpaceRef space,
                    CGDataProviderRef provider, size_t offset, bool interpolate);

// Contexts.
struct GState
{
    CGAffineTransform ctm{1, 0, 0, 1, 0, 0};
    CGFloat stroke[4] = {0, 0, 0, 1};
    CGFloat fill[4] = {0, 0, 0, 1};
    CGFloat alpha = 1;
    bool antialias = true;
    CGFloat lineWidth = 1;
};

struct Context : Payload
{
    // The pixels: the caller's memory of a bitmap context, or the backing's of a view context.
    unsigned char* data = nullptr;
    size_t width = 0, height = 0, bitsPerComponent = 0, bytesPerRow = 0;
    CGBitmapInfo bitmapInfo = 0;
    Format format = Format::BGRA32;
    CGColorSpaceRef space = nullptr; // retained
    CGContextRef backing = nullptr;  // retained by a view context
    bool isBitmap = false;           // false for a view context
    bool direct = false;             // cairo draws into data itself, else into a scratch copy
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    GState state;
    std::vector<GState> saved;
    std::vector<size_t> layers; // depth of saved at each open transparency layer
    CGAffineTransform textMatrix{1, 0, 0, 1, 0, 0};

    ~Context() override;
    /// Brings cairo in line with the pixels (scratch formats) and the state before drawing.
    void BeginDrawing();
    /// Hands what cairo drew back to the pixels.
    void EndDrawing();
    /// Sets cairo's matrix from the CTM (cairo's y-down device below CG's y-up one).
    void SyncMatrix();
    /// Sets cairo's matrix to glyph space: the text matrix, then the CTM.
    void SetTextSpace();
    void SetSource(const CGFloat rgba[4]);
};
Context* ContextOf(CGContextRef context, const char* caller);
/// Records an image drawn into c over the user-space rectangle r while recording is on;
/// false when the host asked to leave it out (OrvexCTLeaveOutDrawn).
bool RecordDrawnImage(Context* c, CGRect r, size_t width, size_t height);

} // namespace OrvexCG
