/*
 * Splits mouse input in two: the events that stand for physical input go to the window procedure
 * through PassToWindowProc, while those derived from them end here in empty methods. No state is
 * kept between events, so the order in which the window procedure sees them is the order of the
 * calls.
 */
#include "gui/CNativeMouseTarget.h"

#include "gui/IMouseEvent.h"
#include "gui/IMouseWheelEvent.h"
#include "gui/IWindowProc.h"

namespace Orvex::GUI {

void CNativeMouseTarget::OnLeftButtonDown(IMouseEvent const& event) { PassToWindowProc(m_windowProc, event); }
void CNativeMouseTarget::OnLeftButtonUp(IMouseEvent const& event) { PassToWindowProc(m_windowProc, event); }
// One click reaches the window procedure as two calls, down and up; passing this on too would
// repeat the release.
void CNativeMouseTarget::OnLeftClick(IMouseEvent const&) {}
// A double click comes with the release that OnLeftButtonUp has already passed on.
void CNativeMouseTarget::OnLeftDoubleClick(IMouseEvent const&) {}
void CNativeMouseTarget::OnRightButtonDown(IMouseEvent const& event) { PassToWindowProc(m_windowProc, event); }
void CNativeMouseTarget::OnRightButtonUp(IMouseEvent const& event) { PassToWindowProc(m_windowProc, event); }
void CNativeMouseTarget::OnRightClick(IMouseEvent const&) {}
void CNativeMouseTarget::OnRightDoubleClick(IMouseEvent const&) {}
void CNativeMouseTarget::OnMouseEnter(IMouseEvent const&) {}
void CNativeMouseTarget::OnMouseHover(IMouseEvent const&) {}
void CNativeMouseTarget::OnMouseMove(IMouseEvent const& event) { PassToWindowProc(m_windowProc, event); }
void CNativeMouseTarget::OnMouseLeave(IEvent const&) {}
void CNativeMouseTarget::OnMouseDrag(IMouseEvent const& event) { PassToWindowProc(m_windowProc, event); }
void CNativeMouseTarget::OnMouseWheel(IMouseWheelEvent const& event) { PassToWindowProc(m_windowProc, event); }

} // namespace Orvex::GUI
