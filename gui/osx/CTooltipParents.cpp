#include "gui/CLightWidget.h"
#include "gui/ILightWidget.h"
#include "gui/IWidget.h"
#include "gui/IWindow.h"
#include "gui/osx/CTooltipBase.h"

namespace Orvex::GUI::Widgets {

// The window and light-widget parents of a tool tip. In a light widget the rectangle lives in
// the host's view, over the part of the light widget that its ancestors do not clip.

bool CTooltipBase::CreateInLightWidget(ILightWidget& parent)
{
    Detach();
    m_parentLightWidget = &parent;
    bool const hosted = parent.GetHostWidget() != nullptr;
    Register();
    // Followed also without a host: the next size change registers once there is one.
    parent.GetSizeChangedEvent().ConnectRef(m_geometryCommand);
    return hosted;
}

bool CTooltipBase::CreateInWindow(IWindow& window)
{
    IWidget* content = window.GetContentWidget();
    return content != nullptr && CreateInWidget(*content);
}

bool CTooltipBase::LightWidgetHit(Core::C2DPoint const& point)
{
    Core::C2DPoint const origin = m_parentLightWidget->GetPositionInWindow();
    Core::C2DSize const size = m_parentLightWidget->GetSize();
    bool const inside = point.x >= origin.x && point.x < origin.x + size.width && point.y >= origin.y &&
                        point.y < origin.y + size.height;
    // A hidden light widget, or one in a hidden parent, shows no tip over what is seen there.
    return inside && m_parentLightWidget->IsShown() &&
           m_parentLightWidget->HitTest(Core::C2DPoint(point.x - origin.x, point.y - origin.y));
}

void* CTooltipBase::LightWidgetHostView() const
{
    IWidget* host = m_parentLightWidget ? m_parentLightWidget->GetHostWidget() : nullptr;
    return host ? host->GetNativeView() : nullptr;
}

bool CTooltipBase::LightWidgetArea(Core::C2DRectangle& area) const
{
    if (m_parentLightWidget == nullptr || m_parentLightWidget->GetHostWidget() == nullptr)
        return false;
    area = GetLightWidgetClippedRectangle(m_parentLightWidget);
    return true;
}

void CTooltipBase::DetachLightWidget()
{
    if (m_parentLightWidget != nullptr)
        m_parentLightWidget->GetSizeChangedEvent().Disconnect(&m_geometryCommand);
}

} // namespace Orvex::GUI::Widgets
