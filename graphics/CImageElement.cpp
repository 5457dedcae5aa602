/*
 * Draws one picture, whole or in part, onto a surface. Draw and DrawPart work out which pixels to
 * use and hand them to the virtual DrawImagePart, where the subclass picks the opaque or the
 * constant-opacity call of the surface. The image and mask are clones owned by the element.
 */
#include "graphics/CImageElement.h"

#include "graphics/IDrawSurface.h"

namespace Orvex::Graphics {

CImageElement::CImageElement(ISharedImage const& image, ISharedBitmap const* mask)
    : m_image(image.CloneConst()), m_mask(mask != nullptr ? mask->CloneConst() : nullptr)
{
}

void CImageElement::Draw(IDrawSurface& surface, Core::C2DPoint const& destination)
{
    DrawImagePart(surface, Core::C2DPoint(0, 0), destination, m_image->GetSize());
}

void CImageElement::DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source, Core::C2DPoint const& destination)
{
    const Core::C2DSize size = m_image->GetSize();
    // For an image 10 wide, a source from x = -5 with width 20 becomes x = 0 with width 10. A part
    // that misses the image ends here without a call to the surface.
    const Core::C2DRectangle part = source.Intersection(Core::C2DRectangle(0, 0, size.width, size.height));
    if (part.width <= 0 || part.height <= 0)
        return;
    DrawImagePart(surface, Core::C2DPoint(part.x, part.y), destination, Core::C2DSize(part.width, part.height));
}

void CNormalImageElement::DrawImagePart(IDrawSurface& surface, Core::C2DPoint const& source,
                                        Core::C2DPoint const& destination, Core::C2DSize const& size)
{
    surface.DrawImage(GetImage(), source, destination, size);
}

void CAlphaImageElement::DrawImagePart(IDrawSurface& surface, Core::C2DPoint const& source,
                                       Core::C2DPoint const& destination, Core::C2DSize const& size)
{
    surface.DrawImageWithAlpha(GetImage(), source, destination, size, m_opacity);
}

} // namespace Orvex::Graphics
