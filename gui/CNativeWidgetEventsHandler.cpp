/*
 * Gives a widget's events their default answers, with the window procedure as the one outlet.
 */
#include "gui/CNativeWidgetEventsHandler.h"

#include "gui/IWindowCreateEvent.h"
#include "gui/IWindowProc.h"

namespace Orvex::GUI {

void CNativeWidgetEventsHandler::OnSize(ISizeEvent const&) {}
void CNativeWidgetEventsHandler::OnMove(IPositionEvent const&) {}
void CNativeWidgetEventsHandler::OnEnable(IEnableEvent const&) {}
void CNativeWidgetEventsHandler::OnShow(IEvent const&) {}
bool CNativeWidgetEventsHandler::OnCreate(IWindowCreateEvent const&) { return true; }
void CNativeWidgetEventsHandler::OnDestroy(IEvent const&) {}
void CNativeWidgetEventsHandler::OnMovedToWindow(IEvent const& event) { PassToWindowProc(m_windowProc, event); }
// Takes the same path as OnMovedToWindow for an event of the caller's choice; OnMovedToWindow does
// not go through it, so overriding this leaves that one unchanged.
void CNativeWidgetEventsHandler::PassToDefault(IEvent const& event) { PassToWindowProc(m_windowProc, event); }

} // namespace Orvex::GUI
