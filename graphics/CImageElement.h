#pragma once

#include <memory>

#include "core/C2DPoint.h"
#include "core/C2DRectangle.h"
#include "graphics/ISharedBitmap.h"
#include "graphics/ISharedImage.h"

namespace Orvex::Graphics {

class IDrawSurface;

/// One picture as a widget uses it: a clone of the image and, optionally, of a mouse mask.
class CImageElement
{
public:
    /// Keeps clones of both; the caller keeps its own references.
    CImageElement(ISharedImage const& image, ISharedBitmap const* mask);
    virtual ~CImageElement() = default;
    CImageElement(CImageElement const&) = delete;
    CImageElement& operator=(CImageElement const&) = delete;

    /// The whole image with its top-left corner at the destination.
    virtual void Draw(IDrawSurface& surface, Core::C2DPoint const& destination);
    /// The source cut to the image, its top-left corner at the destination (not shifted by the
    /// cut).
    virtual void DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source, Core::C2DPoint const& destination);
    virtual bool IsTransparent() const = 0;

    ISharedImage& GetImage() const { return *m_image; }
    /// Null without a mask.
    ISharedBitmap* GetMask() const { return m_mask.get(); }

protected:
    /// Draws the part of the image at source with that size at the destination.
    virtual void DrawImagePart(IDrawSurface& surface, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                               Core::C2DSize const& size) = 0;

private:
    std::unique_ptr<ISharedImage> m_image;
    std::unique_ptr<ISharedBitmap> m_mask;
};

/// An element drawn opaque.
class CNormalImageElement : public CImageElement
{
public:
    using CImageElement::CImageElement;
    bool IsTransparent() const override { return false; }

protected:
    void DrawImagePart(IDrawSurface& surface, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                       Core::C2DSize const& size) override;
};

/// An element drawn with a constant opacity (0 to 255).
class CAlphaImageElement : public CImageElement
{
public:
    CAlphaImageElement(ISharedImage const& image, ISharedBitmap const* mask, unsigned char opacity)
        : CImageElement(image, mask), m_opacity(opacity)
    {
    }
    bool IsTransparent() const override { return true; }
    unsigned char GetOpacity() const { return m_opacity; }

protected:
    void DrawImagePart(IDrawSurface& surface, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                       Core::C2DSize const& size) override;

private:
    unsigned char m_opacity;
};

} // namespace Orvex::Graphics
