#pragma once
// The Image I/O subset: image sources over files, decoding JPEG, PNG, BMP, GIF (first frame)
// and TGA. An image without alpha comes as 8-bit RGB (24 bits per pixel, bitmap info 0), one
// with alpha as 8-bit RGBA (32 bits per pixel, kCGImageAlphaLast, not premultiplied).
// Image files are outside input: a source reads only regular files of at most
// kOrvexImageIOMaxFileBytes, and an image whose header claims more than
// kOrvexImageIOMaxPixels pixels is refused before any pixel memory is asked for. Every
// refusal is a NULL result and a line on stderr naming the file and the reason.

#include <cstddef>

#include "platform/coregraphics/CoreGraphics.h"
#include "platform/foundation/CFDictionary.h"
#include "platform/foundation/CFURL.h"

struct OrvexCGImageSource;
typedef struct OrvexCGImageSource* CGImageSourceRef;

enum : size_t
{
    /// Largest image file read: 64 MiB.
    kOrvexImageIOMaxFileBytes = size_t(64) << 20,
    /// Most pixels of one image (width times height): 32 Mi, 128 MiB at 32 bits per pixel.
    kOrvexImageIOMaxPixels = size_t(1) << 25,
};

extern "C" {

/// Options key; the stand-in decodes on request and keeps no cache whatever its value.
ORVEX_CF_EXPORT extern const CFStringRef kCGImageSourceShouldCache;

/// A source over the bytes of the file (read at once). NULL when the URL names no regular
/// file, the file is larger than the cap or cannot be read. options are not used.
ORVEX_CF_EXPORT CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef options);
/// The image at index (only 0 exists), decoded anew on each call. NULL for another index, a
/// file in no supported format, a picture over the pixel cap or a decoding error. options
/// are not used.
ORVEX_CF_EXPORT CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index,
                                                           CFDictionaryRef options);

} // extern "C"
