/*
 * Feeds a viewer's position and an enabled-or-disabled state into one film-strip drawer, with no
 * input control and no mouse hits.
 */
#include "widgets/gui/CGUIImageParamMeter.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(Controls::IParamViewer::TConstParam& param, Controls::EParamBinding binding)
    : m_viewer(param, binding), m_state(*this), m_graphics(m_viewer, m_state)
{
    ConnectGraphicsEvents();
    SetAcceptsMouse(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
