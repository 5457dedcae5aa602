/*
 * Paints a frame from nine image parts at any box size and hit-tests the same arrangement. Layout
 * turns the box size and the images' sizes into one position and one area per part, which Draw and
 * HitTest then read. Setting an image asks for a redraw but does not lay out again, so a new image
 * size takes effect with the next SetSize.
 */
#include "widgets/gui/CImageGroupBoxGraphics.h"

#include <algorithm>
#include <memory>

#include "core/C2DRectangle.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

// Half-open on both axes, so adjoining rectangles share no pixel and an empty one holds no point:
// x = 10 with width 5 covers 10 to 14.
bool Contains(Core::C2DRectangle const& r, Core::C2DPoint const& p)
{
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

} // namespace

CImageGroupBoxGraphics::CImageGroupBoxGraphics()
{
    // Corners keep the default draw mode, because Layout gives them areas of exactly their image
    // size.
    for (int i = 4; i < kParts; ++i)
        m_parts[i].SetDrawMode(1);
}

void CImageGroupBoxGraphics::SetPartImage(int part, Graphics::ISharedImage const& image,
                                          Graphics::ISharedBitmap const* mouseMask)
{
    if (part < 0 || part >= kParts)
        return;
    m_parts[part].SetImage(image, mouseMask);
    RedrawAll();
}

void CImageGroupBoxGraphics::SetPartAlphaImage(int part, Graphics::ISharedImage const& image,
                                               Graphics::ISharedBitmap const* mouseMask, unsigned char opacity)
{
    if (part < 0 || part >= kParts)
        return;
    m_parts[part].SetAlphaImage(image, mouseMask, opacity);
    RedrawAll();
}

void CImageGroupBoxGraphics::RedrawAll() { redrawEvent.Notify(Core::C2DRectangle(Core::C2DPoint(), GetSize())); }

void CImageGroupBoxGraphics::SetSize(Core::C2DSize const& size)
{
    // Stored first, because Layout reads the size back through GetSize.
    SetSizeImpl(size);
    Layout();
}

void CImageGroupBoxGraphics::Layout()
{
    int w[kParts], h[kParts];
    for (int i = 0; i < kParts; ++i)
    {
        Core::C2DSize const image = m_parts[i].GetImageSize();
        w[i] = image.width;
        h[i] = image.height;
        m_parts[i].SetSize(image);
    }
    Core::C2DSize const box = GetSize();
    int const W = box.width, H = box.height;
    auto place = [this](int i, int x, int y, int width, int height) {
        m_positions[i] = Core::C2DPoint(x, y);
        m_areas[i] = Core::C2DSize(width, height);
    };
    place(0, 0, 0, w[0], h[0]);
    place(1, W - w[1], 0, w[1], h[1]);
    place(2, 0, H - h[2], w[2], h[2]);
    place(3, W - w[3], H - h[3], w[3], h[3]);
    // Edges span what the corners beside them leave: W = 100 with corners 10 and 15 wide puts the
    // top edge at x = 10 with width 75. The clamp to 0 makes Draw skip an edge when the corners
    // use up the box.
    place(4, w[0], 0, std::max(0, W - w[0] - w[1]), h[4]);
    place(5, 0, h[0], w[5], std::max(0, H - h[0] - h[2]));
    place(6, W - w[6], h[1], w[6], std::max(0, H - h[1] - h[3]));
    place(7, w[2], H - h[7], std::max(0, W - w[2] - w[3]), h[7]);
    // The centre is bounded by the thickness of the edges, not by the corner sizes.
    place(8, w[5], h[4], std::max(0, W - w[5] - w[6]), std::max(0, H - h[4] - h[7]));
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip)
{
    Core::C2DSize const size = GetSize();
    Graphics::CSimple2DRegion const whole(Core::C2DRectangle(0, 0, size.width, size.height));
    Graphics::ISimple2DRegion const& region = clip != nullptr ? *clip : whole;
    for (int i = 0; i < kParts; ++i)
    {
        Core::C2DPoint const at = m_positions[i];
        surface.SetOrigin(at);
        // The intersection changes the region in place, so each part cuts its own copy and the
        // caller's clip stays whole.
        std::unique_ptr<Graphics::ISimple2DRegion> part(region.Clone());
        part->IntersectRectangle(Core::C2DRectangle(at, m_areas[i]));
        if (!part->IsEmpty())
        {
            // The cut is made in box coordinates but the part draws from its own corner: for a
            // part at (25, 20) the box point (30, 20) becomes (5, 0).
            part->Offset(Core::C2DPoint(-at.x, -at.y));
            m_parts[i].Draw(surface, part.get());
        }
        // Takes the shift back before the next part, also when nothing was drawn.
        surface.SetOrigin(Core::C2DPoint(-at.x, -at.y));
    }
}

bool CImageGroupBoxGraphics::HitTest(Core::C2DPoint const& point)
{
    for (int i = 0; i < kParts; ++i)
    {
        if (!Contains(Core::C2DRectangle(m_positions[i], m_areas[i]), point))
            continue;
        Core::C2DPoint local = point;
        local += Core::C2DPoint(-m_positions[i].x, -m_positions[i].y);
        // A miss moves on to the next part, since areas can overlap in a small box.
        if (m_parts[i].HitTest(local))
            return true;
    }
    return false;
}

bool CImageGroupBoxGraphics::IsTransparent() const
{
    for (Graphics::CImageGraphics const& part : m_parts)
        if (part.IsTransparent())
            return true;
    return false;
}

} // namespace Orvex::DataModel::GUIWidgets
