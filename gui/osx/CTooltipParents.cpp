#include "gui/CLightWidget.h"
#include "gui/ILightWidget.h"
#include "gui/IWidget.h"
#include "gui/IWindow.h"
#include "gui/osx/CTooltipBase.h"
#include "core/I2WaysIterator.h"

#include <memory>
#include <unordered_map>

namespace Orvex::GUI::Widgets {

namespace {

// The tips created in light widgets, by widget; GUI thread only.
std::unordered_multimap<ILightWidget const*, CTooltipBase*>& LightTips()
{
    static std::unordered_multimap<ILightWidget const*, CTooltipBase*> tips;
    return tips;
}

// The tip of the last drawn widget of the subtree that the point (host coordinates) hits and
// that has one, the widget itself last; null for none. A hidden light widget, or one in a
// hidden parent, shows no tip over what is seen there.
CTooltipBase* TopTipAt(ILightWidget& widget, Core::C2DPoint const& point)
{
    Core::C2DPoint const origin = widget.GetPositionInWindow();
    Core::C2DSize const size = widget.GetSize();
    if (!widget.IsShown() || point.x < origin.x || point.x >= origin.x + size.width || point.y < origin.y ||
        point.y >= origin.y + size.height)
        return nullptr;
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> it(widget.CreateChildrenIterator());
    for (it->Last(); !it->IsDone(); it->Previous())
        if (CTooltipBase* tip = TopTipAt(it->GetCurrentMutable(), point))
            return tip;
    auto const found = LightTips().find(&widget);
    if (found == LightTips().end() || !widget.HitTest(Core::C2DPoint(point.x - origin.x, point.y - origin.y)))
        return nullptr;
    return found->second;
}

} // namespace

// The window and light-widget parents of a tool tip. In a light widget the rectangle lives in
// the host's view, over the part of the light widget that its ancestors do not clip.

bool CTooltipBase::CreateInLightWidget(ILightWidget& parent)
{
    Detach();
    m_parentLightWidget = &parent;
    LightTips().emplace(&parent, this);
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
    if (m_parentLightWidget == nullptr)
        return;
    m_parentLightWidget->GetSizeChangedEvent().Disconnect(&m_geometryCommand);
    auto const range = LightTips().equal_range(m_parentLightWidget);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == this)
        {
            LightTips().erase(it);
            break;
        }
}

CTooltipBase* CTooltipBase::LightWidgetTipOnTop(Core::C2DPoint const& point)
{
    ILightWidget* root = m_parentLightWidget;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    return TopTipAt(*root, point);
}

} // namespace Orvex::GUI::Widgets
