#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CImageCatalog.h"

namespace Orvex::Graphics {

/// Shows one image once (0), tiled (1) or stretched (2) over its area, anchored at its origin.
/// The stretched picture is made once into a 32-bit cache and reused while size and image stay;
/// tiles are drawn from a block of whole tiles at least kTileBlock pixels wide and high, made
/// once per image, so that a small tile costs as few blits as a large one (an image that large
/// on both sides is drawn tile by tile itself, with no block).
class CImageGraphics : public C2DGraphicsBase
{
public:
    enum
    {
        kOnce = 0,
        kTiled = 1,
        kStretched = 2,
    };
    static constexpr int kTileBlock = 64;

    CImageGraphics();

    void Draw(IDrawSurface& surface, ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const& point) override;
    /// True without an image or for an image drawn with an opacity.
    bool IsTransparent() const override { return m_catalog.IsTransparent(0); }

    /// No redraw is announced: the owner sets size and mode next.
    void SetImage(ISharedImage const& image, ISharedBitmap const* mask);
    void SetAlphaImage(ISharedImage const& image, ISharedBitmap const* mask, unsigned char opacity);
    Core::C2DSize GetImageSize() const { return m_catalog.GetImageSize(0); }
    void FitSizeToImage() { SetSizeImpl(GetImageSize()); }
    /// A new mode redraws the whole area.
    void SetDrawMode(int mode);
    int GetDrawMode() const { return m_drawMode; }

private:
    void UpdateCache();
    void UpdateTileBlock();

    CImageCatalog m_catalog;
    int m_drawMode = kOnce;
    CDIBBitmap m_cache;
    bool m_cacheDirty = false;
    CDIBBitmap m_tileBlock;
    bool m_tileBlockDirty = true;
};

} // namespace Orvex::Graphics
