/*
 * Turns the hovering mouse's pixel into positions for two parameter controls, then hands the event
 * to the base class. The size is read on each event, so a resize counts at once.
 */
#include "widgets/gui/CMouseCoordinatesMouseControl.h"

#include "core/IConst2DSize.h"
#include "gui/IMouseEvent.h"
#include "widgets/controls/IParamControl.h"

namespace Orvex::DataModel::GUIWidgets {

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* next,
                                                             Graphics::IConst2DSize const& size,
                                                             Controls::IParamControl* x, Controls::IParamControl* y)
    : GUI::CMouseTarget(next), m_size(size), m_x(x), m_y(y)
{
}

void CMouseCoordinatesMouseControl::OnMouseHover(GUI::IMouseEvent const& event)
{
    Core::C2DSize const size = m_size.GetSize();
    Core::C2DPoint const p = event.GetPosition();
    if (p.x >= 0 && p.x < size.width && p.y >= 0 && p.y < size.height)
    {
        // Dividing by width - 1 lets the last pixel reach exactly 1: width 101 and p.x = 50 give
        // 0.5. A width of 1 would divide by zero.
        if (size.width > 1)
            m_x->SetPosition(float(p.x) / float(size.width - 1));
        if (size.height > 1)
            m_y->SetPosition(float(size.height - 1 - p.y) / float(size.height - 1));
    }
    GUI::CMouseTarget::OnMouseHover(event);
}

} // namespace Orvex::DataModel::GUIWidgets
