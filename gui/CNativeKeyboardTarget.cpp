/*
 * Routes key and focus events alike through PassToWindowProc, so the borrowed window procedure
 * must outlive this target.
 */
#include "gui/CNativeKeyboardTarget.h"

#include "gui/IKeyEvent.h"
#include "gui/IWindowProc.h"

namespace Orvex::GUI {

void CNativeKeyboardTarget::OnKeyDown(IKeyEvent const& event) { PassToWindowProc(m_windowProc, event); }
void CNativeKeyboardTarget::OnKeyUp(IKeyEvent const& event) { PassToWindowProc(m_windowProc, event); }
void CNativeKeyboardTarget::OnModifierKey(IKeyEvent const& event) { PassToWindowProc(m_windowProc, event); }
bool CNativeKeyboardTarget::AcceptsKey() { return false; }
// The answer to the focus change comes back in the event, so the caller reads it after this
// returns.
void CNativeKeyboardTarget::OnFocusGained(IEvent const& event) { PassToWindowProc(m_windowProc, event); }
void CNativeKeyboardTarget::OnFocusLost(IEvent const& event) { PassToWindowProc(m_windowProc, event); }

} // namespace Orvex::GUI
