// Pixel formats, data providers and images.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/coregraphics/KitPrivate.h"

namespace OrvexCG {

// Turns caller bytes into images and converts their rows to and from 32-bit ARGB words for cairo.
// A provider holds the bytes, CGImageCreate matches the layout against a fixed table and checks
// the bounds, and NewImage builds the object that retains provider and colour space. Cropping
// makes another image over the same provider with a larger offset. When pixels are needed, Surface
// either wraps them in place or converts a copy row by row. The format lookup leaves its output
// untouched when it returns false.
bool FormatOf(size_t bitsPerComponent, size_t bitsPerPixel, size_t spaceComponents, CGBitmapInfo info, Format& format)
{
    struct Known
    {
        size_t bpc, bpp, components;
        CGBitmapInfo info;
        Format format;
    };
    // The bitmap info must match as a whole, so an extra or different flag means no match even
    // when the bit counts agree.
    static const Known known[] = {
        {8, 8, 1, 0, Format::Grey8},
        {5, 16, 3, kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst, Format::RGB555},
        {8, 32, 3, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst, Format::BGRA32},
        {8, 24, 3, kCGImageAlphaNone, Format::RGB24},
        {8, 32, 3, kCGImageAlphaLast, Format::RGBA32Last},
    };
    for (const Known& k : known)
        if (k.bpc == bitsPerComponent && k.bpp == bitsPerPixel && k.components == spaceComponents && k.info == info)
        {
            format = k.format;
            return true;
        }
    return false;
}

size_t BitsPerPixelOf(Format format)
{
    switch (format)
    {
        case Format::Grey8:
            return 8;
        case Format::RGB555:
            return 16;
        case Format::RGB24:
            return 24;
        // Covers both four-byte formats, BGRA32 and RGBA32Last.
        default:
            return 32;
    }
}

namespace {

uint32_t Opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// Repeats the top bits in the low ones so the full range is reached: 31 becomes 248 | 7 = 255, 16
// becomes 128 | 4 = 132, and 0 stays 0.
uint32_t Widen5(uint32_t field) { return field << 3 | field >> 2; }

// Adding 127 rounds to the nearest value: c 200 with a 128 gives 25727 / 255 = 100. With c at most
// 255 the result cannot exceed a, as premultiplied colour requires.
uint32_t Premultiply(uint32_t c, uint32_t a) { return (c * a + 127) / 255; }

// One field of an image; zero (or null) when image is not one.
template <class T>
T Field(CGImageRef image, T Image::*field, const char* caller)
{
    Image* payload = ImageOf(image, caller);
    // T{} makes a failed lookup read as 0 or null, so the getters need no check of their own.
    return payload ? payload->*field : T{};
}

} // namespace

// Writes one premultiplied word per pixel, alpha in the top byte, which is cairo's ARGB32 layout.
// Only width pixels are read, so row padding is left alone; formats without alpha come out opaque.
void RowToARGB(Format format, const unsigned char* s, uint32_t* t, size_t width)
{
    for (size_t x = 0; x < width; ++x)
    {
        switch (format)
        {
            case Format::Grey8:
                t[x] = Opaque(s[x], s[x], s[x]);
                break;
            case Format::RGB555:
            {
                // Built byte by byte, low byte first, so s needs no 16-bit alignment.
                const uint32_t w = uint32_t(s[2 * x]) | uint32_t(s[2 * x + 1]) << 8;
                t[x] = Opaque(Widen5(w >> 10 & 31), Widen5(w >> 5 & 31), Widen5(w & 31));
                break;
            }
            case Format::BGRA32:
                // Already in the target layout; memcpy permits a source address that is not a
                // multiple of 4.
                std::memcpy(&t[x], s + 4 * x, 4);
                break;
            case Format::RGB24:
                t[x] = Opaque(s[3 * x], s[3 * x + 1], s[3 * x + 2]);
                break;
            case Format::RGBA32Last:
            {
                const unsigned char* p = s + 4 * x;
                const uint32_t a = p[3];
                // Source colours are not premultiplied here, so each is scaled by its alpha; alpha
                // 0 gives a zero word.
                t[x] = a << 24 | Premultiply(p[0], a) << 16 | Premultiply(p[1], a) << 8 | Premultiply(p[2], a);
                break;
            }
        }
    }
}

// Takes the colour bytes as they stand, without dividing by alpha, so in the grey and 5-bit
// formats a half-transparent pixel is stored as if over black.
void RowFromARGB(Format format, const uint32_t* s, unsigned char* t, size_t width)
{
    for (size_t x = 0; x < width; ++x)
    {
        const uint32_t r = s[x] >> 16 & 0xFF, g = s[x] >> 8 & 0xFF, b = s[x] & 0xFF;
        switch (format)
        {
            case Format::Grey8:
                // Green counts double and the division truncates: white gives 1020 / 4 = 255, pure
                // green 510 / 4 = 127.
                t[x] = static_cast<unsigned char>((r + 2 * g + b) / 4);
                break;
            case Format::RGB555:
            {
                // Keeps the top 5 bits of each colour: r 255, g 128, b 0 become 31, 16, 0, the
                // word 0x7E00, stored as bytes 00 7E.
                const uint32_t w = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
                t[2 * x] = static_cast<unsigned char>(w & 0xFF);
                t[2 * x + 1] = static_cast<unsigned char>(w >> 8);
                break;
            }
            default:
                std::memcpy(t + 4 * x, &s[x], 4);
                break;
        }
    }
}

DataProvider::~DataProvider()
{
    if (release)
        release(info, data, size);
}

// Gives back the two references NewImage took; the provider's bytes may go with the last one.
Image::~Image()
{
    CFRelease(provider);
    CFRelease(space);
}

const unsigned char* Image::Pixels() const
{
    auto* providerPayload = As<DataProvider>(provider, "CGDataProvider", "CGImage");
    // The offset is nonzero for a cropped image, whose first pixel lies inside the shared bytes.
    return static_cast<const unsigned char*>(providerPayload->data) + offset;
}

// The caller owns the returned surface and must destroy it. On the direct path it borrows the
// provider's bytes, so the image has to outlive it, and drawing into it would change them.
cairo_surface_t* Image::Surface() const
{
    const unsigned char* pixels = Pixels();
    // Wrapping in place needs the matching pixel layout and both address and row step divisible by
    // 4, because cairo reads whole 32-bit words.
    if (format == Format::BGRA32 && bytesPerRow % 4 == 0 && reinterpret_cast<uintptr_t>(pixels) % 4 == 0)
        return cairo_image_surface_create_for_data(const_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, int(width),
                                                   int(height), int(bytesPerRow));
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    // An error surface is still a valid object, so it is returned for the caller to find through
    // its status.
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS)
        return copy;
    // Cairo requires a flush before its memory is touched directly and mark_dirty afterwards, or
    // it may work from stale contents.
    cairo_surface_flush(copy);
    unsigned char* target = cairo_image_surface_get_data(copy);
    const int stride = cairo_image_surface_get_stride(copy);
    for (size_t y = 0; y < height; ++y)
        RowToARGB(format, pixels + y * bytesPerRow, reinterpret_cast<uint32_t*>(target + y * stride), width);
    cairo_surface_mark_dirty(copy);
    return copy;
}

