#pragma once
// The Core Graphics subset: geometry and affine transforms, device grey and RGB colour
// spaces, colours, bitmap contexts over caller memory in three pixel formats, view contexts
// over a window's backing bitmap, the graphics state with save and restore, clipping,
// stroked and filled paths, data providers, images and transparency layers; and two kit
// functions of our own (the Orvex prefix): the view context and the PNG writer.
//
// Every object is an object of the runtime (CFRetain/CFRelease are its retain and release).
// Each context keeps CG's conventions: a new bitmap context has the identity CTM in a y-up
// device space whose top row is memory row 0; the text matrix is not part of the saved
// graphics state. Contexts, images and colours are used on one thread at a time.

#include <cstddef>
#include <cstdint>

#include "platform/foundation/CFDictionary.h"
#include "platform/foundation/CoreFoundation.h"

typedef float CGFloat;

struct CGPoint
{
    CGFloat x;
    CGFloat y;
};
struct CGSize
{
    CGFloat width;
    CGFloat height;
};
struct CGRect
{
    CGPoint origin;
    CGSize size;
};
/// x' = a x + c y + tx, y' = b x + d y + ty.
struct CGAffineTransform
{
    CGFloat a, b, c, d, tx, ty;
};

struct OrvexCGContext;
struct OrvexCGImage;
struct OrvexCGColorSpace;
struct OrvexCGColor;
struct OrvexCGDataProvider;
struct OrvexCGLayer;
typedef struct OrvexCGContext* CGContextRef;
typedef struct OrvexCGImage* CGImageRef;
typedef struct OrvexCGColorSpace* CGColorSpaceRef;
typedef struct OrvexCGColor* CGColorRef;
typedef struct OrvexCGDataProvider* CGDataProviderRef;
typedef struct OrvexCGLayer* CGLayerRef;

typedef uint32_t CGBitmapInfo;
typedef uint32_t CGImageAlphaInfo;
enum : uint32_t
{
    kCGImageAlphaNone = 0,
    kCGImageAlphaPremultipliedLast = 1,
    kCGImageAlphaPremultipliedFirst = 2,
    kCGImageAlphaLast = 3,
    kCGImageAlphaFirst = 4,
    kCGImageAlphaNoneSkipLast = 5,
    kCGImageAlphaNoneSkipFirst = 6,
    kCGImageAlphaOnly = 7,

    kCGBitmapAlphaInfoMask = 0x1F,
    kCGBitmapByteOrderMask = 0x7000,
    kCGBitmapByteOrderDefault = 0,
    kCGBitmapByteOrder16Little = 0x1000,
    kCGBitmapByteOrder32Little = 0x2000,
    kCGBitmapByteOrder16Big = 0x3000,
    kCGBitmapByteOrder32Big = 0x4000,
};

typedef int32_t CGColorRenderingIntent;
enum : int32_t
{
    kCGRenderingIntentDefault = 0,
};

/// Called once when a data provider goes, with the info and the data it was made with.
typedef void (*CGDataProviderReleaseDataCallback)(void* info, const void* data, size_t size);

inline CGPoint CGPointMake(CGFloat x, CGFloat y) { return CGPoint{x, y}; }
inline CGSize CGSizeMake(CGFloat width, CGFloat height) { return CGSize{width, height}; }
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return CGRect{{x, y}, {width, height}};
}

extern "C" {

ORVEX_CF_EXPORT extern const CGAffineTransform CGAffineTransformIdentity;
ORVEX_CF_EXPORT extern const CGRect CGRectZero;

// Geometry. Rectangles with a negative width or height are read as their standardised form.
ORVEX_CF_EXPORT CGFloat CGRectGetMinX(CGRect rect);
ORVEX_CF_EXPORT CGFloat CGRectGetMaxX(CGRect rect);
ORVEX_CF_EXPORT CGFloat CGRectGetMinY(CGRect rect);
ORVEX_CF_EXPORT CGFloat CGRectGetMaxY(CGRect rect);
/// True for a rectangle of no area.
ORVEX_CF_EXPORT bool CGRectIsEmpty(CGRect rect);

ORVEX_CF_EXPORT CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx,
                                                        CGFloat ty);
