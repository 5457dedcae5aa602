/*
 * Makes a clickable area run an action, with one input control for mouse and keyboard and a
 * binding between holder and widget.
 */
#include "widgets/gui/CGUIInvisibleActionButton.h"

#include "datamodel/IConstAction.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIInvisibleActionButton::CGUIInvisibleActionButton(Objects::IConstAction* action)
    : m_holder(*action), m_state(*this),
      m_control(GUI::CLightWidget::GetDefaultMouseTarget(), GUI::CLightWidget::GetDefaultKeyboardTarget(), *this,
                m_holder, m_state),
      m_binding(m_holder, *this)
{
    ConnectGraphicsEvents();
    m_binding.Start();
    SetAutoFocus(true);
}

CGUIInvisibleActionButton::~CGUIInvisibleActionButton()
{
    // Both steps need live members, which are destroyed only after this body ends.
    DisconnectGraphicsEvents();
    m_binding.Stop();
}

} // namespace Orvex::DataModel::GUIWidgets