Image* ImageOf(CGImageRef image, const char* caller) { return As<Image>(image, "CGImage", caller); }

// Checks nothing: the caller must already have made sure that the rows fit the provider's bytes.
CGImageRef NewImage(size_t width, size_t height, Format format, size_t bytesPerRow, CGColorSpaceRef space,
                    CGDataProviderRef provider, size_t offset, bool interpolate)
{
    auto* payload = new Image;
    payload->width = width;
    payload->height = height;
    payload->format = format;
    payload->bitsPerPixel = BitsPerPixelOf(format);
    // This and the bitmap info mirror the table in FormatOf, so the values the getters report
    // describe a format CGImageCreate accepts. Keep both in step when adding a format.
    payload->bitsPerComponent = format == Format::RGB555 ? 5 : 8;
    payload->bitmapInfo = format == Format::RGB555       ? kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst
                          : format == Format::BGRA32     ? kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst
                          : format == Format::RGBA32Last ? kCGImageAlphaLast
                                                         : kCGImageAlphaNone;
    payload->bytesPerRow = bytesPerRow;
    // The image takes its own references, so callers may release theirs straight after creation.
    payload->space = static_cast<CGColorSpaceRef>(const_cast<void*>(CFRetain(space)));
    payload->provider = static_cast<CGDataProviderRef>(const_cast<void*>(CFRetain(provider)));
    payload->offset = offset;
    payload->interpolate = interpolate;
    return static_cast<CGImageRef>(NewObject(KitClass("CGImage"), payload));
}

} // namespace OrvexCG

using namespace OrvexCG;

extern "C" {

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback release)
{
    auto* payload = new DataProvider;
    payload->info = info;
    // Only the pointer is kept, so the bytes must stay valid until the release callback runs.
    payload->data = data;
    payload->size = size;
    payload->release = release;
    return static_cast<CGDataProviderRef>(NewObject(KitClass("CGDataProvider"), payload));
}

