/*
 * Listens to its embedded drawer from construction until just before that drawer is destroyed.
 */
#include "gui/CBitmapLightWidget.h"

namespace Orvex::Graphics {

CBitmapLightWidget::CBitmapLightWidget() { ConnectGraphicsEvents(); }

CBitmapLightWidget::~CBitmapLightWidget() { DisconnectGraphicsEvents(); }

} // namespace Orvex::Graphics
