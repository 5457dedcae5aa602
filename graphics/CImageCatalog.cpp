/*
 * Stores owned image elements in indexed slots and passes drawing, measuring and hit testing on to
 * the element an index picks. The setters build a new element from the given image and mask, and
 * the element's class decides how it is drawn later. The queries here go through GetElement, which
 * turns a bad index or an empty slot into null, so a caller may pass an index it has not checked.
 */
#include "graphics/CImageCatalog.h"

#include "graphics/ImageFunctions.h"

namespace Orvex::Graphics {

CImageCatalog::CImageCatalog(int count) { SetImageCount(count); }

void CImageCatalog::SetImage(int index, ISharedImage const& image, ISharedBitmap const* mask)
{
    if (index < 0 || index >= GetImageCount())
        return;
    // The old element is destroyed before the new one is built, so image and mask must not be
    // references into this same slot.
    m_elements[size_t(index)].reset();
    m_elements[size_t(index)] = std::make_unique<CNormalImageElement>(image, mask);
}

void CImageCatalog::SetAlphaImage(int index, ISharedImage const& image, ISharedBitmap const* mask,
                                  unsigned char opacity)
{
    if (index < 0 || index >= GetImageCount())
        return;
    m_elements[size_t(index)].reset();
    m_elements[size_t(index)] = std::make_unique<CAlphaImageElement>(image, mask, opacity);
}

// A negative count empties the catalog; slots below the new count keep their elements.
void CImageCatalog::SetImageCount(int count) { m_elements.resize(count > 0 ? size_t(count) : 0); }

CImageElement* CImageCatalog::GetElement(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return nullptr;
    return m_elements[size_t(index)].get();
}

Core::C2DSize CImageCatalog::GetImageSize(int index) const
{
    CImageElement* element = GetElement(index);
    return element != nullptr ? element->GetImage().GetSize() : Core::C2DSize(0, 0);
}

bool CImageCatalog::IsSameImage(int first, int second) const
{
    CImageElement* a = GetElement(first);
    CImageElement* b = GetElement(second);
    // Native handles are compared, so clones of one image in two slots count as the same. An empty
    // slot matches nothing, not even itself.
    return a != nullptr && b != nullptr && a->GetImage().GetNativeImage() == b->GetImage().GetNativeImage();
}

void CImageCatalog::DrawImagePart(int index, IDrawSurface& surface, Core::C2DRectangle const& source,
                                  Core::C2DPoint const& destination) const
{
    if (CImageElement* element = GetElement(index))
        element->DrawPart(surface, source, destination);
}

bool CImageCatalog::IsTransparent(int index) const
{
    CImageElement* element = GetElement(index);
    return element == nullptr || element->IsTransparent();
}

bool CImageCatalog::HitTest(int index, Core::C2DPoint const& point, float threshold, Core::C2DPoint const& origin) const
{
    CImageElement* element = GetElement(index);
    if (element == nullptr)
        return false;
    const Core::C2DPoint p(point.x - origin.x, point.y - origin.y);
    if (ISharedBitmap* mask = element->GetMask())
    {
        const Core::C2DSize size = mask->GetSize();
        // Points outside the mask miss before any pixel is read.
        if (p.x < 0 || p.x >= size.width || p.y < 0 || p.y >= size.height)
            return false;
        const CColor c = ReadBitmapPixel(*mask, p);
        const unsigned grey = MaskGreyLevel(c.r, c.g, c.b);
        // The factor is 1/255. At a threshold of 0.2, grey 50 gives about 0.196 and misses, while
        // grey 52 gives about 0.204 and hits.
        return float(grey) * 0.003921569f > threshold;
    }
    // Without a mask the threshold plays no part and every pixel of the image rectangle hits,
    // see-through ones too.
    const Core::C2DSize size = element->GetImage().GetSize();
    return p.x >= 0 && p.x < size.width && p.y >= 0 && p.y < size.height;
}

} // namespace Orvex::Graphics
