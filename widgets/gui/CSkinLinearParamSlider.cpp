/*
 * Ties the parts of an image slider together: one control serves the drawer and both input
 * targets, and a size change of the track runs UpdatePixelRange, which passes the new travel to
 * mouse and keyboard alike.
 */
#include "widgets/gui/CSkinLinearParamSlider.h"

#include <algorithm>

namespace Orvex::DataModel::GUIWidgets {

CSkinLinearParamSlider::CSkinLinearParamSlider(Controls::IParamControl::TParam& param, Controls::EParamBinding binding)
    : m_control(param, binding), m_state(*this), m_graphics(m_control, GetState()),
      m_mouse(GUI::CLightWidget::GetDefaultMouseTarget(), *this, m_state, m_control, m_graphics),
      m_keyboard(GUI::CLightWidget::GetDefaultKeyboardTarget(), *this, m_control),
      m_pixelRangeCommand(this, &CSkinLinearParamSlider::UpdatePixelRange)
{
    // The drawer only connects to later changes, so its first picture and position are fetched
    // here.
    m_graphics.UpdateState();
    m_graphics.UpdatePosition();
    SetAutoFocus(true);
    ConnectGraphicsEvents();
    m_graphics.GetTrackDrawer().GetSizeChangedEvent().ConnectRef(m_pixelRangeCommand);
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
    DisconnectGraphicsEvents();
    // m_pixelRangeCommand is destroyed before m_graphics, so the track's event must let go of it
    // here.
    m_graphics.GetTrackDrawer().GetSizeChangedEvent().Disconnect(&m_pixelRangeCommand);
}

void CSkinLinearParamSlider::SetHorizontal(bool horizontal)
{
    m_graphics.GetTrackDrawer().SetHorizontal(horizontal);
    m_mouse.SetHorizontal(horizontal);
}

void CSkinLinearParamSlider::SetPixelRange(int pixels)
{
    m_mouse.SetPixelRange(pixels);
    m_keyboard.SetPixelRange(pixels);
}

void CSkinLinearParamSlider::UpdatePixelRange()
{
    CMultiBitmapLinearDrawer& track = m_graphics.GetTrackDrawer();
    const Core::C2DSize size = track.GetSize();
    // A track 200 pixels long with margins of 10 and 15 gives a travel of 175.
    const int length = track.IsHorizontal() ? size.width : size.height;
    // Margins longer than the track leave no travel, not a reversed one.
    SetPixelRange(std::max(0, length - track.GetMarginBefore() - track.GetMarginAfter()));
}

} // namespace Orvex::DataModel::GUIWidgets
