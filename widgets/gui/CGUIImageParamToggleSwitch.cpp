/*
 * Builds a switch whose picture and parameter are separate: the drawer sees only m_state, the
 * parameter sits behind m_control, and m_user is given both.
 */
#include "widgets/gui/CGUIImageParamToggleSwitch.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Controls::IParamControl::TParam& param,
                                                       Controls::EParamBinding binding)
    : m_control(param, binding), m_state(*this), m_graphics(m_state),
      m_user(GUI::CLightWidget::GetDefaultMouseTarget(), GUI::CLightWidget::GetDefaultKeyboardTarget(), *this,
             m_control, m_state)
{
    SetAutoFocus(true);
    // Only the minimum and the maximum.
    m_control.SetPositionsCount(2);
    ConnectGraphicsEvents();
}

CGUIImageParamToggleSwitch::~CGUIImageParamToggleSwitch() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
