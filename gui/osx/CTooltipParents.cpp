#include "gui/osx/CTooltipBase.h"

namespace Orvex::GUI::Widgets {

// Interim: light widgets and windows are not in the toolkit yet.
bool CTooltipBase::CreateInLightWidget(ILightWidget&)
{
    Detach();
    return false;
}

bool CTooltipBase::CreateInWindow(IWindow&)
{
    Detach();
    return false;
}

bool CTooltipBase::LightWidgetHit(Core::C2DPoint const&) { return false; }
void* CTooltipBase::LightWidgetHostView() const { return nullptr; }
bool CTooltipBase::LightWidgetArea(Core::C2DRectangle&) const { return false; }
void CTooltipBase::DetachLightWidget() {}

} // namespace Orvex::GUI::Widgets
