/*
 * Couples a parameter control and a pushable state to one user control for mouse and keyboard.
 */
#include "widgets/gui/CGUIInvisibleParamButton.h"

namespace Orvex::DataModel::GUIWidgets {

// The qualified calls fetch the base widget's targets, so m_user is built on those and not on an
// override of this class.
CGUIInvisibleParamButton::CGUIInvisibleParamButton(Controls::IParamControl::TParam& param,
                                                   Controls::EParamBinding binding)
    : m_control(param, binding), m_state(*this),
      m_user(GUI::CLightWidget::GetDefaultMouseTarget(), GUI::CLightWidget::GetDefaultKeyboardTarget(), *this,
             m_control, m_state)
{
    SetAutoFocus(true);
    ConnectGraphicsEvents();
}

CGUIInvisibleParamButton::~CGUIInvisibleParamButton() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