void CGDataProviderRelease(CGDataProviderRef provider)
{
    if (provider)
        CFRelease(provider);
}

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel, size_t bytesPerRow,
                         CGColorSpaceRef space, CGBitmapInfo bitmapInfo, CGDataProviderRef provider,
                         const CGFloat* decode, bool shouldInterpolate, CGColorRenderingIntent)
{
    ColorSpace* spacePayload = ColorSpaceOf(space, "CGImageCreate");
    auto* providerPayload = As<DataProvider>(provider, "CGDataProvider", "CGImageCreate");
    if (spacePayload == nullptr || providerPayload == nullptr)
        return nullptr;
    Format format;
    if (!FormatOf(bitsPerComponent, bitsPerPixel, spacePayload->components, bitmapInfo, format))
    {
        std::fprintf(stderr,
                     "CoreGraphics: CGImageCreate does not read %zu bits per component, %zu per pixel, %zu "
                     "colour components, bitmap info 0x%x\n",
                     bitsPerComponent, bitsPerPixel, spacePayload->components, unsigned(bitmapInfo));
        return nullptr;
    }
    const size_t rowBytes = width * bitsPerPixel / 8;
    // The order matters. With width at least 1, rowBytes is at least 1, so the bytesPerRow test
    // also rules out division by zero. The division then proves that (height - 1) * bytesPerRow
    // fits in size, so the subtraction cannot wrap. The last row needs no padding: 3 rows of 30
    // bytes at step 32 need 64 + 30 = 94 bytes.
    if (decode != nullptr || width == 0 || height == 0 || width > 32767 || height > 32767 || bytesPerRow < rowBytes ||
        providerPayload->data == nullptr || providerPayload->size / bytesPerRow < height - 1 ||
        providerPayload->size - (height - 1) * bytesPerRow < rowBytes)
    {
        std::fprintf(stderr, "CoreGraphics: CGImageCreate of %zu x %zu, %zu bytes per row, over %zu bytes: refused\n",
                     width, height, bytesPerRow, providerPayload->size);
        return nullptr;
    }
    return NewImage(width, height, format, bytesPerRow, space, provider, 0, shouldInterpolate);
}

CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect)
{
    Image* payload = ImageOf(image, "CGImageCreateWithImageInRect");
    if (payload == nullptr)
        return nullptr;
    // Edges move outward to whole pixels, then are cut to the image: x 1.5 with width 2 spans 1.5
    // to 3.5 and becomes 1 to 4, three pixels.
    const double x0 = std::fmax(std::floor(CGRectGetMinX(rect)), 0.0);
    const double y0 = std::fmax(std::floor(CGRectGetMinY(rect)), 0.0);
    const double x1 = std::fmin(std::ceil(CGRectGetMaxX(rect)), double(payload->width));
    const double y1 = std::fmin(std::ceil(CGRectGetMaxY(rect)), double(payload->height));
    if (!(x1 > x0 && y1 > y0))
        return nullptr;
    // Starting from the parent's offset makes a crop of a crop work. With 24-bit pixels and 32
    // bytes per row, x 1 and y 2 add 64 + 3 = 67 bytes.
    const size_t offset =
        payload->offset + size_t(y0) * payload->bytesPerRow + size_t(x0) * (payload->bitsPerPixel / 8);
    // The parent's row step is kept, so each row skips the pixels outside the crop. The new image
    // retains the provider and does not depend on the parent staying alive.
    return NewImage(size_t(x1 - x0), size_t(y1 - y0), payload->format, payload->bytesPerRow, payload->space,
                    payload->provider, offset, payload->interpolate);
}

CGImageRef CGImageRetain(CGImageRef image)
{
    if (image)
        CFRetain(image);
    return image;
}

void CGImageRelease(CGImageRef image)
{
    if (image)
        CFRelease(image);
}

size_t CGImageGetWidth(CGImageRef image) { return Field(image, &Image::width, "CGImageGetWidth"); }

size_t CGImageGetHeight(CGImageRef image) { return Field(image, &Image::height, "CGImageGetHeight"); }

size_t CGImageGetBitsPerComponent(CGImageRef image)
{
    return Field(image, &Image::bitsPerComponent, "CGImageGetBitsPerComponent");
}

size_t CGImageGetBitsPerPixel(CGImageRef image) { return Field(image, &Image::bitsPerPixel, "CGImageGetBitsPerPixel"); }

size_t CGImageGetBytesPerRow(CGImageRef image) { return Field(image, &Image::bytesPerRow, "CGImageGetBytesPerRow"); }

CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image) { return Field(image, &Image::bitmapInfo, "CGImageGetBitmapInfo"); }

// Drops the byte order bits: 0x2002 gives 2. An invalid image gives 0, the same as
// kCGImageAlphaNone.
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image) { return CGImageGetBitmapInfo(image) & kCGBitmapAlphaInfoMask; }

CGColorSpaceRef CGImageGetColorSpace(CGImageRef image) { return Field(image, &Image::space, "CGImageGetColorSpace"); }

} // extern "C"