ORVEX_CF_EXPORT CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty);
ORVEX_CF_EXPORT CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy);
/// Counter-clockwise in a y-up space, in radians.
ORVEX_CF_EXPORT CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle);
/// t1 first, then t2.
ORVEX_CF_EXPORT CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2);
ORVEX_CF_EXPORT CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty);
ORVEX_CF_EXPORT CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy);
ORVEX_CF_EXPORT CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle);
/// The inverse; t itself when it cannot be inverted.
ORVEX_CF_EXPORT CGAffineTransform CGAffineTransformInvert(CGAffineTransform t);
ORVEX_CF_EXPORT bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2);
ORVEX_CF_EXPORT CGPoint CGPointApplyAffineTransform(CGPoint point, CGAffineTransform t);

// Colour spaces and colours. The Release functions accept NULL.
ORVEX_CF_EXPORT CGColorSpaceRef CGColorSpaceCreateDeviceGray(void);
ORVEX_CF_EXPORT CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void);
/// 1 for grey, 3 for RGB.
ORVEX_CF_EXPORT size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);
ORVEX_CF_EXPORT void CGColorSpaceRelease(CGColorSpaceRef space);

/// components: the space's components followed by alpha, each 0 to 1.
ORVEX_CF_EXPORT CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat* components);
/// Components plus alpha.
ORVEX_CF_EXPORT size_t CGColorGetNumberOfComponents(CGColorRef color);
ORVEX_CF_EXPORT const CGFloat* CGColorGetComponents(CGColorRef color);
ORVEX_CF_EXPORT CGFloat CGColorGetAlpha(CGColorRef color);
ORVEX_CF_EXPORT CGColorSpaceRef CGColorGetColorSpace(CGColorRef color);
ORVEX_CF_EXPORT void CGColorRelease(CGColorRef color);

// Bitmap contexts. CGBitmapContextCreate draws into the caller's memory, which must outlive
// the context, in exactly three formats, and gives NULL for anything else (a line on stderr):
//   device grey, 8 bits per component, bitmap info 0: one grey byte per pixel;
//   device RGB, 5 bits per component, bitmap info 0x1006: 16-bit little-endian words,
//     bit 15 unused, then r, g, b in 5 bits each;
//   device RGB, 8 bits per component, bitmap info 0x2002: 32-bit little-endian words with
//     premultiplied alpha on top, bytes b, g, r, a in memory.
// Grey colours are (r + 2 g + b) / 4 of the drawn RGB, 5-bit fields the top 5 bits of each
// byte. Width and height are 1 to 32767; bytesPerRow holds at least one row.
ORVEX_CF_EXPORT CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                                   size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo);
/// The caller's memory; NULL for a context that is no bitmap context (a view context).
ORVEX_CF_EXPORT void* CGBitmapContextGetData(CGContextRef context);
ORVEX_CF_EXPORT size_t CGBitmapContextGetWidth(CGContextRef context);
ORVEX_CF_EXPORT size_t CGBitmapContextGetHeight(CGContextRef context);
ORVEX_CF_EXPORT size_t CGBitmapContextGetBitsPerComponent(CGContextRef context);
ORVEX_CF_EXPORT size_t CGBitmapContextGetBitsPerPixel(CGContextRef context);
ORVEX_CF_EXPORT size_t CGBitmapContextGetBytesPerRow(CGContextRef context);
/// Not retained for the caller.
ORVEX_CF_EXPORT CGColorSpaceRef CGBitmapContextGetColorSpace(CGContextRef context);
ORVEX_CF_EXPORT CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context);
/// A new image over a copy of the pixels as they are now.
ORVEX_CF_EXPORT CGImageRef CGBitmapContextCreateImage(CGContextRef context);

ORVEX_CF_EXPORT CGContextRef CGContextRetain(CGContextRef context);
ORVEX_CF_EXPORT void CGContextRelease(CGContextRef context);

