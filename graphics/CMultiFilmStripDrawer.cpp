/*
 * Shows one picture out of a catalog: either one frame cut from a film strip, or one whole image.
 * The strip drawer turns the current frame into an offset along the strip and adds it to the
 * source of a draw and to the point of a hit test, so both look at the same pixels. The current
 * indexes are stored unchecked, and the catalog treats a bad one as an empty slot. Setters that
 * change what is shown store the new value first and then announce a redraw.
 */
#include "graphics/CMultiFilmStripDrawer.h"

#include <algorithm>

#include "graphics/ISimple2DRegion.h"

namespace Orvex::Graphics {

namespace {

Core::C2DRectangle AreaOf(ISimple2DRegion const* clip, Core::C2DSize const& size)
{
    return clip != nullptr ? clip->GetBounds() : Core::C2DRectangle(0, 0, size.width, size.height);
}

// Width and height are maximised separately, so the result may fit no single image: 10 by 40 and
// 30 by 20 give 30 by 40. Empty slots add nothing.
Core::C2DSize LargestSize(CImageCatalog const& catalog)
{
    Core::C2DSize largest(0, 0);
    for (int i = 0; i < catalog.GetImageCount(); ++i)
    {
        const Core::C2DSize size = catalog.GetImageSize(i);
        largest.width = std::max(largest.width, size.width);
        largest.height = std::max(largest.height, size.height);
    }
    return largest;
}

} // namespace

Core::C2DPoint CMultiFilmStripDrawer::GetFrameOffset() const
{
    const Core::C2DSize size = m_strips.GetImageSize(m_currentStrip);
    // 64-bit product: a tall strip times a large frame number leaves 32 bits.
    const long long side = m_vertical ? size.height : size.width;
    // Multiplying before dividing spreads the remainder over the strip. For a side of 100 with 7
    // frames, frame 6 starts at 600 / 7 = 85, where a rounded frame size of 14 would give 84.
    const int offset = int(side * m_currentFrame / FrameCount());
    return m_vertical ? Core::C2DPoint(0, offset) : Core::C2DPoint(offset, 0);
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const* clip)
{
    const Core::C2DRectangle area = AreaOf(clip, GetSizeImpl());
    const Core::C2DPoint offset = GetFrameOffset();
    // Only the source moves with the frame. The catalog cuts it to the strip, not to the frame, so
    // an area larger than one frame also shows pixels of the next.
    m_strips.DrawImagePart(m_currentStrip, surface,
                           Core::C2DRectangle(area.x + offset.x, area.y + offset.y, area.width, area.height),
                           Core::C2DPoint(area.x, area.y));
}

bool CMultiFilmStripDrawer::HitTest(Core::C2DPoint const& point)
{
    const Core::C2DPoint offset = GetFrameOffset();
    return m_strips.HitTest(m_currentStrip, Core::C2DPoint(point.x + offset.x, point.y + offset.y), 0.2f,
                            Core::C2DPoint(0, 0));
}

void CMultiFilmStripDrawer::SetCurrentImage(int strip)
{
    if (strip == m_currentStrip)
        return;
    const int previous = m_currentStrip;
    // The index changes even if the pictures match, because transparency and hit tests read the
    // new slot's element.
    m_currentStrip = strip;
    if (m_strips.IsSameImage(previous, strip))
        return;
    const Core::C2DSize size = GetSizeImpl();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CMultiFilmStripDrawer::SetFrame(int frame)
{
    if (frame == m_currentFrame)
        return;
    m_currentFrame = frame;
    const Core::C2DSize size = GetSizeImpl();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CMultiFilmStripDrawer::FitSizeToFrames()
{
    // Vertical strips of 20 by 300 and 24 by 200 with 10 frames give 24 by 30; a remainder is
    // dropped.
    Core::C2DSize size = LargestSize(m_strips);
    if (m_vertical)
        size.height /= FrameCount();
    else
        size.width /= FrameCount();
    SetSizeImpl(size);
}

void CMultiImageDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const* clip)
{
    const Core::C2DRectangle area = AreaOf(clip, GetSizeImpl());
    m_images.DrawImagePart(m_currentImage, surface, area, Core::C2DPoint(area.x, area.y));
}

bool CMultiImageDrawer::HitTest(Core::C2DPoint const& point)
{
    return m_images.HitTest(m_currentImage, point, 0.2f, Core::C2DPoint(0, 0));
}

void CMultiImageDrawer::SetCurrentImage(int index)
{
    if (index == m_currentImage)
        return;
    m_currentImage = index;
    const Core::C2DSize size = GetSizeImpl();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

Core::C2DSize CMultiImageDrawer::GetMaxImageSize() const { return LargestSize(m_images); }

} // namespace Orvex::Graphics
