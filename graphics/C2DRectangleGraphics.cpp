/*
 * Two drawers that paint one colour into the rectangle from (0, 0) to their size, one as an
 * outline and one as a fill. Changing the colour paints nothing by itself: it notifies the redraw
 * event, and the next Draw picks up the stored colour.
 */
#include "graphics/C2DRectangleGraphics.h"

#include "graphics/IDrawSurface.h"
#include "graphics/ISimple2DRegion.h"

namespace Orvex::Graphics {

namespace {

bool SameColor(CColor const& a, CColor const& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

} // namespace

void C2DRectangleGraphics::Draw(IDrawSurface& surface, ISimple2DRegion const*)
{
    const Core::C2DSize size = GetSizeImpl();
    if (size.width == 0 || size.height == 0)
        return;
    surface.SetTransparentMode(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);
    surface.DrawRectangle(Core::C2DRectangle(0, 0, size.width, size.height));
}

void C2DRectangleGraphics::SetColor(CColor const& color)
{
    if (SameColor(color, m_color))
        return;
    // Stored before the notification, so a listener that draws at once already gets the new
    // colour.
    m_color = color;
    const Core::C2DSize size = GetSizeImpl();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CColorDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const* clip)
{
    const Core::C2DSize size = GetSizeImpl();
    // With a clip, its bounds alone decide the area; the drawer's size is not applied.
    const Core::C2DRectangle area =
        clip != nullptr ? clip->GetBounds() : Core::C2DRectangle(0, 0, size.width, size.height);
    surface.SetFillColor(m_color);
    surface.FillRectangle(area);
}

void CColorDrawer::SetColor(CColor const& color)
{
    if (SameColor(color, m_color))
        return;
    m_color = color;
    const Core::C2DSize size = GetSizeImpl();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

} // namespace Orvex::Graphics