// Graphics state. Save and restore cover the CTM, the clip, stroke and fill colours, alpha,
// anti-aliasing and line width; a restore without a save is ignored (a line on stderr).
ORVEX_CF_EXPORT void CGContextSaveGState(CGContextRef context);
ORVEX_CF_EXPORT void CGContextRestoreGState(CGContextRef context);
/// User space to the context's y-up device space.
ORVEX_CF_EXPORT CGAffineTransform CGContextGetCTM(CGContextRef context);
ORVEX_CF_EXPORT void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform);
ORVEX_CF_EXPORT void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
ORVEX_CF_EXPORT void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
ORVEX_CF_EXPORT void CGContextRotateCTM(CGContextRef context, CGFloat angle);
ORVEX_CF_EXPORT void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
ORVEX_CF_EXPORT void CGContextSetRGBFillColor(CGContextRef context, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
ORVEX_CF_EXPORT void CGContextSetStrokeColorWithColor(CGContextRef context, CGColorRef color);
ORVEX_CF_EXPORT void CGContextSetFillColorWithColor(CGContextRef context, CGColorRef color);
/// Multiplies everything drawn, 0 to 1.
ORVEX_CF_EXPORT void CGContextSetAlpha(CGContextRef context, CGFloat alpha);
ORVEX_CF_EXPORT void CGContextSetShouldAntialias(CGContextRef context, bool shouldAntialias);
/// In user space; 1 at first.
ORVEX_CF_EXPORT void CGContextSetLineWidth(CGContextRef context, CGFloat width);

// Clipping.
ORVEX_CF_EXPORT void CGContextClipToRect(CGContextRef context, CGRect rect);
/// Intersects the clip with the union of the rectangles; count 0 (or null rects) clips
/// everything away.
ORVEX_CF_EXPORT void CGContextClipToRects(CGContextRef context, const CGRect* rects, size_t count);
/// The clip's bounding box in user space (the whole context without a clip).
ORVEX_CF_EXPORT CGRect CGContextGetClipBoundingBox(CGContextRef context);

// Paths and painting. The path is kept in device space as it is built; painting it empties it.
ORVEX_CF_EXPORT void CGContextBeginPath(CGContextRef context);
ORVEX_CF_EXPORT void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y);
ORVEX_CF_EXPORT void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y);
ORVEX_CF_EXPORT void CGContextAddRect(CGContextRef context, CGRect rect);
ORVEX_CF_EXPORT void CGContextClosePath(CGContextRef context);
ORVEX_CF_EXPORT void CGContextStrokePath(CGContextRef context);
ORVEX_CF_EXPORT void CGContextFillPath(CGContextRef context);
/// Strokes the segments points[0]-points[1], points[2]-points[3], ...; the path is kept.
ORVEX_CF_EXPORT void CGContextStrokeLineSegments(CGContextRef context, const CGPoint* points, size_t count);
/// Fills the rectangle with the fill colour; the path is kept.
ORVEX_CF_EXPORT void CGContextFillRect(CGContextRef context, CGRect rect);

// Text position and matrix (glyph space to user space); see "CoreText.h" for drawing.
ORVEX_CF_EXPORT void CGContextSetTextMatrix(CGContextRef context, CGAffineTransform matrix);
ORVEX_CF_EXPORT CGAffineTransform CGContextGetTextMatrix(CGContextRef context);
/// Sets the translation of the text matrix.
ORVEX_CF_EXPORT void CGContextSetTextPosition(CGContextRef context, CGFloat x, CGFloat y);
ORVEX_CF_EXPORT CGPoint CGContextGetTextPosition(CGContextRef context);

/// Draws until the matching end into a transparent layer that is then composited with the
/// alpha and clip in force at the begin; alpha is 1 inside the layer. auxiliaryInfo is unused.
ORVEX_CF_EXPORT void CGContextBeginTransparencyLayer(CGContextRef context, CFDictionaryRef auxiliaryInfo);
ORVEX_CF_EXPORT void CGContextEndTransparencyLayer(CGContextRef context);

// Data providers and images.

/// A provider over the caller's bytes; release (may be NULL) runs once when the provider goes,
/// after the last image that reads it.
ORVEX_CF_EXPORT CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                                               CGDataProviderReleaseDataCallback release);
ORVEX_CF_EXPORT void CGDataProviderRelease(CGDataProviderRef provider);

