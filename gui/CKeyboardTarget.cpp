/*
 * Forwards keyboard events unchanged to the next target, so that targets form a chain which ends
 * at a null one; a derived class can handle an event and call the method here to pass it on.
 */
#include "gui/CKeyboardTarget.h"

namespace Orvex::GUI {

void CKeyboardTarget::OnKeyDown(IKeyEvent const& event)
{
    if (m_next)
        m_next->OnKeyDown(event);
}

void CKeyboardTarget::OnKeyUp(IKeyEvent const& event)
{
    if (m_next)
        m_next->OnKeyUp(event);
}

void CKeyboardTarget::OnModifierKey(IKeyEvent const& event)
{
    if (m_next)
        m_next->OnModifierKey(event);
}

bool CKeyboardTarget::AcceptsKey() { return m_next != nullptr && m_next->AcceptsKey(); }

void CKeyboardTarget::OnFocusGained(IEvent const& event)
{
    if (m_next)
        m_next->OnFocusGained(event);
}

void CKeyboardTarget::OnFocusLost(IEvent const& event)
{
    if (m_next)
        m_next->OnFocusLost(event);
}

} // namespace Orvex::GUI
