#include "widgets/gui/CGUIInvisibleParamToggleSwitch.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Controls::IParamControl::TParam& param,
                                                               Controls::EParamBinding binding)
    : m_control(param, binding), m_state(*this),
      m_user(GUI::CLightWidget::GetDefaultMouseTarget(), GUI::CLightWidget::GetDefaultKeyboardTarget(), *this,
             m_control, m_state)
{
    SetAutoFocus(true);
    ConnectGraphicsEvents();
}

CGUIInvisibleParamToggleSwitch::~CGUIInvisibleParamToggleSwitch() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
