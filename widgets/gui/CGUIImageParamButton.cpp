/*
 * Builds a stepping button around one parameter control, which the drawer and the input object
 * share with the pushable state.
 */
#include "widgets/gui/CGUIImageParamButton.h"

namespace Orvex::DataModel::GUIWidgets {

// m_control and m_state must stay declared before m_graphics and m_user, which are built from
// them.
CGUIImageParamButton::CGUIImageParamButton(Controls::IParamControl::TParam& param, Controls::EParamBinding binding)
    : m_control(param, binding), m_state(*this), m_graphics(m_control, m_state),
      m_user(GUI::CLightWidget::GetDefaultMouseTarget(), GUI::CLightWidget::GetDefaultKeyboardTarget(), *this,
             m_control, m_state)
{
    SetAutoFocus(true);
    ConnectGraphicsEvents();
}

CGUIImageParamButton::~CGUIImageParamButton() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
