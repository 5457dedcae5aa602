/*
 * Paints one image once, tiled or stretched, and answers hit tests for it. The image sits in slot
 * 0 of a one-slot catalog. Setting an image only marks two derived bitmaps as out of date: the
 * stretched picture and the block of tiles. Each is rebuilt when a draw, or for the stretched
 * picture also a hit test, next needs it, so the update call must come before the bitmap is read.
 * Draw then copies the clip's bounding box from the image, the block or the cache.
 */
#include "graphics/CImageGraphics.h"

#include <algorithm>
#include <memory>

#include "graphics/IDrawSurface.h"
#include "graphics/ISimple2DRegion.h"

namespace Orvex::Graphics {

CImageGraphics::CImageGraphics()
    : m_catalog(1), m_cache(Core::C2DSize(0, 0), 32), m_tileBlock(Core::C2DSize(0, 0), 32)
{
}

void CImageGraphics::SetImage(ISharedImage const& image, ISharedBitmap const* mask)
{
    m_catalog.SetImage(0, image, mask);
    // Both bitmaps are marked whatever the mode is now, because the mode may change later. A new
    // image of the same size would otherwise go unnoticed and the old picture would stay.
    m_cacheDirty = true;
    m_tileBlockDirty = true;
}

void CImageGraphics::SetAlphaImage(ISharedImage const& image, ISharedBitmap const* mask, unsigned char opacity)
{
    m_catalog.SetAlphaImage(0, image, mask, opacity);
    m_cacheDirty = true;
    m_tileBlockDirty = true;
}

void CImageGraphics::SetDrawMode(int mode)
{
    if (mode == m_drawMode)
        return;
    // The mode is stored before the event, so a listener that draws at once already gets the new
    // one.
    m_drawMode = mode;
    const Core::C2DSize size = GetSizeImpl();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CImageGraphics::UpdateCache()
{
    const Core::C2DSize size = GetSizeImpl();
    const Core::C2DSize cached = m_cache.GetSize();
    // Nothing marks the cache when the drawer's size changes, so the size is compared on every
    // call. A resized bitmap needs its picture drawn again even if the image is the same.
    if (size.width != cached.width || size.height != cached.height)
    {
        m_cache.Resize(size);
        m_cacheDirty = true;
    }
    if (!m_cacheDirty)
        return;
    // A new picture with transparency must not show the old one through.
    m_cache.Clear();
    // With an empty slot the cache simply stays cleared.
    if (CImageElement* element = m_catalog.GetElement(0))
    {
        if (std::unique_ptr<IDrawSurface> surface{m_cache.CreateDrawSurface()})
        {
            const Core::C2DSize image = element->GetImage().GetSize();
            surface->DrawImageStretched(element->GetImage(), Core::C2DRectangle(0, 0, image.width, image.height),
                                        Core::C2DRectangle(0, 0, size.width, size.height));
        }
    }
    m_cacheDirty = false;
}

void CImageGraphics::UpdateTileBlock()
{
    if (!m_tileBlockDirty)
        return;
    // Cleared up front so that the early returns below also count as finished work and are not
    // repeated on every draw.
    m_tileBlockDirty = false;
    const Core::C2DSize image = GetImageSize();
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0)
    {
        m_tileBlock.Resize(Core::C2DSize(0, 0));
        return;
    }
    // Doubling stops at the first multiple that reaches 64. An image of 20 by 100 gives across = 4
    // and down = 1, so the block is 80 by 100 and needs a single row.
    int across = 1, down = 1;
    while (across * w < kTileBlock)
        across *= 2;
    while (down * h < kTileBlock)
        down *= 2;
    if (across == 1 && down == 1)
    {
        // Large enough to be drawn tile by tile: a block would only copy the image.
        m_tileBlock.Resize(Core::C2DSize(0, 0));
        return;
    }
    // One row of tiles, then that row copied down onto a cleared block: drawing onto
    // transparent pixels copies them, so the block holds what the tiles would leave.
    const auto drawRow = [&](CDIBBitmap& bitmap) {
        // Drawing through the catalog applies the element's own opacity here, once, while the
        // block is made.
        if (std::unique_ptr<IDrawSurface> surface{bitmap.CreateDrawSurface()})
            for (int i = 0; i < across; ++i)
                m_catalog.DrawImagePart(0, *surface, Core::C2DRectangle(0, 0, w, h), Core::C2DPoint(i * w, 0));
    };
    m_tileBlock.Resize(Core::C2DSize(across * w, down * h));
    m_tileBlock.Clear();
    if (down == 1)
    {
        drawRow(m_tileBlock);
        return;
    }
    // A separate row saves draws: a 20 by 20 image takes 4 tile draws and 4 row copies instead of
    // 16 tile draws.
    CDIBBitmap row(Core::C2DSize(across * w, h), 32);
    row.Clear();
    drawRow(row);
    if (std::unique_ptr<IDrawSurface> surface{m_tileBlock.CreateDrawSurface()})
        for (int j = 0; j < down; ++j)
            surface->DrawBitmapWithAlpha(row, Core::C2DPoint(0, 0), Core::C2DPoint(0, j * h), row.GetSize(), 255);
}

void CImageGraphics::Draw(IDrawSurface& surface, ISimple2DRegion const* clip)
{
    const Core::C2DSize size = GetSizeImpl();
    const Core::C2DRectangle area =
        clip != nullptr ? clip->GetBounds() : Core::C2DRectangle(0, 0, size.width, size.height);
    const Core::C2DPoint origin(area.x, area.y);
    if (m_drawMode == kOnce)
    {
        // The area is both source and destination because the image's first pixel lies at the
        // drawer's origin.
        m_catalog.DrawImagePart(0, surface, area, origin);
    }
    else if (m_drawMode == kTiled)
    {
        UpdateTileBlock();
        const Core::C2DSize image = GetImageSize();
        // An image without width or height must leave here, since the sizes below are used as
        // divisors.
        if (image.width <= 0 || image.height <= 0 || area.height < 1)
            return;
        // Without a block the image is its own tile.
        const Core::C2DSize blockSize = m_tileBlock.GetSize();
        const bool fromBlock = blockSize.width > 0 && blockSize.height > 0;
        const int w = fromBlock ? blockSize.width : image.width, h = fromBlock ? blockSize.height : image.height;
        // Decides between blending and plain copying of the block. Blending uses 255 because the
        // block already carries the element's opacity.
        const bool transparent = m_catalog.IsTransparent(0);
        // Offsets of the area in the tiling anchored at the drawer's origin (areas left of or
        // above it count from the tile before); a block holds whole tiles, so it tiles alike.
        const int ox = ((area.x % w) + w) % w, oy = ((area.y % h) + h) % h;
        // The first piece runs from the offset to the end of its tile. With area.x = -10, w = 80
        // and a width of 200, ox is 70 and the pieces are 10, 80, 80 and 30 wide.
        int sourceY = oy, sourceHeight = std::min(area.height, h - oy), destinationY = area.y;
        int remainingHeight = area.height;
        while (remainingHeight >= 1)
        {
            int sourceX = ox, sourceWidth = std::min(area.width, w - ox), destinationX = area.x;
            int remainingWidth = area.width;
            while (remainingWidth > 0)
            {
                const Core::C2DPoint source(sourceX, sourceY), destination(destinationX, destinationY);
                const Core::C2DSize part(sourceWidth, sourceHeight);
                if (!fromBlock)
                    m_catalog.DrawImagePart(0, surface, Core::C2DRectangle(source, part), destination);
                else if (transparent)
                    surface.DrawBitmapWithAlpha(m_tileBlock, source, destination, part, 255);
                else
                    surface.DrawBitmap(m_tileBlock, source, destination, part);
                destinationX += sourceWidth;
                remainingWidth -= sourceWidth;
                // After the first piece each one starts at the tile's left edge, and the last is
                // cut to the width that remains.
                sourceX = 0;
                sourceWidth = std::min(remainingWidth, w);
            }
            destinationY += sourceHeight;
            remainingHeight -= sourceHeight;
            // The rows follow the same pattern: only the first can start inside a tile.
            sourceY = 0;
            sourceHeight = std::min(remainingHeight, h);
        }
    }
    else if (m_drawMode == kStretched)
    {
        // The cache has the drawer's size, so after this call the area can be copied one to one
        // from the same position.
        UpdateCache();
        const Core::C2DSize part(area.width, area.height);
        if (m_catalog.IsTransparent(0))
            surface.DrawBitmapWithAlpha(m_cache, origin, origin, part, 255);
        else
            surface.DrawBitmap(m_cache, origin, origin, part);
    }
}

bool CImageGraphics::HitTest(Core::C2DPoint const& point)
{
    if (m_drawMode == kTiled)
    {
        const Core::C2DSize image = GetImageSize();
        // Keeps the remainders below from dividing by zero.
        if (image.width == 0 || image.height == 0)
            return false;
        // The point is folded into a single tile and tested on the image itself, not on the block:
        // with an image 20 wide, x = 47 tests x = 7.
        return m_catalog.HitTest(0, Core::C2DPoint(point.x % image.width, point.y % image.height), 0.2f,
                                 Core::C2DPoint(0, 0));
    }
    if (m_drawMode == kStretched)
    {
        UpdateCache();
        // A stretched image hits everywhere; neither the mask nor the point is looked at.
        return true;
    }
    return m_catalog.HitTest(0, point, 0.2f, Core::C2DPoint(0, 0));
}

} // namespace Orvex::Graphics
