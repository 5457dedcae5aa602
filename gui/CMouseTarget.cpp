/*
 * Relays mouse events along a chain of targets: each method hands its event, by reference and
 * unchanged, to the same method of m_next. The event travels on until a target handles it without
 * calling further or a link has no successor. A derived class overrides the events it wants and
 * calls the base version when the rest of the chain should see them too.
 */
#include "gui/CMouseTarget.h"

namespace Orvex::GUI {

void CMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
    // The chain must not lead back to this target: every link calls the next one synchronously, so
    // a ring would recurse without end.
    if (m_next)
        m_next->OnLeftButtonDown(event);
}

void CMouseTarget::OnLeftButtonUp(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnLeftButtonUp(event);
}

void CMouseTarget::OnLeftClick(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnLeftClick(event);
}

void CMouseTarget::OnLeftDoubleClick(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnLeftDoubleClick(event);
}

void CMouseTarget::OnRightButtonDown(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnRightButtonDown(event);
}

void CMouseTarget::OnRightButtonUp(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnRightButtonUp(event);
}

void CMouseTarget::OnRightClick(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnRightClick(event);
}

void CMouseTarget::OnRightDoubleClick(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnRightDoubleClick(event);
}

void CMouseTarget::OnMouseEnter(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnMouseEnter(event);
}

void CMouseTarget::OnMouseHover(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnMouseHover(event);
}

void CMouseTarget::OnMouseMove(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnMouseMove(event);
}

void CMouseTarget::OnMouseLeave(IEvent const& event)
{
    if (m_next)
        m_next->OnMouseLeave(event);
}

void CMouseTarget::OnMouseDrag(IMouseEvent const& event)
{
    if (m_next)
        m_next->OnMouseDrag(event);
}

void CMouseTarget::OnMouseWheel(IMouseWheelEvent const& event)
{
    if (m_next)
        m_next->OnMouseWheel(event);
}

} // namespace Orvex::GUI
