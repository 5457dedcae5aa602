/*
 * Relays widget events to the borrowed default handler, which must outlive this object. The
 * handler is fixed at construction, and a derived class reaches it by calling the base version of
 * a method.
 */
#include "gui/CWidgetEventsTarget.h"

namespace Orvex::GUI {

void CWidgetEventsTarget::OnSize(ISizeEvent const& event)
{
    if (m_defaultHandler)
        m_defaultHandler->OnSize(event);
}

void CWidgetEventsTarget::OnMove(IPositionEvent const& event)
{
    if (m_defaultHandler)
        m_defaultHandler->OnMove(event);
}

void CWidgetEventsTarget::OnEnable(IEnableEvent const& event)
{
    if (m_defaultHandler)
        m_defaultHandler->OnEnable(event);
}

void CWidgetEventsTarget::OnShow(IEvent const& event)
{
    if (m_defaultHandler)
        m_defaultHandler->OnShow(event);
}

bool CWidgetEventsTarget::OnCreate(IWindowCreateEvent const& event)
{
    // Without a handler the left side is already true and nothing is called; with one, its false
    // reaches the caller.
    return m_defaultHandler == nullptr || m_defaultHandler->OnCreate(event);
}

void CWidgetEventsTarget::OnDestroy(IEvent const& event)
{
    if (m_defaultHandler)
        m_defaultHandler->OnDestroy(event);
}

void CWidgetEventsTarget::OnMovedToWindow(IEvent const& event)
{
    if (m_defaultHandler)
        m_defaultHandler->OnMovedToWindow(event);
}

} // namespace Orvex::GUI
