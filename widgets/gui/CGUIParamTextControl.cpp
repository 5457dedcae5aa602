#include "widgets/gui/CGUIParamTextControl.h"

#include "gui/NativeServices.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIParamTextControl::CGUIParamTextControl(Controls::IParamControl::TParam& param, bool transparent,
                                           Controls::EParamBinding binding)
    : m_control(param, binding), m_textViewer(param, binding), m_state(*this), m_graphics(m_textViewer, m_state),
      m_mouse(GUI::CLightWidget::GetDefaultMouseTarget(), *this, m_state, m_control),
      m_keyboard(GUI::CLightWidget::GetDefaultKeyboardTarget(), *this, m_control)
{
    SetAutoFocus(true);
    SetAcceptsMouse(true);
    ConnectGraphicsEvents();
    Graphics::CTextDrawer& drawer = m_graphics.GetTextDrawer();
    drawer.SetTransparent(transparent);
    drawer.SetBackgroundColor(GUI::GetSystemColor(2));
    drawer.SetTextColor(GUI::GetSystemColor(0));
}

CGUIParamTextControl::~CGUIParamTextControl() { DisconnectGraphicsEvents(); }

void CGUIParamTextControl::SetPixelRange(int pixels)
{
    m_mouse.SetPixelRange(pixels);
    m_keyboard.SetPixelRange(pixels);
}

} // namespace Orvex::DataModel::GUIWidgets