/// An image that reads the provider's bytes in place (they may change until it is drawn).
/// Formats: the three of CGBitmapContextCreate, and 8-bit RGB (24 bits per pixel, bitmap
/// info 0: bytes r, g, b) and 8-bit RGBA (32 bits per pixel, kCGImageAlphaLast: bytes r, g,
/// b, a, not premultiplied). NULL for any other format or a provider too short for the rows.
/// The decode array is not supported (must be NULL).
ORVEX_CF_EXPORT CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                                         CGColorRenderingIntent intent);
/// The part of the image under rect (rows counted from the image's top, made integral and cut
/// to the image), sharing its pixels; NULL when nothing is left.
ORVEX_CF_EXPORT CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect);
ORVEX_CF_EXPORT CGImageRef CGImageRetain(CGImageRef image);
ORVEX_CF_EXPORT void CGImageRelease(CGImageRef image);
ORVEX_CF_EXPORT size_t CGImageGetWidth(CGImageRef image);
ORVEX_CF_EXPORT size_t CGImageGetHeight(CGImageRef image);
ORVEX_CF_EXPORT size_t CGImageGetBitsPerComponent(CGImageRef image);
ORVEX_CF_EXPORT size_t CGImageGetBitsPerPixel(CGImageRef image);
ORVEX_CF_EXPORT size_t CGImageGetBytesPerRow(CGImageRef image);
ORVEX_CF_EXPORT CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image);
ORVEX_CF_EXPORT CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image);
/// Not retained for the caller.
ORVEX_CF_EXPORT CGColorSpaceRef CGImageGetColorSpace(CGImageRef image);

/// Draws the image scaled into rect, its top row at the rect's top in user space (so upside
/// down in a flipped space), bilinearly filtered when the image asks for interpolation.
ORVEX_CF_EXPORT void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);

// Layers: an off-screen 32-bit bitmap of the layer's size (sides rounded up, 1 to 32767) in
// CG's y-up convention, drawn like an image of its pixels.

/// A new transparent layer; the context only has to be valid. auxiliaryInfo is unused.
ORVEX_CF_EXPORT CGLayerRef CGLayerCreateWithContext(CGContextRef context, CGSize size, CFDictionaryRef auxiliaryInfo);
/// The layer's bitmap context (identity CTM, y up); not retained for the caller.
ORVEX_CF_EXPORT CGContextRef CGLayerGetContext(CGLayerRef layer);
ORVEX_CF_EXPORT CGSize CGLayerGetSize(CGLayerRef layer);
ORVEX_CF_EXPORT CGLayerRef CGLayerRetain(CGLayerRef layer);
ORVEX_CF_EXPORT void CGLayerRelease(CGLayerRef layer);
/// Draws the layer unscaled with its lower-left corner (in y-up user space) at point.
ORVEX_CF_EXPORT void CGContextDrawLayerAtPoint(CGContextRef context, CGPoint point, CGLayerRef layer);
/// Draws the layer scaled into rect, as CGContextDrawImage draws an image.
ORVEX_CF_EXPORT void CGContextDrawLayerInRect(CGContextRef context, CGRect rect, CGLayerRef layer);

// Kit functions of our own.

/// A context that draws into the pixels of backing, a 32-bit bitmap context, without being a
/// bitmap context itself (CGBitmapContextGetData gives NULL): the context of a view being
/// drawn. It starts with the identity CTM in backing's device space, no clip and the default
/// state, and keeps backing alive. NULL when backing is no 32-bit bitmap context.
ORVEX_CF_EXPORT CGContextRef OrvexCGViewContextCreate(CGContextRef backing);

/// Writes the pixels of a bitmap context to a PNG file at path (grey contexts as grey, the
/// others as RGBA, alpha taken out of the colours), top row first. Writes only to a new or a
/// regular file. False, with a line on stderr, when it cannot.
ORVEX_CF_EXPORT bool OrvexCGBitmapContextWritePNG(CGContextRef context, const char* path);

} // extern "C"
