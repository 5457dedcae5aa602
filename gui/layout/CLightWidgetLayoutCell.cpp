/*
 * Ties a group cell to a widget in both directions: the widget's graphics size supplies the
 * requested size, and placing the cell writes position, size and visibility back to the widget.
 * m_widgetVisible keeps what the caller wants apart from what is shown, so a widget hidden along
 * with its cell comes back when the cell is displayed and placed again.
 */
#include "gui/layout/CLightWidgetLayoutCell.h"

#include "core/I2DGraphics.h"
#include "gui/ILightWidget.h"

namespace Orvex::GUI {

namespace {

Core::C2DSize GraphicsSize(ILightWidget* widget)
{
    Graphics::I2DGraphics const* graphics = widget->GetConstGraphics();
    return graphics != nullptr ? graphics->GetSize() : Core::C2DSize();
}

} // namespace

CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget* widget, int hMargin, int vMargin, int spacing,
                                               Layout::ELayoutType type)
    : CGroupLayoutCell(GraphicsSize(widget).width, GraphicsSize(widget).height, hMargin, vMargin, spacing, type),
      m_widget(widget), m_widgetVisible(widget->IsVisible())
{
    SetAutoSize(false);
}

void CLightWidgetLayoutCell::SetRequestedSize(Core::C2DSize const& size)
{
    // Marked first: the re-layout this may start comes back through UpdateSize.
    m_requestedSizeSet = true;
    CGroupLayoutCell::SetRequestedSize(size);
}

void CLightWidgetLayoutCell::UpdateSize()
{
    if (!m_requestedSizeSet)
        SetRequestedSize(GraphicsSize(m_widget));
    CGroupLayoutCell::UpdateSize();
}

void CLightWidgetLayoutCell::Place(Core::C2DPoint const& point)
{
    m_widget->SetVisible(IsDisplayed() && m_widgetVisible);
    m_widget->SetPosition(point);
    if (Graphics::I2DGraphics* graphics = m_widget->GetGraphics())
        graphics->SetSize(GetSize());
    // Child light widgets are positioned in this widget's coordinates.
    CGroupLayoutCell::Place(Core::C2DPoint(0, 0));
    // Replaces the (0, 0) given to the group's Place. Otherwise the next Relayout would move the
    // widget to its host's corner.
    StorePosition(point);
}

void CLightWidgetLayoutCell::SetWidgetVisible(bool visible)
{
    m_widgetVisible = visible;
    m_widget->SetVisible(visible && IsDisplayed());
}

} // namespace Orvex::GUI
