/*
 * Builds a knob whose drawer, mouse control and keyboard control work on the same parameter
 * control.
 */
#include "widgets/gui/CGUIImageParamKnob.h"

namespace Orvex::DataModel::GUIWidgets {

// The base class qualification matters: an unqualified call would reach this class's overrides and
// hand m_mouse and m_keyboard their own addresses.
CGUIImageParamKnob::CGUIImageParamKnob(Controls::IParamControl::TParam& param, Controls::EParamBinding binding)
    : m_control(param, binding), m_state(*this), m_graphics(m_control, m_state),
      m_mouse(GUI::CLightWidget::GetDefaultMouseTarget(), *this, m_state, m_control),
      m_keyboard(GUI::CLightWidget::GetDefaultKeyboardTarget(), *this, m_control)
{
    ConnectGraphicsEvents();
    SetAutoFocus(true);
    // Two frames, two positions: the minimum and the maximum.
    m_graphics.SetImagesCount(2);
}

CGUIImageParamKnob::~CGUIImageParamKnob() { DisconnectGraphicsEvents(); }

// Each input control keeps its own range, so both are set to keep drags and keys in step.
void CGUIImageParamKnob::SetPixelRange(int pixels)
{
    m_mouse.SetPixelRange(pixels);
    m_keyboard.SetPixelRange(pixels);
}

} // namespace Orvex::DataModel::GUIWidgets
