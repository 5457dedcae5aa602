/*
 * Connects to its drawer, which must not be null, once it is held, and disconnects before it goes.
 */
#include "gui/CGraphicsLightWidget.h"

namespace Orvex::GUI::LightWidgets {

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned)
    : m_graphics(graphics, owned ? 1 : 0)
{
    ConnectGraphicsEvents();
}

CGraphicsLightWidget::~CGraphicsLightWidget() { DisconnectGraphicsEvents(); }

} // namespace Orvex::GUI::LightWidgets
