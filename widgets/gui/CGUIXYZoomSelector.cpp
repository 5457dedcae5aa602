/*
 * Turns a rubber-band drag over a graph into zoom and offset parameters. The mouse control
 * receives the events, shows the band through the graphics object and reaches the parameters
 * through the widget's controls. A left press opens edits on both zooms and both offsets, dragging
 * reshapes the band, and the release computes the new view, ends the edits and hides the band.
 * Pixel y grows downwards while parameter positions grow upwards, so the vertical formulas are
 * mirrored.
 */
#include "widgets/gui/CGUIXYZoomSelector.h"

#include <algorithm>

#include "graphics/IDrawSurface.h"
#include "gui/EventIndexes.h"
#include "gui/IMouseEvent.h"
#include "widgets/gui/PlotGeometry.h"

namespace Orvex::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
    : m_forwardCommand(this, &CGUIXYZoomSelectorGraphics::ForwardRedraw)
{
    m_outline.SetSize(Core::C2DSize(0, 0));
    m_outline.GetRedrawEvent().ConnectRef(m_forwardCommand);
}

// The outline outlives the command, which is declared after it, so the connection has to go first.
CGUIXYZoomSelectorGraphics::~CGUIXYZoomSelectorGraphics() { m_outline.GetRedrawEvent().Disconnect(&m_forwardCommand); }

void CGUIXYZoomSelectorGraphics::SetBandRectangle(C2DRectangle const& band)
{
    // Taken before the members change, since the old area must still be announced to erase the
    // band there.
    const C2DRectangle old = GetBandRectangle();
    const bool moved = band.x != m_bandPosition.x || band.y != m_bandPosition.y;
    const Core::C2DSize size(std::max(band.width, 0), std::max(band.height, 0));
    const bool resized = size != m_outline.GetSize();
    if (!moved && !resized)
        return;
    if (moved)
        m_bandPosition = C2DPoint(band.x, band.y);
    if (resized)
        m_outline.SetSize(size);
    redrawEvent.Notify(old);
    redrawEvent.Notify(band);
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    // The outline draws from its own origin, so the surface is shifted to the band and then
    // restored for later drawing.
    surface.SaveState();
    surface.SetOrigin(m_bandPosition);
    m_outline.Draw(surface, nullptr);
    surface.RestoreState();
}

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next,
                                                               Graphics::IConst2DSize const& size,
                                                               Controls::CParamControl& x, Controls::CParamControl& y,
                                                               CGUIXYZoomSelector& widget)
    : GUI::CMouseTarget(next), m_size(&size), m_x(&x), m_y(&y), m_widget(&widget)
{
}

void CGUIXYZoomSelectorMouseControl::FollowPointer(GUI::IMouseEvent const& event)
{
    const Core::C2DSize size = m_size->GetSize();
    const C2DPoint p = event.GetPosition();
    // Outside the pad both controls keep their last position, even during a drag.
    if (p.x < 0 || p.x >= size.width || p.y < 0 || p.y >= size.height)
        return;
    // The last pixel stands for position 1: at width 101, x = 50 gives 0.5. A one-pixel side would
    // divide by zero and is skipped.
    if (size.width > 1)
        m_x->SetPosition(float(p.x) / float(size.width - 1));
    if (size.height > 1)
        m_y->SetPosition(float(size.height - 1 - p.y) / float(size.height - 1));
}

// Each call must be matched by one EndZoomEdits, since both cover the same four controls.
void CGUIXYZoomSelectorMouseControl::BeginZoomEdits()
{
    m_widget->GetXZoomControl().BeginEdit();
    m_widget->GetYZoomControl().BeginEdit();
    m_widget->GetXOffsetControl().BeginEdit();
    m_widget->GetYOffsetControl().BeginEdit();
}

void CGUIXYZoomSelectorMouseControl::ResetZooms()
{
    m_widget->GetXZoomControl().ResetToDefault();
    m_widget->GetYZoomControl().ResetToDefault();
    m_widget->GetXOffsetControl().ResetToDefault();
    m_widget->GetYOffsetControl().ResetToDefault();
}

