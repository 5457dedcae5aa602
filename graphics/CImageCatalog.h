#pragma once

#include <memory>
#include <vector>

#include "graphics/CImageElement.h"

namespace Orvex::Graphics {

/// An indexed set of image elements (the frames or states of a widget); each slot holds an
/// owned element or nothing. Valid indexes are 0 to count - 1; an invalid index or an empty slot
/// draws nothing, measures (0, 0), hits nothing and counts as transparent.
class CImageCatalog
{
public:
    /// count empty slots.
    explicit CImageCatalog(int count = 0);
    virtual ~CImageCatalog() = default;
    CImageCatalog(CImageCatalog const&) = delete;
    CImageCatalog& operator=(CImageCatalog const&) = delete;

    /// A new opaque element of clones of the image and the mask (or none); an invalid index
    /// changes nothing.
    void SetImage(int index, ISharedImage const& image, ISharedBitmap const* mask);
    /// A new element drawn with the opacity.
    void SetAlphaImage(int index, ISharedImage const& image, ISharedBitmap const* mask, unsigned char opacity);
    /// Deletes the elements from count on; new slots are empty.
    void SetImageCount(int count);
    int GetImageCount() const { return int(m_elements.size()); }
    /// The slot's element or null (also for an invalid index).
    CImageElement* GetElement(int index) const;
    /// Only for a valid index whose slot holds an element.
    ISharedImage& GetImage(int index) const { return m_elements[size_t(index)]->GetImage(); }
    Core::C2DSize GetImageSize(int index) const;
    /// Both slots hold elements on the same native image.
    bool IsSameImage(int first, int second) const;
    void DrawImagePart(int index, IDrawSurface& surface, Core::C2DRectangle const& source,
                       Core::C2DPoint const& destination) const;
    bool IsTransparent(int index) const;
    /// With a mask: its grey level (r + 2 g + b) / 4 over 255 above the threshold; without:
    /// inside the image. The point is taken relative to the origin.
    bool HitTest(int index, Core::C2DPoint const& point, float threshold, Core::C2DPoint const& origin) const;

private:
    std::vector<std::unique_ptr<CImageElement>> m_elements;
};

/// The catalog of the multi-image and film-strip drawers.
class CDynamicImageCatalog : public CImageCatalog
{
public:
    explicit CDynamicImageCatalog(int count = 0) : CImageCatalog(count) {}
};

} // namespace Orvex::Graphics
