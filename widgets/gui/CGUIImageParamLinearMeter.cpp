#include "widgets/gui/CGUIImageParamLinearMeter.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Controls::IParamViewer::TConstParam& param)
    : m_viewer(param), m_graphics(m_viewer, GetState())
{
    m_graphics.UpdateState();
    m_graphics.UpdatePosition();
    SetAcceptsMouse(false);
    ConnectGraphicsEvents();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