void CGUIXYZoomSelectorMouseControl::EndZoomEdits()
{
    m_widget->GetXZoomControl().EndEdit();
    m_widget->GetYZoomControl().EndEdit();
    m_widget->GetXOffsetControl().EndEdit();
    m_widget->GetYOffsetControl().EndEdit();
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    if (event.IsModifierDown(GUI::kOptionModifier))
    {
        // The whole gesture completes within the press. m_dragging stays false, so the release
        // does not end the edits again.
        BeginZoomEdits();
        ResetZooms();
        EndZoomEdits();
    }
    else
    {
        m_dragging = true;
        m_start = event.GetPosition();
        m_widget->GetBandGraphics().SetBandRectangle(C2DRectangle(m_start, m_start));
        BeginZoomEdits();
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(GUI::IMouseEvent const& event)
{
    if (m_dragging)
    {
        // Dragging up or left gives negative sides, which SetBandRectangle would cut to 0, hence
        // the Normalize.
        C2DRectangle band(m_start, event.GetPosition());
        m_widget->GetBandGraphics().SetBandRectangle(band.Normalize());
    }
    FollowPointer(event);
    CMouseTarget::OnMouseDrag(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseHover(GUI::IMouseEvent const& event)
{
    FollowPointer(event);
    CMouseTarget::OnMouseHover(event);
}

void CGUIXYZoomSelectorMouseControl::Zoom(C2DPoint end)
{
    const int width = m_size->GetSize().width;
    const int height = m_size->GetSize().height;
    // The current view is read before the zoom parameters are written, because the formulas below
    // convert from the old view.
    const float zx = m_x->GetZoom();
    const float ox = m_x->GetZoomOffset();
    const float zy = m_y->GetZoom();
    const float oy = m_y->GetZoomOffset();
    // The display extent of the parameters' whole ranges.
    auto clamp = [](int v, float low, float high) {
        int lo = 0;
        int hi = 0;
        Plot::ToPixel(low, lo);
        Plot::ToPixel(high, hi);
        return std::max(lo, std::min(v, hi));
    };
    // When zoomed in, the range extends past the pad: width 101, zoom 2 and offset 0.5 allow x
    // from -50 to 150. At zoom 1 the limits are 0 and 100.
    end.x = clamp(end.x, float(width - 1) * (1.0f - zx) * ox, ((1.0f - zx) * ox + zx) * float(width - 1));
    end.y = clamp(end.y, (1.0f - zy) * (1.0f - oy) * float(height - 1),
                  ((1.0f - zy) * (1.0f - oy) + zy) * float(height - 1));
    C2DRectangle band(m_start, end);
    band.Normalize();
    m_widget->GetBandGraphics().SetBandRectangle(band);
    // A side of at most one pixel keeps factor 1, which avoids dividing by zero and lets a plain
    // click leave the zoom factor alone.
    const float kx = band.width > 1 ? float(width) / float(band.width) : 1.0f;
    const float ky = band.height > 1 ? float(height) / float(band.height) : 1.0f;
    auto& xZoom = m_widget->GetXZoomControl().GetParam();
    auto& yZoom = m_widget->GetYZoomControl().GetParam();
    xZoom.SetValue(zx * kx);
    yZoom.SetValue(zy * ky);
    // Read back so that the offsets are computed from the zoom the parameter actually holds.
    const float newZx = xZoom.GetValue();
    const float newZy = yZoom.GetValue();
    // At zoom 1 the whole range is visible, so the offset has no effect and its formula would
    // divide by zero.
    if (newZx != 1.0f)
    {
        const float cx = float((band.x + band.width) + band.x) * 0.5f / float(width - 1);
        // Converts the band's centre from the old view to a place in the whole range, then solves
        // for the offset that puts it mid-view. With qx 0.3 and new zoom 5, (1.5 - 0.5) / 4 gives
        // 0.25, which shows 0.2 to 0.4.
        const float qx = ((zx - 1.0f) * ox + cx) / zx;
        m_widget->GetXOffsetControl().GetParam().SetValue((qx * newZx - 0.5f) / (newZx - 1.0f));
    }
    if (newZy != 1.0f)
    {
        // The negative divisor plus 1 flips the axis: at height 101, a centre at pixel 30 gives
        // 0.7.
        const float cy = float((band.y + band.height) + band.y) * 0.5f / float(1 - height) + 1.0f;
        const float qy = ((zy - 1.0f) * oy + cy) / zy;
        m_widget->GetYOffsetControl().GetParam().SetValue((qy * newZy - 0.5f) / (newZy - 1.0f));
    }
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    if (m_dragging)
    {
        m_dragging = false;
        const Core::C2DSize size = m_size->GetSize();
        // Smaller pads would divide by zero in Zoom; the edits below are still ended.
        if (size.width > 1 && size.height > 1)
            Zoom(event.GetPosition());
        EndZoomEdits();
        m_widget->GetBandGraphics().SetBandRectangle(C2DRectangle(event.GetPosition(), Core::C2DSize(0, 0)));
    }
    CMouseTarget::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(GUI::IMouseEvent const& event)
{
    // The edits open at the press, but the reset waits for the release, which also closes them.
    BeginZoomEdits();
    CMouseTarget::OnRightButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(GUI::IMouseEvent const& event)
{
    ResetZooms();
    EndZoomEdits();
    CMouseTarget::OnRightButtonUp(event);
}

// The qualified call fetches the base class's mouse target; the override would return
// m_mouseControl itself as its own successor. Arguments pair zoom and offset per axis, whereas the
// members group zooms before offsets.
CGUIXYZoomSelector::CGUIXYZoomSelector(TParam& x, TParam& y, TParam& xZoom, TParam& xOffset, TParam& yZoom,
                                       TParam& yOffset)
    : m_x(x), m_y(y), m_xZoom(xZoom), m_yZoom(yZoom), m_xOffset(xOffset), m_yOffset(yOffset),
      m_mouseControl(CLightWidget::GetDefaultMouseTarget(), m_graphics, m_x, m_y, *this)
{
    ConnectGraphicsEvents();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
