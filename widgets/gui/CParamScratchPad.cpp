/*
 * Joins a widget with nothing to draw to three parameters: the mouse and keyboard controls hold
 * pointers to the same m_x, m_y and m_z, and the setters write to both so that drags and keys keep
 * one scale.
 */
#include "widgets/gui/CParamScratchPad.h"

#include <climits>

namespace Orvex::DataModel::GUIWidgets {

// The base's targets are named explicitly because the plain virtual call would return m_mouse or
// m_keyboard and chain each to itself.
CParamScratchPad::CParamScratchPad(Controls::IParamControl::TParam& x, Controls::IParamControl::TParam& y,
                                   Controls::IParamControl::TParam& z)
    : m_x(x), m_y(y), m_z(z), m_mouse(GUI::CLightWidget::GetDefaultMouseTarget(), *this, &m_x, &m_y, &m_z),
      m_keyboard(GUI::CLightWidget::GetDefaultKeyboardTarget(), *this, &m_x, &m_y, &m_z)
{
    ConnectGraphicsEvents();
    SetAutoFocus(true);
}

CParamScratchPad::~CParamScratchPad() { DisconnectGraphicsEvents(); }

void CParamScratchPad::SetXPixelRange(int pixels)
{
    m_mouse.SetXPixelRange(float(pixels));
    m_keyboard.SetXPixelRange(float(pixels));
}

void CParamScratchPad::SetYPixelRange(int pixels)
{
    m_mouse.SetYPixelRange(float(pixels));
    m_keyboard.SetYPixelRange(float(pixels));
}

void CParamScratchPad::SetZPixelRange(int pixels)
{
    m_mouse.SetZPixelRange(float(pixels));
    m_keyboard.SetZPixelRange(float(pixels));
}

int CParamScratchPad::RoundRange(float pixels)
{
    // Bounds are tested before the cast, which is undefined outside int: 40.0 becomes 40.5 and
    // truncates to 40, while 2^31 returns INT_MAX.
    const float rounded = pixels + 0.5f;
    if (rounded >= 2147483648.0f)
        return INT_MAX;
    if (rounded <= -2147483648.0f)
        return INT_MIN;
    return int(rounded);
}

void CParamScratchPad::SetZEnabled(bool enabled)
{
    m_mouse.SetZEnabled(enabled);
    m_keyboard.SetZEnabled(enabled);
}

} // namespace Orvex::DataModel::GUIWidgets
