/*
 * Ties three parameters to one thumb drawer, a mouse control and a keyboard control. The drawer
 * gets only x and y; z reaches just the two input controls. A size or margin change in the drawer
 * fires m_rangesCommand, which passes the new travel to both input controls.
 */
#include "widgets/gui/CGUIImageParamJoystick.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageParamJoystick::CGUIImageParamJoystick(Controls::IParamControl::TParam& x, Controls::IParamControl::TParam& y,
                                               Controls::IParamControl::TParam& z)
    : m_x(x), m_y(y), m_z(z), m_state(*this), m_drawer(m_state, &m_x, &m_y),
      m_mouse(GUI::CLightWidget::GetDefaultMouseTarget(), *this, &m_x, &m_y, &m_z),
      m_keyboard(GUI::CLightWidget::GetDefaultKeyboardTarget(), *this, &m_x, &m_y, &m_z)
{
    ConnectGraphicsEvents();
    m_drawer.GetSizeChangedEvent().ConnectRef(m_rangesCommand);
    m_drawer.GetMarginsChangedEvent().ConnectRef(m_rangesCommand);
    SetAutoFocus(true);
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    DisconnectGraphicsEvents();
    // The command sits on two events and must leave both before it is destroyed as a member.
    m_drawer.GetSizeChangedEvent().Disconnect(&m_rangesCommand);
    m_drawer.GetMarginsChangedEvent().Disconnect(&m_rangesCommand);
}

void CGUIImageParamJoystick::SetZEnabled(bool enabled)
{
    m_mouse.SetZEnabled(enabled);
    m_keyboard.SetZEnabled(enabled);
}

void CGUIImageParamJoystick::UpdatePixelRanges()
{
    // A width of 100 with a horizontal margin of 10 leaves 100 - 2 * 10 = 80 pixels of travel.
    Core::C2DSize const size = m_drawer.GetSize();
    float const x = float(size.width - 2 * m_drawer.GetHMargin());
    float const y = float(size.height - 2 * m_drawer.GetVMargin());
    m_mouse.SetXPixelRange(x);
    m_mouse.SetYPixelRange(y);
    m_keyboard.SetXPixelRange(x);
    m_keyboard.SetYPixelRange(y);
}

} // namespace Orvex::DataModel::GUIWidgets
