/*
 * Derives bitmaps, images and single colours from other pictures. Drawing onto temporary 32-bit
 * bitmaps brings arbitrary images into a known layout, whose words are then read directly with
 * alpha in the top byte. Masks travel as grey levels: one function turns alpha into grey, and
 * another turns grey back into alpha while premultiplying the colours.
 */
#include "graphics/ImageFunctions.h"

#include <cstdint>
#include <memory>

#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "graphics/IRGBPixelAccess.h"

namespace Orvex::Graphics {

void DrawImageIntoBitmap(IImage const& image, IBitmap& target, Core::C2DPoint const& position)
{
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
    if (surface)
        surface->DrawImage(image, Core::C2DPoint(0, 0), position, image.GetSize());
}

CDIBBitmap* ExtractAlphaMask(IImage const& image)
{
    const Core::C2DSize size = image.GetSize();
    CDIBBitmap colours(size, 32);
    colours.Clear();
    if (std::unique_ptr<IDrawSurface> surface{colours.CreateDrawSurface()})
        surface->DrawImageWithAlpha(image, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size, 255);
    if (auto* words = static_cast<std::uint32_t*>(colours.GetData()))
    {
        const size_t count = size_t(size.width) * size_t(size.height);
        for (size_t i = 0; i < count; ++i)
        {
            const std::uint32_t a = words[i] >> 24;
            // Alpha is repeated in all three colours under an opaque top byte, so 0x80 gives
            // 0xFF808080, a grey whose MaskGreyLevel is again 128.
            words[i] = 0xFF000000u | a << 16 | a << 8 | a;
        }
    }
    auto* mask = new CDIBBitmap(size, 1);
    if (std::unique_ptr<IDrawSurface> surface{mask->CreateDrawSurface()})
        surface->DrawBitmap(colours, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size);
    return mask;
}

CDIBBitmap* ApplyMaskToBitmap(IBitmap const& image, IBitmap const& mask)
{
    const Core::C2DSize size = image.GetSize();
    auto* result = new CDIBBitmap(size, 32);
    auto* target = static_cast<std::uint32_t*>(result->GetData());
    const auto* colours = static_cast<const std::uint32_t*>(image.GetConstData());
    const auto* masks = static_cast<const std::uint32_t*>(mask.GetConstData());
    // Without readable 32-bit colours the new bitmap is returned with no pixel computed here.
    if (target == nullptr || colours == nullptr || image.GetBitsPerPixel() != 32)
        return result;
    const Core::C2DSize maskSize = mask.GetSize();
    // An unusable mask does not stop the work: d stays 0 everywhere and the result is fully
    // transparent.
    const bool maskUsable = masks != nullptr && mask.GetBitsPerPixel() == 32;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
        {
            std::uint32_t d = 0;
            if (maskUsable && x < maskSize.width && y < maskSize.height)
            {
                // The mask is indexed by its own width, as its rows may be longer or shorter than
                // the image's.
                const std::uint32_t m = masks[size_t(y) * size_t(maskSize.width) + size_t(x)];
                d = MaskGreyLevel(m >> 16 & 255, m >> 8 & 255, m & 255);
            }
            const std::uint32_t c = colours[size_t(y) * size_t(size.width) + size_t(x)];
            // The source's top byte is ignored. A pure red mask pixel gives d = 255 / 4 = 63, and
            // a red of 200 then becomes 12600 / 255 = 49.
            const std::uint32_t r = (c >> 16 & 255) * d / 255, g = (c >> 8 & 255) * d / 255, b = (c & 255) * d / 255;
            target[size_t(y) * size_t(size.width) + size_t(x)] = d << 24 | r << 16 | g << 8 | b;
        }
    return result;
}

ISharedImage* CombineImageWithMask(IImage const& image, IImage const& mask)
{
    const Core::C2DSize size = image.GetSize();
    CDIBBitmap colours(size, 32);
    CDIBBitmap alpha(size, 32);
    DrawImageIntoBitmap(image, colours, Core::C2DPoint(0, 0));
    DrawImageIntoBitmap(mask, alpha, Core::C2DPoint(0, 0));
    // Holds the intermediate bitmap, which is destroyed on return, after the image has been made
    // from it.
    std::unique_ptr<CDIBBitmap> result(ApplyMaskToBitmap(colours, alpha));
    return result->CreateImage();
}

CColor ReadBitmapPixel(IBitmap const& bitmap, Core::C2DPoint const& point)
{
    const Core::C2DSize size = bitmap.GetSize();
    // Checked first because pixel access such as TDIBPixelAccess computes the address without a
    // range test. Callers cannot tell this black from a black pixel.
    if (point.x < 0 || point.x >= size.width || point.y < 0 || point.y >= size.height)
        return CColor(0, 0, 0);
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreateConstPixelAccess());
    return access ? access->GetPixel(point) : CColor(0, 0, 0);
}

} // namespace Orvex::Graphics
