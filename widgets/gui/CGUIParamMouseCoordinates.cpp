#include "widgets/gui/CGUIParamMouseCoordinates.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Controls::IParamControl::TParam& x,
                                                     Controls::IParamControl::TParam& y)
    : m_x(x), m_y(y), m_mouse(GUI::CLightWidget::GetDefaultMouseTarget(), m_drawer, &m_x, &m_y)
{
    ConnectGraphicsEvents();
}

CGUIParamMouseCoordinates::~CGUIParamMouseCoordinates() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
