#pragma once
// Bitmaps and images derived from images: drawn into a bitmap, the alpha channel as a grey mouse
// mask, an image with a mask image as its alpha, and single-pixel reads.

#include "core/C2DPoint.h"
#include "core/CColor.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/IImage.h"
#include "graphics/ISharedImage.h"

namespace Orvex::Graphics {

/// Draws the whole image into the bitmap at the position; nothing for a bitmap without pixels.
void DrawImageIntoBitmap(IImage const& image, IBitmap& target, Core::C2DPoint const& position);
/// A new 8-bit grey bitmap of the image's size whose levels are the image's alpha.
CDIBBitmap* ExtractAlphaMask(IImage const& image);
/// A new image of the image's size whose alpha is the mask's grey level (a smaller mask leaves
/// the rest transparent, a larger one is cut).
ISharedImage* CombineImageWithMask(IImage const& image, IImage const& mask);
/// A mask pixel's grey level, 0 to 255: (r + 2 g + b) / 4. Hit tests and mask alphas both use it.
inline unsigned MaskGreyLevel(unsigned r, unsigned g, unsigned b) { return (r + 2 * g + b) / 4; }
/// The pixel's colour; black outside the bitmap or without pixel access.
CColor ReadBitmapPixel(IBitmap const& bitmap, Core::C2DPoint const& point);
/// A new 32-bit bitmap of the image's size: alpha (r + 2 g + b) / 4 of the mask's pixel, each
/// colour scaled by it. Both are 32-bit bitmaps; where the mask has no pixel, the alpha is 0.
CDIBBitmap* ApplyMaskToBitmap(IBitmap const& image, IBitmap const& mask);

} // namespace Orvex::Graphics
