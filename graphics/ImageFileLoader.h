#pragma once
// Image files to native images: ".png" through libpng, every other extension through the
// system's image decoding. Image files are outside input: only regular files of at most
// kOrvexImageIOMaxFileBytes are read, and a picture of more than kOrvexImageIOMaxPixels pixels
// (or a side above 32767) is refused from its header, before pixel memory is asked for.

#include "platform/coregraphics/CoreGraphics.h"

namespace Orvex::Graphics {

/// A new image (the caller owns it) or null. The flag, when given, tells whether the picture
/// carries transparency; a null or empty path gives null and leaves the flag untouched.
CGImageRef LoadImageFile(char const* path, bool* hasAlpha);

/// The decoded PNG as a y-down 32-bit premultiplied bitmap context over an array-new buffer
/// (the caller takes both over), or null. The flag is always written when given: true when a
/// pixel has an alpha other than 255, false on every failure.
CGContextRef LoadPNGImageFile(char const* path, bool* hasTransparency);

/// The first image of the file through Image I/O; 24-bit images come redrawn as 32-bit ones.
/// The flag, when given, is cleared first and set for 32-bit results.
CGImageRef LoadSystemImageFile(char const* path, bool* hasAlpha);

/// Why the last of these loads on this thread gave null (libpng's own messages included, which
/// go nowhere else); empty after one that gave an image.
char const* GetLastImageFileError();

} // namespace Orvex::Graphics
