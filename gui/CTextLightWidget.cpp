#include "gui/CTextLightWidget.h"

#include "gui/NativeServices.h"

namespace Orvex::GUI::LightWidgets {

CTextLightWidget::CTextLightWidget(bool transparent) : m_text(""), m_drawer(m_text)
{
    m_drawer.SetTransparent(transparent);
    m_drawer.SetBackgroundColor(GetSystemColor(2));
    m_drawer.SetTextColor(GetSystemColor(0));
    ConnectGraphicsEvents();
}

// Done here because m_drawer is destroyed before the base class destructor runs, which would be
// too late to disconnect.
CTextLightWidget::~CTextLightWidget() { DisconnectGraphicsEvents(); }

} // namespace Orvex::GUI::LightWidgets
