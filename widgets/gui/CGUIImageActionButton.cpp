/*
 * Wires an action holder, a visual state, a drawer and an input control into one button. The
 * binding, built from the holder and the widget, runs from the constructor to the destructor.
 */
#include "widgets/gui/CGUIImageActionButton.h"

#include "datamodel/IConstAction.h"

namespace Orvex::DataModel::GUIWidgets {

// action is dereferenced at once to build m_holder, so it must not be null.
CGUIImageActionButton::CGUIImageActionButton(Objects::IConstAction* action)
    : m_holder(*action), m_state(*this), m_drawer(m_state),
      m_control(GUI::CLightWidget::GetDefaultMouseTarget(), GUI::CLightWidget::GetDefaultKeyboardTarget(), *this,
                m_holder, m_state),
      m_binding(m_holder, *this)
{
    ConnectGraphicsEvents();
    m_binding.Start();
    SetAutoFocus(true);
}

CGUIImageActionButton::~CGUIImageActionButton()
{
    DisconnectGraphicsEvents();
    m_binding.Stop();
}

} // namespace Orvex::DataModel::GUIWidgets
