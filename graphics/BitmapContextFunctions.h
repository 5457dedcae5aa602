#pragma once
// Bitmap contexts in the framework's pixel formats, images over their pixels, and null-safe
// queries of native contexts and images.

#include <cstddef>

#include "core/C2DSize.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace Orvex::Graphics {

/// The longest side of a bitmap context (the kit's contexts stop there): a longer one is
/// refused before any pixel is allocated.
constexpr int kMaxBitmapSide = 32767;

/// The native format of a requested depth: 1 and 8 give 8-bit grey, 16 the 1-5-5-5 words,
/// 24 and 32 the 32-bit premultiplied b, g, r, a words. Any other depth has no format: bytes
/// per row 0 and no colour space.
struct CBitmapFormat
{
    CGBitmapInfo bitmapInfo = 0;
    /// A new colour space the caller releases; null without a format.
    CGColorSpaceRef colorSpace = nullptr;
    size_t bytesPerRow = 0;
    size_t bitsPerComponent = 8;
    /// Bits per pixel of the native context: 8, 16 or 32; 0 without a format.
    size_t bitsPerPixel = 0;
};

/// The format row for a depth at a width (bytes per row derived from the width).
CBitmapFormat GetBitmapFormat(int width, int depth);

/// A new bitmap context over a new zero-filled array-new pixel buffer, in the device's y-up
/// coordinates; null for a side of 0 or less or past kMaxBitmapSide, or a depth without a format. The buffer is not
/// the context's: it passes to whoever takes the context over (an image made with take-over,
/// or a bitmap that adopts the context), who frees it with delete[].
CGContextRef CreateRawBitmapContext(Core::C2DSize const& size, int depth);
/// The same context set up y-down from the top-left corner, text matrix included.
CGContextRef CreateBitmapContext(Core::C2DSize const& size, int depth);

/// A new image that reads the context's pixels in place. With takeOver the context is released
/// here and the pixels go with the image: by the callback when one is given, else with
/// delete[]. Without takeOver and without a callback the image only borrows the pixels: the
/// caller keeps the context alive while the image lives. Null for a null context.
CGImageRef CreateImageFromBitmapContext(CGContextRef context, bool takeOver, CGDataProviderReleaseDataCallback release,
                                        void* info);

/// The pixel buffer; null for a null context or one without pixels.
void* GetBitmapContextData(CGContextRef context);
/// The context itself when it is a bitmap context with pixels, else null.
CGContextRef GetBitmapContextWithData(CGContextRef context);
/// 0 for null.
int GetBitmapContextBitsPerPixel(CGContextRef context);
/// (0, 0) for null.
Core::C2DSize GetBitmapContextSize(CGContextRef context);
/// 0 for null.
int GetNativeImageBitsPerPixel(CGImageRef image);
/// (0, 0) for null.
Core::C2DSize GetNativeImageSize(CGImageRef image);
/// CFRelease when not null.
void ReleaseNativeObject(CFTypeRef object);

} // namespace Orvex::Graphics
