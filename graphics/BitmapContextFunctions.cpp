/*
 * Builds bitmap contexts over pixel buffers allocated here, and wraps a context's pixels in
 * images. The row layout comes from GetBitmapFormat in both directions, so an image made from a
 * context describes the same bytes the context was created over. The context never owns its
 * buffer: freeing it falls to the image's release callback or to whoever else took the context
 * over. The colour space in each format is a new reference, which the functions here release once
 * it has been used.
 */
#include "graphics/BitmapContextFunctions.h"

namespace Orvex::Graphics {

namespace {

// Matches the new unsigned char[] in CreateRawBitmapContext; the provider calls it when its last
// holder lets go.
void FreePixelArray(void*, const void* data, size_t) { delete[] static_cast<const unsigned char*>(data); }

} // namespace

CBitmapFormat GetBitmapFormat(int width, int depth)
{
    CBitmapFormat format;
    // A negative width counts as 0, since converting it to size_t directly would give a huge row.
    const size_t w = width > 0 ? size_t(width) : 0;
    switch (depth)
    {
        case 1:
        case 8:
            format.bitmapInfo = 0;
            format.colorSpace = CGColorSpaceCreateDeviceGray();
            // Rows are padded to a multiple of 4 bytes: a width of 5 gives (5 + 3) / 4 * 4 = 8.
            format.bytesPerRow = (w + 3) / 4 * 4;
            format.bitsPerPixel = 8;
            break;
        case 16:
            format.bitmapInfo = 0x1006;
            format.colorSpace = CGColorSpaceCreateDeviceRGB();
            // An odd width is rounded up to an even pixel count, which keeps rows at a multiple of
            // 4 bytes: 5 pixels become 6, so 12 bytes.
            format.bytesPerRow = 2 * ((w + 1) / 2 * 2);
            format.bitsPerComponent = 5;
            format.bitsPerPixel = 16;
            break;
        case 24:
        case 32:
            format.bitmapInfo = 0x2002;
            format.colorSpace = CGColorSpaceCreateDeviceRGB();
            format.bytesPerRow = 4 * w;
            format.bitsPerPixel = 32;
            break;
        default:
            break;
    }
    return format;
}

CGContextRef CreateRawBitmapContext(Core::C2DSize const& size, int depth)
{
    // The cap also bounds the byte count below: at most 4 * 32767 * 32767 = 4294705156, which
    // still fits in 32 unsigned bits.
    if (size.width <= 0 || size.height <= 0 || size.width > kMaxBitmapSide || size.height > kMaxBitmapSide)
        return nullptr;
    CBitmapFormat format = GetBitmapFormat(size.width, depth);
    const size_t bytes = format.bytesPerRow * size_t(size.height);
    // Both sides are above 0 here, so 0 bytes means the depth has no format.
    if (bytes == 0)
    {
        CGColorSpaceRelease(format.colorSpace);
        return nullptr;
    }
    unsigned char* pixels = new unsigned char[bytes]();
    CGContextRef context =
        CGBitmapContextCreate(pixels, size_t(size.width), size_t(size.height), format.bitsPerComponent,
                              format.bytesPerRow, format.colorSpace, format.bitmapInfo);
    // The context retains the colour space itself, so this drops only the reference from
    // GetBitmapFormat.
    CGColorSpaceRelease(format.colorSpace);
    // A refused combination would otherwise leave the buffer with nobody to free it.
    if (context == nullptr)
        delete[] pixels;
    return context;
}

CGContextRef CreateBitmapContext(Core::C2DSize const& size, int depth)
{
    CGContextRef context = CreateRawBitmapContext(size, depth);
    if (context != nullptr)
    {
        // The text matrix is not part of the flip below; its own negative y scale keeps glyphs
        // upright once the y axis is turned over.
        CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        // Translating before scaling maps y to height - y: with a height of 100, y = 30 lands on
        // device row 70. In the reverse order it would land on -130, outside the bitmap.
        CGContextTranslateCTM(context, 0, CGFloat(size.height));
        CGContextScaleCTM(context, 1, -1);
    }
    return context;
}

CGImageRef CreateImageFromBitmapContext(CGContextRef context, bool takeOver, CGDataProviderReleaseDataCallback release,
                                        void* info)
{
    if (context == nullptr)
        return nullptr;
    void* data = CGBitmapContextGetData(context);
    const Core::C2DSize size = GetBitmapContextSize(context);
    const int bitsPerPixel = GetBitmapContextBitsPerPixel(context);
    CBitmapFormat format = GetBitmapFormat(size.width, bitsPerPixel);
    CGImageRef image = nullptr;
    if (format.bytesPerRow != 0 && data != nullptr)
    {
        // Without takeOver the callback stays null, and the provider then frees nothing.
        if (release == nullptr && takeOver)
            release = FreePixelArray;
        CGDataProviderRef provider =
            CGDataProviderCreateWithData(info, data, format.bytesPerRow * size_t(size.height), release);
        image = CGImageCreate(size_t(size.width), size_t(size.height), format.bitsPerComponent, size_t(bitsPerPixel),
                              format.bytesPerRow, format.colorSpace, format.bitmapInfo, provider, nullptr, true,
                              kCGRenderingIntentDefault);
        // The image retains the provider, so from here the pixels live as long as the image. If no
        // image was made, this is the last reference and the release callback runs now.
        CGDataProviderRelease(provider);
    }
    else
    {
        // No format or no pixels to wrap, so the platform makes the image. The callback is not
        // used on this path.
        image = CGBitmapContextCreateImage(context);
        if (takeOver)
            delete[] static_cast<unsigned char*>(data);
    }
    CGColorSpaceRelease(format.colorSpace);
    if (takeOver)
        CGContextRelease(context);
    return image;
}

void* GetBitmapContextData(CGContextRef context)
{
    return context != nullptr ? CGBitmapContextGetData(context) : nullptr;
}

CGContextRef GetBitmapContextWithData(CGContextRef context)
{
    return GetBitmapContextData(context) != nullptr ? context : nullptr;
}

int GetBitmapContextBitsPerPixel(CGContextRef context)
{
    return context != nullptr ? int(CGBitmapContextGetBitsPerPixel(context)) : 0;
}

Core::C2DSize GetBitmapContextSize(CGContextRef context)
{
    if (context == nullptr)
        return Core::C2DSize(0, 0);
    return Core::C2DSize(int(CGBitmapContextGetWidth(context)), int(CGBitmapContextGetHeight(context)));
}

int GetNativeImageBitsPerPixel(CGImageRef image) { return image != nullptr ? int(CGImageGetBitsPerPixel(image)) : 0; }

Core::C2DSize GetNativeImageSize(CGImageRef image)
{
    if (image == nullptr)
        return Core::C2DSize(0, 0);
    return Core::C2DSize(int(CGImageGetWidth(image)), int(CGImageGetHeight(image)));
}

void ReleaseNativeObject(CFTypeRef object)
{
    // CFRelease does not accept null, unlike delete.
    if (object != nullptr)
        CFRelease(object);
}

} // namespace Orvex::Graphics
