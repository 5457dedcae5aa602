/*
 * Feeds a parameter viewer and the widget's own state into a meter drawer that takes no mouse
 * input.
 */
#include "widgets/gui/CGUIImageParamLinearMeter.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Controls::IParamViewer::TConstParam& param,
                                                     Controls::EParamBinding binding)
    : m_viewer(param, binding), m_graphics(m_viewer, GetState())
{
    // State and position are brought up to date once by hand, before the graphics events are
    // connected.
    m_graphics.UpdateState();
    m_graphics.UpdatePosition();
    SetAcceptsMouse(false);
    ConnectGraphicsEvents();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
